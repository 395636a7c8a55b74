/*
 * Prints only the message's text, as UTF-8, leaving out title and kind.
 */
#include "support/silent_dialogs.h"

#include <cstdio>

void SilentDialogs::message(QWidget*, dialogs::Kind, const QString&, const QString& text)
{
    if (print_messages_)
        std::printf("message: %s\n", text.toUtf8().constData());
}
