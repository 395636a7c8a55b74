#pragma once

#include "ui/dialogs.h"

#include <QList>
#include <QString>
#include <QStringList>

// Stands in for every message box, save dialog and print dialog while it lives: records
// what would have been shown and answers from a script. Unscripted questions are answered
// No, unscripted save dialogs are cancelled and unscripted print dialogs are rejected.
class DialogRecorder : public dialogs::Handler
{
public:
    struct Message
    {
        dialogs::Kind kind;
        QString title;
        QString text;
        // For a question: the button that Enter would press.
        dialogs::Default default_button = dialogs::Default::Yes;
    };

    // Recorders nest: a new one stands in until it ends, then the one before it again.
    DialogRecorder();
    ~DialogRecorder() override;
    DialogRecorder(const DialogRecorder&) = delete;
    DialogRecorder& operator=(const DialogRecorder&) = delete;

    QList<Message> messages;
    QList<bool> answers;          // next answers to Yes/No questions, in order
    QStringList file_names;       // next save-dialog results, in order
    QList<bool> print_answers;    // next print-dialog results, in order
    QStringList save_captions;    // captions of the save dialogs shown
    QStringList suggested_paths;  // suggested paths of the save dialogs shown
    QStringList save_filters;     // file-type filters of the save dialogs shown
    QStringList open_captions;    // captions of the open dialogs shown
    QStringList open_paths;       // suggested paths of the open dialogs shown
    QStringList preview_titles;   // titles of the print previews shown

    bool empty() const { return messages.isEmpty(); }
    const Message& last() const { return messages.last(); }
    void clear() { messages.clear(); }

    void message(QWidget* parent, dialogs::Kind kind, const QString& title,
                 const QString& text) override;
    bool ask_yes_no(QWidget* parent, const QString& title, const QString& text) override;
    bool ask_yes_no_default_no(QWidget* parent, const QString& title, const QString& text) override;
    QString save_file_name(QWidget* parent, const QString& caption, const QString& suggested_path,
                           const QString& filter) override;
    // Takes the next of file_names too, and records the caption and suggested path.
    QString open_file_name(QWidget* parent, const QString& caption, const QString& suggested_path,
                           const QString& filter) override;
    bool accept_print_dialog(QPrinter* printer, QWidget* parent) override;
    void show_print_preview(QPrinter* printer, QWidget* parent, const QString& title,
                            const std::function<void(QPrinter*)>& paint) override;

private:
    DialogRecorder* previous_;
};

const char* kind_name(dialogs::Kind kind);

// One message as "kind | title | text".
QString message_line(dialogs::Kind kind, const QString& title, const QString& text);

// Every recorded message as its message_line, so that a failed comparison shows them all.
QStringList said(const DialogRecorder& recorder);

// Checks that exactly one message was shown, of this kind, title and text.
void expect_one_message(const DialogRecorder& recorder, dialogs::Kind kind, const QString& title,
                        const QString& text);
