/*
 * Flattens rows into plain lists, walking fields by index from 0 to count() - 1, so that a test
 * can compare a row or a column with one expected list. The text forms ask is_null first, which
 * keeps a null apart from an empty string when the caller gives it a text of its own.
 */
#include "support/row_fields.h"

QStringList field_names(const Row& row)
{
    QStringList names;
    for (int i = 0; i < row.count(); ++i)
        names.append(row.field_name(i));
    return names;
}

QVariantList field_values(const Row& row)
{
    QVariantList values;
    for (int i = 0; i < row.count(); ++i)
        values.append(row.value(i));
    return values;
}

QStringList field_texts(const Row& row, const QString& null_text)
{
    QStringList texts;
    for (int i = 0; i < row.count(); ++i)
        texts.append(row.is_null(i) ? null_text : row.value(i).toString());
    return texts;
}

QStringList column_of(const Rows& rows, const QString& name)
{
    QStringList texts;
    for (const Row& row : rows)
        texts.append(row.is_null(name) ? QStringLiteral("null") : row.value(name).toString());
    return texts;
}
