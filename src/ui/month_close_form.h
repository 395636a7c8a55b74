#pragma once

#include "ui/month_close_ui.h"

#include <QList>
#include <QMainWindow>
#include <QString>

#include <optional>

// The month close window: the last 24 Jalali months up to this one on the program's clock,
// latest first, each open ("باز") or closed ("بسته"). Closing a month stops every change to its
// attendance, work plans and end-of-day work reports until it is opened again; opening it again
// asks first, with No as the answer Enter gives. Reports read a closed month as any other.
// The list is read when the window is built: a failure of that first read leaves the
// constructor, so the window never opens.
class MonthCloseForm final : public QMainWindow
{
    Q_OBJECT

public:
    // How many months the window offers, this one included.
    static constexpr int month_count = 24;

    explicit MonthCloseForm(QWidget* parent = nullptr);

    // A month of the list, in table order.
    struct ListedMonth
    {
        int year = 0;
        int month = 0;
        bool closed = false;
    };
    QList<ListedMonth> months;

    // Re-reads the state of the listed months; the chosen row stays chosen.
    void load_months();
    void close_selected_month();
    void reopen_selected_month();

private:
    MonthCloseUI ui;
    std::optional<int> selected_row() const;
    void update_buttons();
};
