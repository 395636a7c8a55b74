#pragma once

#include "ui/dialogs.h"

// Message boxes, questions and file or print dialogs would wait for a click; a benchmark
// answers none of them: every question No, no file, no printing. Messages are dropped, or
// printed to standard output when asked for, so a failure in a measured run is seen.
class SilentDialogs final : public dialogs::Handler
{
public:
    explicit SilentDialogs(bool print_messages = false) : print_messages_(print_messages) {}

    void message(QWidget*, dialogs::Kind, const QString&, const QString& text) override;
    bool ask_yes_no(QWidget*, const QString&, const QString&) override { return false; }
    QString save_file_name(QWidget*, const QString&, const QString&, const QString&) override
    {
        return {};
    }
    QString open_file_name(QWidget*, const QString&, const QString&, const QString&) override
    {
        return {};
    }
    bool accept_print_dialog(QPrinter*, QWidget*) override { return false; }
    void show_print_preview(QPrinter*, QWidget*, const QString&,
                            const std::function<void(QPrinter*)>&) override
    {}

private:
    bool print_messages_;
};
