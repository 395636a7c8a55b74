/*
 * Fills the two lists with numbers as item data, then finds entries by that data rather than by
 * position or text, so a value not offered leaves the list as it was.
 */
#include "ui/month_choice.h"

#include "calculations/jalali_date.h"
#include "ui/jalali_date_edit.h"

#include <QComboBox>

namespace month_choice {

void fill_years(QComboBox* year_combo)
{
    for (int year = first_year; year <= last_year; ++year)
        year_combo->addItem(QString::number(year), year);
}

void fill_months(QComboBox* month_combo)
{
    // MONTHS is indexed from 0 but the data counts from 1: month 12 reads MONTHS.at(11).
    for (int month = 1; month <= 12; ++month)
        month_combo->addItem(JalaliCalendar::MONTHS.at(month - 1), month);
}

void select(QComboBox* year_combo, QComboBox* month_combo, const JalaliDate& day)
{
    select_year(year_combo, day);
    const int month = month_combo->findData(day.month());
    if (month >= 0)
        month_combo->setCurrentIndex(month);
}

void select_year(QComboBox* year_combo, const JalaliDate& day)
{
    const int year = year_combo->findData(day.year());
    if (year >= 0)
        year_combo->setCurrentIndex(year);
}

}  // namespace month_choice
