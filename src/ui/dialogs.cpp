/*
 * Sends message boxes, yes/no questions, file choosers and print dialogs through one replaceable
 * handler. The free functions at the end forward their arguments to handler(), which picks the
 * handler installed by set_handler, or the Qt one while none is installed. That choice is made
 * afresh at each call, so a replacement counts from the next call on. The Qt dialogs are modal: a
 * call returns only after the user has closed the dialog.
 */
#include "ui/dialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace dialogs {

namespace {

class QtDialogs final : public Handler
{
public:
    void message(QWidget* parent, Kind kind, const QString& title, const QString& text) override
    {
        switch (kind) {
        case Kind::Information:
            QMessageBox::information(parent, title, text);
            break;
        case Kind::Warning:
            QMessageBox::warning(parent, title, text);
            break;
        case Kind::Critical:
            QMessageBox::critical(parent, title, text);
            break;
        // The button pressed is dropped here, since message returns nothing; a caller that needs
        // the answer uses ask_yes_no.
        case Kind::Question:
            QMessageBox::question(parent, title, text);
            break;
        }
    }

    bool ask_yes_no(QWidget* parent, const QString& title, const QString& text) override
    {
        // Only Yes gives true, so closing the box with Escape counts as a no. No default button is
        // named, which leaves the choice to Qt.
        return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No) ==
               QMessageBox::Yes;
    }

    bool ask_yes_no_default_no(QWidget* parent, const QString& title, const QString& text) override
    {
        // The last argument makes No the default button, so pressing Enter at once gives false.
        return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::No) == QMessageBox::Yes;
    }

    QString save_file_name(QWidget* parent, const QString& caption, const QString& suggested_path,
                           const QString& filter) override
    {
        // Cancelling gives an empty string, which callers must check before writing.
        return QFileDialog::getSaveFileName(parent, caption, suggested_path, filter);
    }

    QString open_file_name(QWidget* parent, const QString& caption, const QString& suggested_path,
                           const QString& filter) override
    {
        return QFileDialog::getOpenFileName(parent, caption, suggested_path, filter);
    }

    bool accept_print_dialog(QPrinter* printer, QWidget* parent) override
    {
        QPrintDialog dialog(printer, parent);
        // Nothing is printed here: on acceptance the printer holds the user's settings and the
        // caller does the printing.
        return dialog.exec() == QDialog::Accepted;
    }

    void show_print_preview(QPrinter* printer, QWidget* parent, const QString& title,
                            const std::function<void(QPrinter*)>& paint) override
    {
        QPrintPreviewDialog preview(printer, parent);
        preview.setWindowTitle(title);
        // Connected before exec, as the preview asks for its pages while it is open. It asks again
        // when the page setup changes, so paint can run several times and must draw the whole
        // document each time. Capturing paint by reference holds because exec returns before paint
        // goes out of scope.
        QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                         [&paint](QPrinter* target) { paint(target); });
        preview.exec();
    }
};

QtDialogs g_qt_dialogs;
// Null means the Qt dialogs. The pointer is not owned and not deleted here.
Handler* g_handler = nullptr;

Handler& handler()
{
    return g_handler ? *g_handler : static_cast<Handler&>(g_qt_dialogs);
}

}  // namespace

// The replacement must outlive its use here; passing null brings the Qt dialogs back.
void set_handler(Handler* replacement)
{
    g_handler = replacement;
}

void information(QWidget* parent, const QString& title, const QString& text)
{
    handler().message(parent, Kind::Information, title, text);
}

void warning(QWidget* parent, const QString& title, const QString& text)
{
    handler().message(parent, Kind::Warning, title, text);
}

void critical(QWidget* parent, const QString& title, const QString& text)
{
    handler().message(parent, Kind::Critical, title, text);
}

bool ask_yes_no(QWidget* parent, const QString& title, const QString& text, Default default_button)
{
    return default_button == Default::No ? handler().ask_yes_no_default_no(parent, title, text)
                                         : handler().ask_yes_no(parent, title, text);
}

QString get_save_file_name(QWidget* parent, const QString& caption, const QString& suggested_path,
                           const QString& filter)
{
    return handler().save_file_name(parent, caption, suggested_path, filter);
}

QString get_open_file_name(QWidget* parent, const QString& caption, const QString& suggested_path,
                           const QString& filter)
{
    return handler().open_file_name(parent, caption, suggested_path, filter);
}

bool accept_print_dialog(QPrinter* printer, QWidget* parent)
{
    return handler().accept_print_dialog(printer, parent);
}

void show_print_preview(QPrinter* printer, QWidget* parent, const QString& title,
                        const std::function<void(QPrinter*)>& paint)
{
    handler().show_print_preview(printer, parent, title, paint);
}

}  // namespace dialogs
