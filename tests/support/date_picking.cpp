/*
 * Operates the calendar popup of a date field with mouse clicks, for tests. pick_date() queues a
 * callback, opens the popup and lets the callback page to the month and click the day. It finds
 * the day through day_button(), which searches the list from day_buttons() by the text on the
 * buttons.
 */
#include "support/date_picking.h"

#include "ui/jalali_date_edit.h"
#include "ui/named_widget.h"

#include <QApplication>
#include <QGridLayout>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// Rows 0 and 1 of the grid are skipped. An item from row 2 on that is not a QPushButton gives a
// null entry, so callers must check for null.
QList<QPushButton*> day_buttons(const JalaliCalendar& calendar)
{
    QList<QPushButton*> buttons;
    QGridLayout* grid = widget<QGridLayout>(calendar, "layout");
    for (int index = 0; index < grid->count(); ++index) {
        int row = 0, column = 0, row_span = 0, column_span = 0;
        grid->getItemPosition(index, &row, &column, &row_span, &column_span);
        if (row >= 2)
            buttons.append(qobject_cast<QPushButton*>(grid->itemAt(index)->widget()));
    }
    return buttons;
}

QPushButton* day_button(const JalaliCalendar& calendar, int day)
{
    for (QPushButton* button : day_buttons(calendar))
        if (button && button->text() == QString::number(day))
            return button;
    return nullptr;
}

bool pick_date(JalaliDateEdit* field, const JalaliDate& day)
{
    bool picked = false;
    // Queued before the popup opens, because the result is read as soon as show_calendar()
    // returns: the callback has to run inside that call.
    QTimer::singleShot(0, field, [&] {
        QPointer<JalaliCalendar> popup =
            qobject_cast<JalaliCalendar*>(QApplication::activePopupWidget());
        if (!popup)
            return;
        // Months are numbered in one sequence, so 1404/12 is 16860 and 1405/1 is 16861, and one
        // comparison tells which way to page. The guard ends the loop after 1200 clicks, a hundred
        // years.
        const int target = day.year() * 12 + day.month();
        for (int guard = 0; guard < 1200 && popup->year * 12 + popup->month != target; ++guard)
            QTest::mouseClick(popup->year * 12 + popup->month < target
                                  ? widget<QPushButton>(*popup, "next_button")
                                  : widget<QPushButton>(*popup, "previous_button"),
                              Qt::LeftButton);
        if (QPushButton* button = day_button(*popup, day.day())) {
            QTest::mouseClick(button, Qt::LeftButton);
            picked = true;
        }
        // The click may have closed or deleted the popup, which the QPointer reveals. One still
        // open, as when the day was not found, is dismissed.
        if (popup && popup->isVisible())
            popup->reject();
    });
    field->show_calendar();
    return picked;
}
