/*
 * Converts by way of QDate: the Jalali overloads go through the Gregorian day, so one ISO format
 * and one validity check serve both.
 */
#include "records/stored_date.h"

namespace stored_date {

QString text(const QDate& date)
{
    return date.isValid() ? date.toString(Qt::ISODate) : QString();
}

QString text(const JalaliDate& date)
{
    return text(date.to_gregorian());
}

QDate date(const QString& stored)
{
    return QDate::fromString(stored, Qt::ISODate);
}

JalaliDate jalali(const QString& stored)
{
    return JalaliDate::from_gregorian(date(stored));
}

}  // namespace stored_date
