#pragma once

#include <QList>
#include <QString>

// Texts that have broken programs before: quotes, SQL, LIKE wildcards, backslashes,
// direction marks, the zero-width non-joiner, emoji, byte-order marks at the start (which
// UTF-8 decoders like to skip) and a very long text. None has white space at either end, so a
// round trip through a trimming input keeps it whole.
struct HostileText
{
    const char* name;
    QString text;
};
QList<HostileText> hostile_texts();

// For a data-driven test: a column "text" and one row per hostile text.
void add_hostile_text_rows();
