#pragma once

#include "calculations/jalali_date.h"

#include <QDate>
#include <QString>

// The one place where a day becomes the text the database stores (the Gregorian date as
// YYYY-MM-DD) and where that text becomes a day again. Records carry dates as JalaliDate or
// QDate; only the store speaks the stored text.
namespace stored_date {

// YYYY-MM-DD of the Gregorian day; empty text for an invalid date.
QString text(const QDate& date);
// YYYY-MM-DD of the Jalali day's Gregorian date; empty text for an invalid date.
QString text(const JalaliDate& date);
// The day a stored text names; an invalid QDate for any other text.
QDate date(const QString& stored);
// The Jalali day a stored text names; an invalid JalaliDate for any other text.
JalaliDate jalali(const QString& stored);

}  // namespace stored_date
