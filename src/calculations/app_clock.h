#pragma once

#include <QDate>

// The one source of "today" for the whole program. Tests fix it to a chosen day
// (a leap Esfand, the first of Farvardin) so date-dependent windows can be checked.
namespace app_clock {

// Today's date on the local clock, or the fixed day while one is set.
QDate today();

// Fixes today to the given day; an invalid date returns to the real clock.
void set_fixed_today(const QDate& day);

}  // namespace app_clock
