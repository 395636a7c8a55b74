#pragma once

#include <QString>

#include <functional>

class QPrinter;
class QWidget;

// Every message box, save dialog and print dialog of the program goes through here.
// The program uses the real Qt dialogs; a test installs a Handler that records what would
// have been shown and answers from a script, so no test ever blocks on a modal box.
namespace dialogs {

enum class Kind { Information, Warning, Critical, Question };

// The button of a question that Enter presses.
enum class Default { Yes, No };

class Handler
{
public:
    virtual ~Handler() = default;
    virtual void message(QWidget* parent, Kind kind, const QString& title, const QString& text) = 0;
    // A question with the buttons Yes and No; true only for Yes.
    virtual bool ask_yes_no(QWidget* parent, const QString& title, const QString& text) = 0;
    // The same question with No as the button that Enter presses; a handler that does not
    // tell the two apart asks it like any other.
    virtual bool ask_yes_no_default_no(QWidget* parent, const QString& title, const QString& text)
    {
        return ask_yes_no(parent, title, text);
    }
    // The chosen file name, or an empty text when the user cancelled.
    virtual QString save_file_name(QWidget* parent, const QString& caption,
                                   const QString& suggested_path, const QString& filter) = 0;
    // True when the user accepted the print dialog for this printer.
    // The file chosen in an open dialog, or an empty text when cancelled.
    virtual QString open_file_name(QWidget* parent, const QString& caption,
                                   const QString& suggested_path, const QString& filter) = 0;
    virtual bool accept_print_dialog(QPrinter* printer, QWidget* parent) = 0;
    // Shows a print preview with the window title, whose pages are drawn by paint; printing
    // from it uses the printer. Returns when the preview is closed.
    virtual void show_print_preview(QPrinter* printer, QWidget* parent, const QString& title,
                                    const std::function<void(QPrinter*)>& paint) = 0;
};

// Installs a handler in place of the real dialogs; nullptr returns to the real ones.
void set_handler(Handler* handler);

void information(QWidget* parent, const QString& title, const QString& text);
void warning(QWidget* parent, const QString& title, const QString& text);
void critical(QWidget* parent, const QString& title, const QString& text);
// A question with the buttons Yes and No; true only for Yes. Enter presses default_button.
bool ask_yes_no(QWidget* parent, const QString& title, const QString& text,
                Default default_button = Default::Yes);
QString get_save_file_name(QWidget* parent, const QString& caption, const QString& suggested_path,
                           const QString& filter);
QString get_open_file_name(QWidget* parent, const QString& caption, const QString& suggested_path,
                           const QString& filter);
bool accept_print_dialog(QPrinter* printer, QWidget* parent);
void show_print_preview(QPrinter* printer, QWidget* parent, const QString& title,
                        const std::function<void(QPrinter*)>& paint);

}  // namespace dialogs
