#pragma once

#include "calculations/jalali_date.h"

class JalaliDateEdit;

// Picks a day in the field's calendar popup as a user would: opens the popup, pages month by
// month to the day's month and clicks the day's button. Returns false when the popup did not
// open or the day was not offered (the popup is then dismissed).
bool pick_date(JalaliDateEdit* field, const JalaliDate& day);
