#pragma once

class JalaliDate;
class QComboBox;

// The year and month lists of the windows that show one Jalali month or year: the years 1400
// to 1450 and the twelve months, each entry with its number as data.
namespace month_choice {

constexpr int first_year = 1400;
constexpr int last_year = 1450;

void fill_years(QComboBox* year_combo);
void fill_months(QComboBox* month_combo);

// Selects the month of the day, and its year when the year is offered.
void select(QComboBox* year_combo, QComboBox* month_combo, const JalaliDate& day);
// Selects the year of the day when it is offered; otherwise the selection stays.
void select_year(QComboBox* year_combo, const JalaliDate& day);

}  // namespace month_choice
