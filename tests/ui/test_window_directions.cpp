/*
 * Opens the program's windows one data row at a time and checks the layout direction of the
 * window, that of a widget inside it, and a text that identifies what was opened. The main window
 * is read directly, the forms are opened through their menu actions, and the calendar popup and
 * message box go through seen_in_modal, which inspects them while the opening call is still
 * running. Each route fills a Seen, so one set of comparisons at the end of windows() serves all
 * rows.
 */
#include "support/dialog_recorder.h"
#include "support/fixture.h"
#include "support/menu_windows.h"
#include "support/program_folder.h"
#include "ui/attendance_form.h"
#include "ui/dialogs.h"
#include "ui/jalali_date_edit.h"
#include "ui/main_window.h"
#include "ui/named_widget.h"
#include "ui/translation.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <utility>

#include <memory>

namespace {

// What a user sees of one window's direction.
struct Seen
{
    // Auto matches no expected direction in the rows, so a window that was never looked at cannot
    // pass by default.
    Qt::LayoutDirection window = Qt::LayoutDirectionAuto;
    Qt::LayoutDirection inner = Qt::LayoutDirectionAuto;  // a widget inside it
    QString detail;                                       // a text that proves what was looked at
};

// Runs act on the popup or modal box that the call opens, then closes it.
Seen seen_in_modal(const std::function<void()>& open, const std::function<Seen(QWidget*)>& act)
{
    // The zero timer is queued before open() and fires once open() runs an event loop. So open()
    // must block until the box closes: the lambda holds references to seen and act, which end with
    // this call.
    Seen seen;
    QTimer::singleShot(0, qApp, [&] {
        // A popup is not reported as a modal widget, so both are asked for, popup first. The
        // QPointer turns null if act deletes the box, which the check before close() relies on.
        QPointer<QWidget> box = QApplication::activePopupWidget();
        if (!box)
            box = QApplication::activeModalWidget();
        // With nothing open, seen keeps its defaults and the caller's comparison of the detail
        // text fails.
        if (!box)
            return;
        seen = act(box);
        if (box && box->isVisible())
            box->close();
    });
    open();
    return seen;
}

Seen seen_in(QMainWindow* window)
{
    // A window that did not open gives an empty Seen, so the row fails on its detail text instead
    // of crashing.
    if (!window)
        return {};
    // className() gives the run-time class, so "PersonnelForm" matches only if that very form was
    // opened. The window must have a central widget.
    return {window->layoutDirection(), window->centralWidget()->layoutDirection(),
            window->metaObject()->className()};
}

}  // namespace

class WindowDirectionsTest : public TestFixture
{
    Q_OBJECT

private Q_SLOTS:
    // Loaded once, as the program does at start-up.
    void initTestCase() { QVERIFY(translation::install_qt_persian(*qApp)); }

    // Only the main window is right to left; every other window, the date popup and the
    // message boxes take the application's direction, left to right, although the Persian
    // translation of the standard buttons is loaded.
    void windows_data()
    {
        // This column is the key windows() branches on: "main", "calendar" and "message box" have
        // their own branches, and any other value must be a key of windows_opened_by_menu(). The
        // column names must match the QFETCH names.
        QTest::addColumn<QString>("window");
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::addColumn<QString>("detail");
        QTest::newRow("main window") << "main" << Qt::RightToLeft << "MainWindow";
        QTest::newRow("job positions") << "job positions" << Qt::LeftToRight << "JobPositionForm";
        QTest::newRow("personnel") << "personnel" << Qt::LeftToRight << "PersonnelForm";
        QTest::newRow("attendance") << "attendance" << Qt::LeftToRight << "AttendanceForm";
        QTest::newRow("work plan") << "work plan" << Qt::LeftToRight << "WorkPlanForm";
        QTest::newRow("work settings") << "work settings" << Qt::LeftToRight << "WorkSettingsForm";
        QTest::newRow("official holidays")
            << "official holidays" << Qt::LeftToRight << "OfficialHolidaysForm";
        QTest::newRow("work areas") << "work areas" << Qt::LeftToRight << "WorkAreaForm";
        QTest::newRow("month close") << "month close" << Qt::LeftToRight << "MonthCloseForm";
        QTest::newRow("daily project report")
            << "daily project report" << Qt::LeftToRight << "DailyProjectReportForm";
        QTest::newRow("daily work report")
            << "daily work report" << Qt::LeftToRight << "DailyWorkReportForm";
        QTest::newRow("timesheet") << "timesheet" << Qt::LeftToRight << "TimesheetForm";
        QTest::newRow("annual leave report")
            << "annual leave report" << Qt::LeftToRight << "AnnualLeaveReportForm";
        QTest::newRow("punch import") << "punch import" << Qt::LeftToRight << "PunchImportForm";
        // Saturday's column and "◀" at the left, "▶" at the right.
        QTest::newRow("calendar popup") << "calendar" << Qt::LeftToRight << "ش ◀ ▶";
        QTest::newRow("message box") << "message box" << Qt::LeftToRight << "بله نه";
    }
    void windows()
    {
        QFETCH(QString, window);
        QFETCH(Qt::LayoutDirection, direction);
        QFETCH(QString, detail);
        // Qt lets a translation set the application's direction through its QT_LAYOUT_DIRECTION
        // text, and windows without a direction of their own inherit it. Checking it first tells
        // that cause apart from a fault in a single window.
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
        // The message box is the real one; every other case records what would be shown.
        if (window == "message box")
            recorder.reset();
        MainWindow main;
        main.show();

        const QHash<QString, MenuWindow>& opened_by_menu = windows_opened_by_menu();

        Seen seen;
        if (window == "main") {
            seen = seen_in(&main);
        } else if (opened_by_menu.contains(window)) {
            // reference is a pointer to a MainWindow data member. It is read only after the
            // trigger, because the action is what opens the window.
            const auto [action, reference] = opened_by_menu.value(window);
            widget<QAction>(main, action)->trigger();
            seen = seen_in(main.*reference);
        } else if (window == "calendar") {
            // The date field that shows the calendar sits on the attendance form, so that form has
            // to be open first.
            widget<QAction>(main, "attendance_action")->trigger();
            auto* form = qobject_cast<AttendanceForm*>(main.attendance_window.data());
            QVERIFY(form);
            seen = seen_in_modal(
                [form] { widget<JalaliDateEdit>(*form, "attendance_date")->show_calendar(); },
                [](QWidget* box) -> Seen {
                    // Any other popup gives an empty Seen and fails the row on its detail text.
                    auto* popup = qobject_cast<JalaliCalendar*>(box);
                    if (!popup)
                        return {};
                    // Columns here are logical: column 0 holds Saturday even when the layout is
                    // mirrored. Only the position on screen tells, so the x() values are compared;
                    // mirrored, Saturday would lie to the right of Friday.
                    const QWidget* saturday =
                        widget<QGridLayout>(*popup, "layout")->itemAtPosition(1, 0)->widget();
                    const QWidget* friday =
                        widget<QGridLayout>(*popup, "layout")->itemAtPosition(1, 6)->widget();
                    // Both pairs must be in order. If either is reversed the detail becomes
                    // "mirrored", which no row expects.
                    const bool ordered = saturday->x() < friday->x() &&
                                         widget<QPushButton>(*popup, "previous_button")->x() <
                                             widget<QPushButton>(*popup, "next_button")->x();
                    return {popup->layoutDirection(),
                            widget<QLabel>(*popup, "title_label")->layoutDirection(),
                            ordered ? QStringLiteral("ش ◀ ▶") : QStringLiteral("mirrored")};
                });
        } else if (window == "message box") {
            // The answer is ignored; seen_in_modal closes the box, which lets ask_yes_no return.
            seen = seen_in_modal(
                [&main] {
                    dialogs::ask_yes_no(&main, QStringLiteral("t"), QStringLiteral("q"),
                                        dialogs::Default::No);
                },
                [](QWidget* box) -> Seen {
                    auto* message = qobject_cast<QMessageBox*>(box);
                    if (!message)
                        return {};
                    // The Persian buttons, and No as the default that Enter presses.
                    const QString yes = message->button(QMessageBox::Yes)->text().remove(u'&');
                    // Taking the default button rather than No tests the default as well: were it
                    // Yes, the detail would read "بله بله" and not match "بله نه".
                    const QString no = message->defaultButton()->text().remove(u'&');
                    return {message->layoutDirection(),
                            message->button(QMessageBox::Yes)->layoutDirection(), yes + u' ' + no};
                });
        }
        // A failed QCOMPARE leaves the function, so the detail goes first: a wrong or unopened
        // window is reported as such and not as a wrong direction.
        QCOMPARE(seen.detail, detail);
        QCOMPARE(seen.window, direction);
        QCOMPARE(seen.inner, direction);
        // The recorder is null only in the message box row, where it was reset. In the other rows,
        // any dialog recorded while the window opened fails the row.
        if (recorder)
            QVERIFY(recorder->empty());
    }
};

QTEST_MAIN(WindowDirectionsTest)
#include "test_window_directions.moc"
