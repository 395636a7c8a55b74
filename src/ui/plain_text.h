#pragma once

#include <QString>

class QTextEdit;

// The text of a multi-line box as typed: its paragraph and line separators become line breaks
// and every other character stays as it is (a no-break space stays one).
QString plain_text(const QTextEdit* edit);
