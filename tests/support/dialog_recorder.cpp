/*
 * Takes the place of the program's dialogs in tests, recording what would be shown and replying
 * from lists filled in beforehand. A recorder installs itself as the handler when made and puts
 * the former one back when destroyed. Replies are used up in order, and an empty list counts as a
 * refusal or a cancelled dialog. The functions at the end turn the recorded messages into text or
 * check them.
 */
#include "support/dialog_recorder.h"

#include <QTest>

namespace {

// The recorder that stands in for the dialogs now: the one made last of those alive.
DialogRecorder* current = nullptr;

}  // namespace

DialogRecorder::DialogRecorder() : previous_(current)
{
    current = this;
    dialogs::set_handler(this);
}

// Recorders may be nested but must be destroyed in reverse order of their making, as local
// variables are; otherwise a destroyed one could become the handler again.
DialogRecorder::~DialogRecorder()
{
    current = previous_;
    dialogs::set_handler(previous_);
}

void DialogRecorder::message(QWidget*, dialogs::Kind kind, const QString& title,
                             const QString& text)
{
    messages.append({kind, title, text});
}

// Takes its reply from the same list as ask_yes_no_default_no(), so a test queues replies in the
// order of the questions, whichever kind they are. The recorded default button tells the two
// apart.
bool DialogRecorder::ask_yes_no(QWidget*, const QString& title, const QString& text)
{
    messages.append({dialogs::Kind::Question, title, text, dialogs::Default::Yes});
    return answers.isEmpty() ? false : answers.takeFirst();
}

bool DialogRecorder::ask_yes_no_default_no(QWidget*, const QString& title, const QString& text)
{
    messages.append({dialogs::Kind::Question, title, text, dialogs::Default::No});
    return answers.isEmpty() ? false : answers.takeFirst();
}

// Shares file_names with open_file_name(). An empty result stands for a cancelled dialog.
QString DialogRecorder::save_file_name(QWidget*, const QString& caption,
                                       const QString& suggested_path, const QString& filter)
{
    save_captions.append(caption);
    suggested_paths.append(suggested_path);
    save_filters.append(filter);
    return file_names.isEmpty() ? QString() : file_names.takeFirst();
}

QString DialogRecorder::open_file_name(QWidget*, const QString& caption,
                                       const QString& suggested_path, const QString&)
{
    open_captions.append(caption);
    open_paths.append(suggested_path);
    return file_names.isEmpty() ? QString() : file_names.takeFirst();
}

bool DialogRecorder::accept_print_dialog(QPrinter*, QWidget*)
{
    return print_answers.isEmpty() ? false : print_answers.takeFirst();
}

void DialogRecorder::show_print_preview(QPrinter* printer, QWidget*, const QString& title,
                                        const std::function<void(QPrinter*)>& paint)
{
    preview_titles.append(title);
    // Paints at once, so the caller's drawing code is run although no preview is shown.
    paint(printer);
}

const char* kind_name(dialogs::Kind kind)
{
    switch (kind) {
    case dialogs::Kind::Information:
        return "information";
    case dialogs::Kind::Warning:
        return "warning";
    case dialogs::Kind::Critical:
        return "critical";
    case dialogs::Kind::Question:
        return "question";
    }
    // Reached just for a value outside the enumeration. With no default case above, compilers can
    // warn when a new kind is not handled.
    return "?";
}

QString message_line(dialogs::Kind kind, const QString& title, const QString& text)
{
    return QLatin1String(kind_name(kind)) + QStringLiteral(" | ") + title + QStringLiteral(" | ") +
           text;
}

QStringList said(const DialogRecorder& recorder)
{
    QStringList lines;
    for (const DialogRecorder::Message& message : recorder.messages)
        lines.append(message_line(message.kind, message.title, message.text));
    return lines;
}

void expect_one_message(const DialogRecorder& recorder, dialogs::Kind kind, const QString& title,
                        const QString& text)
{
    // Must come first: a failed QCOMPARE returns from this function, so last() is called just when
    // there is exactly one message.
    QCOMPARE(recorder.messages.size(), 1);
    // Compared by name so that a failure prints a readable word; QCOMPARE compares C strings by
    // their text.
    QCOMPARE(kind_name(recorder.last().kind), kind_name(kind));
    QCOMPARE(recorder.last().title, title);
    QCOMPARE(recorder.last().text, text);
}
