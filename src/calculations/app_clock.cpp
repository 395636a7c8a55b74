/*
 * Keeps one process-wide override date, which starts invalid and so selects the system date.
 */
#include "calculations/app_clock.h"

namespace app_clock {

namespace {
QDate g_fixed_today;
}

QDate today()
{
    return g_fixed_today.isValid() ? g_fixed_today : QDate::currentDate();
}

void set_fixed_today(const QDate& day)
{
    g_fixed_today = day;
}

}  // namespace app_clock
