#pragma once

#include "calculations/jalali_date.h"

#include <QList>

class JalaliCalendar;
class JalaliDateEdit;
class QPushButton;

// The day buttons of the calendar's grid, in the order they were placed.
QList<QPushButton*> day_buttons(const JalaliCalendar& calendar);
// The button of the given day of the month shown, or null.
QPushButton* day_button(const JalaliCalendar& calendar, int day);

// Picks a day in the field's calendar popup as a user would: opens the popup, pages month by
// month to the day's month and clicks the day's button. Returns false when the popup did not
// open or the day was not offered (the popup is then dismissed).
bool pick_date(JalaliDateEdit* field, const JalaliDate& day);
