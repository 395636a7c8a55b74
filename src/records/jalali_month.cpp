#include "records/jalali_month.h"

#include "records/stored_date.h"

JalaliDate JalaliMonth::next_first_day() const
{
    return next().first_day();
}

QString JalaliMonth::first_stored() const
{
    return stored_date::text(first_day());
}

QString JalaliMonth::last_stored() const
{
    // The day before the next month's first day, so that a month out of range gives the same
    // text the store was always asked with.
    return stored_date::text(next_first_day().to_gregorian().addDays(-1));
}

QString JalaliMonth::end_stored() const
{
    return stored_date::text(next_first_day());
}

StoredYear stored_year(int jalali_year)
{
    return {stored_date::text(JalaliDate(jalali_year, 1, 1)),
            stored_date::text(JalaliDate(jalali_year + 1, 1, 1))};
}
