#pragma once

#include "database/row.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

// A whole row at once, in select-list order, for comparing it in one go.

QStringList field_names(const Row& row);

QVariantList field_values(const Row& row);

// Every value as its text; a null as null_text.
QStringList field_texts(const Row& row, const QString& null_text = QString());

// One column over all rows, each value as its text; a null as "null".
QStringList column_of(const Rows& rows, const QString& name);
