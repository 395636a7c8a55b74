#pragma once

#include <QString>
#include <QVariant>

// How the attendance windows show stored attendance values.
namespace attendance_texts {

// The Persian name of a recording method ("manual", "automatic"); any other code as stored.
QString method_label(const QVariant& method);

// A minute count as a plain integer, 0 when there is none.
QString minute_count(const QVariant& minutes);

} // namespace attendance_texts
