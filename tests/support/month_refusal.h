#pragma once

#include "database/database_error.h"

#include <QString>

#include <functional>

// Runs a writer and gives the text of its refusal in a closed month, "(no failure)" when it
// succeeds, or "(not a month refusal)" in front of the text of any other DatabaseError.
inline QString refusal_of(const std::function<void()>& call)
{
    try {
        call();
    } catch (const MonthClosedError& refusal) {
        return refusal.text();
    } catch (const DatabaseError& error) {
        return QStringLiteral("(not a month refusal) ") + error.text();
    }
    return QStringLiteral("(no failure)");
}
