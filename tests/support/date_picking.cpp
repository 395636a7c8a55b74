#include "support/date_picking.h"

#include "ui/jalali_date_edit.h"

#include <QApplication>
#include <QGridLayout>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

QPushButton* day_button(JalaliCalendar& calendar, int day)
{
    for (int index = 0; index < calendar.layout->count(); ++index) {
        int row = 0, column = 0, row_span = 0, column_span = 0;
        calendar.layout->getItemPosition(index, &row, &column, &row_span, &column_span);
        auto* button = qobject_cast<QPushButton*>(calendar.layout->itemAt(index)->widget());
        if (row >= 2 && button && button->text() == QString::number(day))
            return button;
    }
    return nullptr;
}

}  // namespace

bool pick_date(JalaliDateEdit* field, const JalaliDate& day)
{
    bool picked = false;
    QTimer::singleShot(0, field, [&] {
        QPointer<JalaliCalendar> popup =
            qobject_cast<JalaliCalendar*>(QApplication::activePopupWidget());
        if (!popup)
            return;
        const int target = day.year() * 12 + day.month();
        for (int guard = 0; guard < 1200 && popup->year * 12 + popup->month != target; ++guard)
            QTest::mouseClick(popup->year * 12 + popup->month < target ? popup->next_button
                                                                       : popup->previous_button,
                              Qt::LeftButton);
        if (QPushButton* button = day_button(*popup, day.day())) {
            QTest::mouseClick(button, Qt::LeftButton);
            picked = true;
        }
        if (popup && popup->isVisible())
            popup->reject();
    });
    field->show_calendar();
    return picked;
}
