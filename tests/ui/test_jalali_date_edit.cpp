/*
 * Exercises a read-only Jalali date field and its popup calendar through real clicks, with today's
 * date fixed through app_clock. A click on the field runs the popup's modal loop and returns only
 * once the popup has closed, so a test first arms PopupDriver, then clicks, and reads the outcome
 * afterwards. What exists only while the popup is open, such as its title and frame, is copied out
 * inside the armed action. The remaining tests build the calendar directly, or call the placement
 * function with plain rectangles, and need no loop.
 */
#include "calculations/app_clock.h"
#include "support/date_picking.h"
#include "support/fixture.h"
#include "ui/jalali_date_edit.h"
#include "ui/named_widget.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

namespace {

// Where a widget sits in a QGridLayout. The defaults stay in place for a widget the layout does
// not hold, and since grid rows and columns count from 0, the -1 values can match no expected
// cell.
struct Place
{
    int row = -1;
    int column = -1;
    int row_span = 0;
    int column_span = 0;
};

Place place_of(QGridLayout* layout, QWidget* widget)
{
    Place place;
    // indexOf gives -1 for a widget outside the layout; the position is then not asked for and the
    // defaults are returned, so the caller's comparison fails with readable numbers.
    const int index = layout->indexOf(widget);
    if (index >= 0)
        layout->getItemPosition(index, &place.row, &place.column, &place.row_span,
                                &place.column_span);
    return place;
}

// Acts on the calendar popup once the field's modal loop has shown it. A popup still open
// afterwards is dismissed, so a failed check cannot leave the test waiting in the loop; an
// action still pending when the driver goes away is dropped with it.
class PopupDriver : public QObject
{
public:
    // Set only when the action really ran on a JalaliCalendar. Tests check it after the click,
    // because without a popup the action is skipped, and with it whatever it was to record.
    bool reached = false;

    // Must be called before the click that opens the popup: the zero timer fires on the next pass
    // of an event loop, which is the popup's own loop while the click is still waiting. The timer
    // fires once, so each opening needs a new call.
    void when_open(std::function<void(JalaliCalendar&)> act)
    {
        reached = false;
        QTimer::singleShot(0, this, [this, act = std::move(act)] {
            // The action may pick a day, which closes and destroys the popup. The QPointer turns
            // null in that case, so the check after the action does not touch a dead object. The
            // cast also gives null when the active popup is of another type.
            QPointer<JalaliCalendar> popup =
                qobject_cast<JalaliCalendar*>(QApplication::activePopupWidget());
            if (!popup)
                return;
            reached = true;
            act(*popup);
            if (popup && popup->isVisible())
                popup->reject();
        });
    }
};

// A field in a shown top-level window away from the screen's corner.
struct FieldWindow
{
    QWidget window;
    // Owned by the window through its parent, so it lives exactly as long as the FieldWindow.
    JalaliDateEdit* field = nullptr;

    FieldWindow()
    {
        auto* row = new QHBoxLayout(&window);
        field = new JalaliDateEdit(&window);
        row->addWidget(field);
        // The stretch takes the spare width, so the field is not drawn out across the whole
        // window.
        row->addStretch();
        window.resize(420, 320);
        window.move(60, 40);
        window.show();
    }
};

}  // namespace

class JalaliDateEditTest : public TestFixture
{
    Q_OBJECT

public:
    // The base gets a null date, so a test that builds a JalaliDateEdit sets its own day with
    // app_clock before the field is made.
    JalaliDateEditTest() : TestFixture(QDate(), Folder::None) {}

private Q_SLOTS:
    void field_holds_today()
    {
        // 20 March 2025 is 30 Esfand 1403, the extra day of a leap year. As 1 Farvardin 1403 was
        // 20 March 2024, a conversion counting only 365 days for 1403 would show 1404/01/01 here.
        app_clock::set_fixed_today(QDate(2025, 3, 20));
        JalaliDateEdit field;
        QCOMPARE(widget<QLineEdit>(field, "date_edit")->text(), QStringLiteral("1403/12/30"));
        QVERIFY(field.get_jalali_date() == JalaliDate(1403, 12, 30));
        QCOMPARE(field.get_gregorian_string(), QStringLiteral("2025-03-20"));
        QVERIFY(widget<QLineEdit>(field, "date_edit")->isReadOnly());
        QCOMPARE(widget<QPushButton>(field, "calendar_button")->text(), QStringLiteral("📅"));
        QCOMPARE(widget<QPushButton>(field, "calendar_button")->minimumWidth(), 40);
        QCOMPARE(widget<QPushButton>(field, "calendar_button")->maximumWidth(), 40);
        auto* row = qobject_cast<QHBoxLayout*>(field.QWidget::layout());
        QVERIFY(row);
        // With zero margins the text and the button reach the field's own edges, and the popup is
        // placed by those edges.
        QCOMPARE(row->contentsMargins(), QMargins());
        QCOMPARE(row->indexOf(widget<QLineEdit>(field, "date_edit")), 0);
        QCOMPARE(row->indexOf(widget<QPushButton>(field, "calendar_button")), 1);
    }

    void calendar_fixed_rows()
    {
        const JalaliCalendar calendar(JalaliDate(1403, 1, 15));
        QCOMPARE(calendar.windowType(), Qt::Popup);
        QCOMPARE(calendar.windowTitle(), QStringLiteral("انتخاب تاریخ"));
        QVERIFY(calendar.selected_date == JalaliDate(1403, 1, 15));
        QCOMPARE(calendar.year, 1403);
        QCOMPARE(calendar.month, 1);
        QCOMPARE(widget<QGridLayout>(calendar, "layout")->spacing(), 4);
        QCOMPARE(calendar.QWidget::layout(), widget<QGridLayout>(calendar, "layout"));

        QCOMPARE(widget<QPushButton>(calendar, "previous_button")->text(), QStringLiteral("◀"));
        QCOMPARE(widget<QPushButton>(calendar, "next_button")->text(), QStringLiteral("▶"));
        // Equal minimum and maximum sizes mean that the layout can neither stretch nor squeeze the
        // arrows.
        for (QPushButton* button : {widget<QPushButton>(calendar, "previous_button"),
                                    widget<QPushButton>(calendar, "next_button")}) {
            QCOMPARE(button->minimumSize(), QSize(40, 30));
            QCOMPARE(button->maximumSize(), QSize(40, 30));
        }
        QCOMPARE(widget<QLabel>(calendar, "title_label")->text(), QStringLiteral("فروردین 1403"));
        QVERIFY(widget<QLabel>(calendar, "title_label")->alignment().testFlag(Qt::AlignHCenter));
        const Place previous = place_of(widget<QGridLayout>(calendar, "layout"),
                                        widget<QPushButton>(calendar, "previous_button"));
        const Place title = place_of(widget<QGridLayout>(calendar, "layout"),
                                     widget<QLabel>(calendar, "title_label"));
        const Place next = place_of(widget<QGridLayout>(calendar, "layout"),
                                    widget<QPushButton>(calendar, "next_button"));
        // The top row fills the seven weekday columns: an arrow in column 0, the title across
        // columns 1 to 5, and an arrow in column 6.
        QCOMPARE(QList<int>({previous.row, previous.column, previous.column_span}),
                 QList<int>({0, 0, 1}));
        QCOMPARE(QList<int>({title.row, title.column, title.column_span}), QList<int>({0, 1, 5}));
        QCOMPARE(QList<int>({next.row, next.column, next.column_span}), QList<int>({0, 6, 1}));

        QStringList heads;
        for (int column = 0; column < 7; ++column) {
            QLayoutItem* item = widget<QGridLayout>(calendar, "layout")->itemAtPosition(1, column);
            // An empty cell gives a null item; passing null on makes the check below fail instead
            // of crashing the test program.
            auto* head = item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
            QVERIFY(head);
            QVERIFY(head->alignment().testFlag(Qt::AlignHCenter));
            heads.append(head->text());
        }
        // Row 1 of the grid runs from Saturday in column 0 to Friday in column 6, and the day
        // buttons below follow the same columns.
        QCOMPARE(heads, QStringList({"ش", "ی", "د", "س", "چ", "پ", "ج"}));
        QCOMPARE(JalaliCalendar::MONTHS,
                 QStringList({"فروردین", "اردیبهشت", "خرداد", "تیر", "مرداد", "شهریور", "مهر",
                              "آبان", "آذر", "دی", "بهمن", "اسفند"}));
    }

    // The month's days fill the grid from the first day's weekday column, Saturday first.
    void day_grid_data()
    {
        QTest::addColumn<JalaliDate>("shown");
        QTest::addColumn<int>("days");
        QTest::addColumn<QPoint>("first");  // (row, column)
        QTest::addColumn<QPoint>("last");
        // The shown day is the 20th, yet the grid must start from the 1st. Wednesday is column 4,
        // so day 31 falls 4 + 30 = 34 cells after the grid's start: 34 / 7 gives week 4, row 2 + 4
        // = 6, and the remainder gives column 6.
        QTest::newRow("Farvardin 1403 from Wednesday")
            << JalaliDate(1403, 1, 20) << 31 << QPoint(2, 4) << QPoint(6, 6);
        // The case with a sixth week row: from Friday, column 6, day 31 is cell 6 + 30 = 36, which
        // is week 5 with remainder 1, so row 7, column 1.
        QTest::newRow("Farvardin 1404 from Friday")
            << JalaliDate(1404, 1, 1) << 31 << QPoint(2, 6) << QPoint(7, 1);
        // Esfand has 30 days in a leap year such as 1403 and 29 in a common one such as 1402, the
        // next row.
        QTest::newRow("leap Esfand 1403")
            << JalaliDate(1403, 12, 1) << 30 << QPoint(2, 4) << QPoint(6, 5);
        QTest::newRow("Esfand 1402")
            << JalaliDate(1402, 12, 29) << 29 << QPoint(2, 3) << QPoint(6, 3);
        QTest::newRow("Mehr 1403") << JalaliDate(1403, 7, 1) << 30 << QPoint(2, 1) << QPoint(6, 2);
    }
    void day_grid()
    {
        QFETCH(JalaliDate, shown);
        QFETCH(int, days);
        QFETCH(QPoint, first);
        QFETCH(QPoint, last);
        const JalaliCalendar calendar(shown);
        const QList<QPushButton*> buttons = day_buttons(calendar);
        QCOMPARE(buttons.size(), days);
        // The ten other items are the two arrows, the title and the seven weekday heads. A larger
        // count would mean that something was left in the grid besides the month's days.
        QCOMPARE(widget<QGridLayout>(calendar, "layout")->count(), 10 + days);
        const int start = first.y();
        for (int day = 1; day <= days; ++day) {
            QPushButton* button = buttons[day - 1];
            QVERIFY(button);
            QCOMPARE(button->text(), QString::number(day));
            QCOMPARE(button->minimumSize(), QSize(42, 38));
            QCOMPARE(button->maximumSize(), QSize(42, 38));
            const Place place = place_of(widget<QGridLayout>(calendar, "layout"), button);
            // Numbers the cells from the first week row on, so that consecutive days must take
            // consecutive cells with no gap or overlap. For Mehr 1403, which starts in column 1,
            // day 30 in row 6, column 2 gives 4 * 7 + 2 = 30 = 1 + 30 - 1.
            QCOMPARE((place.row - 2) * 7 + place.column, start + day - 1);
        }
        const Place first_place =
            place_of(widget<QGridLayout>(calendar, "layout"), buttons.first());
        const Place last_place = place_of(widget<QGridLayout>(calendar, "layout"), buttons.last());
        QCOMPARE(QPoint(first_place.row, first_place.column), first);
        QCOMPARE(QPoint(last_place.row, last_place.column), last);
    }

    void navigation_data()
    {
        QTest::addColumn<JalaliDate>("shown");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("days");
        // The rows cross the year's end in both directions and the step between 31-day and 30-day
        // months, so the year, the title and the number of buttons must change together.
        QTest::newRow("back from Farvardin")
            << JalaliDate(1403, 1, 1) << false << 1402 << 12 << "اسفند 1402" << 29;
        QTest::newRow("on from Esfand")
            << JalaliDate(1403, 12, 30) << true << 1404 << 1 << "فروردین 1404" << 31;
        // Mehr has no 31st, yet the selected date must stay 31 Shahrivar: turning a page only
        // changes the month on view.
        QTest::newRow("on from Shahrivar")
            << JalaliDate(1403, 6, 31) << true << 1403 << 7 << "مهر 1403" << 30;
        QTest::newRow("back from Mehr")
            << JalaliDate(1403, 7, 1) << false << 1403 << 6 << "شهریور 1403" << 31;
    }
    void navigation()
    {
        QFETCH(JalaliDate, shown);
        QFETCH(bool, forward);
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(QString, title);
        QFETCH(int, days);
        JalaliCalendar calendar(shown);
        calendar.show();
        // Weak pointers to the old month's buttons turn null only when the buttons are destroyed,
        // so they tell real deletion from hiding or from removal from the grid.
        QList<QPointer<QPushButton>> old_buttons;
        for (QPushButton* button : day_buttons(calendar))
            old_buttons.append(button);

        QTest::mouseClick(forward ? widget<QPushButton>(calendar, "next_button")
                                  : widget<QPushButton>(calendar, "previous_button"),
                          Qt::LeftButton);

        QCOMPARE(calendar.year, year);
        QCOMPARE(calendar.month, month);
        QCOMPARE(widget<QLabel>(calendar, "title_label")->text(), title);
        // The old buttons must be gone by the time the click returns, with no event loop run in
        // between. One that lived on would remain a child of the calendar and add to the button
        // count below.
        for (const QPointer<QPushButton>& button : old_buttons)
            QVERIFY(button.isNull());
        QCOMPARE(day_buttons(calendar).size(), days);
        QCOMPARE(widget<QGridLayout>(calendar, "layout")->count(), 10 + days);
        // Two arrows and one button for each day, counted over the calendar's children rather than
        // the layout's items.
        QCOMPARE(calendar.findChildren<QPushButton*>().size(), 2 + days);
        QCOMPARE(day_buttons(calendar).last()->text(), QString::number(days));
        QVERIFY(calendar.isVisible());
        // Browsing neither closes the calendar nor changes its selection; a click on a day is what
        // picks a date.
        QVERIFY(calendar.selected_date == shown);
    }

    // The user opens the popup with the button, maybe moves a month, clicks a day.
    void pick_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("title");
        // Months to turn before the pick: 1 clicks the next arrow, -1 the previous one, and 0
        // neither.
        QTest::addColumn<int>("move");
        QTest::addColumn<int>("day");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("gregorian");
        QTest::newRow("1 Farvardin 1403")
            << QDate(2024, 4, 10) << "فروردین 1403" << 0 << 1 << "1403/01/01"
            << "2024-03-20";
        // Picking the date the field already shows still counts as a pick: the popup closes and
        // dateChanged is emitted once.
        QTest::newRow("the day already held")
            << QDate(2024, 3, 20) << "فروردین 1403" << 0 << 1 << "1403/01/01"
            << "2024-03-20";
        // Today is 30 Esfand 1403, so one page on and day 1 is the very next day, in a new Jalali
        // year.
        QTest::newRow("on to Nowruz 1404")
            << QDate(2025, 3, 20) << "اسفند 1403" << 1 << 1 << "1404/01/01"
            << "2025-03-21";
        QTest::newRow("back to Esfand 1402")
            << QDate(2024, 3, 20) << "فروردین 1403" << -1 << 29 << "1402/12/29"
            << "2024-03-19";
    }
    void pick()
    {
        QFETCH(QDate, today);
        QFETCH(QString, title);
        QFETCH(int, move);
        QFETCH(int, day);
        QFETCH(QString, text);
        QFETCH(QString, gregorian);
        app_clock::set_fixed_today(today);
        FieldWindow host;
        JalaliDateEdit& field = *host.field;
        QSignalSpy changed(&field, &JalaliDateEdit::dateChanged);
        QPoint popup_place;
        QString popup_title;
        PopupDriver popup_driver;
        // The action captures locals by reference, which holds because the click below does not
        // return before the popup has closed. Place and title are copied here since the calendar
        // no longer exists afterwards.
        popup_driver.when_open([&](JalaliCalendar& popup) {
            popup_place = popup.windowHandle()->framePosition();
            popup_title = widget<QLabel>(popup, "title_label")->text();
            if (move != 0)
                QTest::mouseClick(move > 0 ? widget<QPushButton>(popup, "next_button")
                                           : widget<QPushButton>(popup, "previous_button"),
                                  Qt::LeftButton);
            // If the day has no button nothing is clicked; the driver then dismisses the popup,
            // and the signal count below fails the test instead of leaving it stuck.
            if (QPushButton* button = day_button(popup, day))
                QTest::mouseClick(button, Qt::LeftButton);
        });

        QTest::mouseClick(widget<QPushButton>(field, "calendar_button"), Qt::LeftButton);

        QVERIFY(popup_driver.reached);
        QCOMPARE(popup_title, title);
        // The frame's corner: the offscreen platform gives even a popup a thin frame.
        QCOMPARE(popup_place, field.mapToGlobal(field.rect().bottomLeft()));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(widget<QLineEdit>(field, "date_edit")->text(), text);
        QCOMPARE(field.get_gregorian_string(), gregorian);
        QVERIFY(QApplication::activePopupWidget() == nullptr);
        // The calendar is destroyed after the pick, not just hidden, so repeated openings do not
        // pile up children in the field.
        QVERIFY(field.findChildren<JalaliCalendar*>().isEmpty());
    }

    // A field at each edge of the screen: the popup opens at the field's bottom-left and is
    // moved inside the screen, above the field when there is no room below it; a month with a
    // sixth week row is placed again.
    void popup_stays_on_the_screen_data()
    {
        QTest::addColumn<QString>("edge");
        for (const char* edge : {"left", "top", "right", "bottom"})
            QTest::newRow(edge) << QString::fromLatin1(edge);
    }
    void popup_stays_on_the_screen()
    {
        QFETCH(QString, edge);
        app_clock::set_fixed_today(QDate(2025, 2, 25));  // Esfand 1403: five week rows
        QWidget host;
        auto* field = new JalaliDateEdit(&host);
        // The host has no layout and is only as large as the field's size hint, so pushing the
        // host to a screen edge brings the field there too.
        host.resize(field->sizeHint());
        const QRect screen = host.screen()->availableGeometry();
        // Starts from the middle of the screen; each case then replaces a single coordinate, so
        // just one edge is in play at a time.
        const QPoint middle = screen.center() - QPoint(host.width(), host.height()) / 2;
        QPoint corner = middle;
        if (edge == "left")
            corner.setX(screen.left());
        else if (edge == "top")
            corner.setY(screen.top());
        else if (edge == "right")
            corner.setX(screen.right() + 1 - host.width());
        else
            corner.setY(screen.bottom() + 1 - host.height());
        host.move(corner);
        host.show();
        // The field's global place is read only once the window is on the screen and its position
        // has taken effect.
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        const QRect field_place(field->mapToGlobal(QPoint(0, 0)), field->size());

        QList<QRect> places;  // the popup's frame for Esfand, then for Farvardin
        PopupDriver popup_driver;
        popup_driver.when_open([&](JalaliCalendar& popup) {
            places.append(popup.windowHandle()->frameGeometry());
            // Farvardin 1404 starts on a Friday and needs six week rows, so the popup grows while
            // it is open.
            QTest::mouseClick(widget<QPushButton>(popup, "next_button"), Qt::LeftButton);
            places.append(popup.windowHandle()->frameGeometry());
        });
        QTest::mouseClick(widget<QPushButton>(*field, "calendar_button"), Qt::LeftButton);

        QVERIFY(popup_driver.reached);
        QCOMPARE(places.size(), 2);
        // Makes sure that the popup did grow; otherwise the second frame would test nothing the
        // first had not.
        QVERIFY(places[1].height() > places[0].height());
        for (const QRect& place : places) {
            QVERIFY2(screen.contains(place), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                            .arg(place.x())
                                                            .arg(place.y())
                                                            .arg(place.width())
                                                            .arg(place.height())));
            // Above the field the two frames touch without overlapping. Below it the popup's top
            // lies on the field's last pixel row, as bottom() names a row still inside the field.
            if (edge == "bottom")
                QCOMPARE(place.bottom() + 1, field_place.top());
            else
                QCOMPARE(place.top(), field_place.bottom());
            // The popup is wider than the room left at the right edge, so it moves left until its
            // right side meets the screen's. At the other edges it keeps the field's left side.
            if (edge == "right")
                QCOMPARE(place.right(), screen.right());
            else
                QCOMPARE(place.left(), field_place.left());
        }
    }

    // Places the real windows cannot reach on the test screen: a screen too short for the
    // popup above or below the field, and a field partly beyond the screen's left edge.
    void popup_position_data()
    {
        QTest::addColumn<QRect>("field");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QPoint>("place");
        const QRect screen(0, 0, 800, 300);
        // Below, the popup would run from 149 to past 300, and above it would start at 120 - 300 =
        // -180, so it falls back to the top of the screen.
        QTest::newRow("no room above or below")
            << QRect(100, 120, 120, 30) << screen << QPoint(100, 0);
        // The field's left of -50 is raised to 0, while y is the field's last row, 20 + 30 - 1 =
        // 49.
        QTest::newRow("beyond the left edge")
            << QRect(-50, 20, 120, 30) << QRect(0, 0, 800, 600) << QPoint(0, 49);
        // This screen starts at x = 800 and ends at 1600, so a popup 350 wide can start no further
        // right than 1250. Limits must come from the given rectangle, not from 0.
        QTest::newRow("second screen, right edge")
            << QRect(1500, 100, 120, 30) << QRect(800, 0, 800, 600) << QPoint(1250, 129);
    }
    void popup_position()
    {
        QFETCH(QRect, field);
        QFETCH(QRect, available);
        QFETCH(QPoint, place);
        QCOMPARE(jalali_date_edit::popup_position(field, QSize(350, 300), available), place);
    }

    void dismiss_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Escape") << true;
        QTest::newRow("click outside") << false;
    }
    void dismiss()
    {
        QFETCH(bool, escape);
        app_clock::set_fixed_today(QDate(2024, 4, 10));
        FieldWindow host;
        JalaliDateEdit& field = *host.field;
        QSignalSpy changed(&field, &JalaliDateEdit::dateChanged);
        bool closed_by_user = false;
        PopupDriver popup_driver;
        popup_driver.when_open([&](JalaliCalendar& popup) {
            // Turns a page first, so that a dismissed popup is shown to leave no trace of its
            // browsing in the field.
            QTest::mouseClick(widget<QPushButton>(popup, "next_button"), Qt::LeftButton);
            if (escape)
                QTest::keyClick(&popup, Qt::Key_Escape);
            else
                QTest::mouseClick(host.window.windowHandle(), Qt::LeftButton, {}, QPoint(2, 2));
            // Read before the driver's own dismissal, which would otherwise close the popup and
            // hide that the key or the outside click had done nothing.
            closed_by_user = !popup.isVisible();
        });

        QTest::mouseClick(widget<QPushButton>(field, "calendar_button"), Qt::LeftButton);

        QVERIFY(popup_driver.reached);
        QVERIFY(closed_by_user);
        QCOMPARE(changed.size(), 0);
        QCOMPARE(widget<QLineEdit>(field, "date_edit")->text(), QStringLiteral("1403/01/22"));
        QCOMPARE(field.get_gregorian_string(), QStringLiteral("2024-04-10"));
    }

    // A press on the text opens the calendar in place of the text field's own handling:
    // the cursor stays where it was and nothing gets selected.
    void press_on_text_opens_calendar()
    {
        app_clock::set_fixed_today(QDate(2024, 4, 10));
        FieldWindow host;
        JalaliDateEdit& field = *host.field;
        const int cursor = widget<QLineEdit>(field, "date_edit")->cursorPosition();
        QSignalSpy changed(&field, &JalaliDateEdit::dateChanged);
        PopupDriver popup_driver;
        popup_driver.when_open([](JalaliCalendar& popup) { popup.reject(); });

        // Two pixels from the left edge, a spot where the text field's usual handling would set
        // the cursor by the press.
        const QPoint near_start(2, widget<QLineEdit>(field, "date_edit")->height() / 2);
        // Press and release are sent apart because the press itself opens the popup and waits for
        // it to close; the release arrives afterwards and must not open it again or select text.
        QTest::mousePress(widget<QLineEdit>(field, "date_edit"), Qt::LeftButton, {}, near_start);
        QTest::mouseRelease(widget<QLineEdit>(field, "date_edit"), Qt::LeftButton, {}, near_start);

        QVERIFY(popup_driver.reached);
        QCOMPARE(widget<QLineEdit>(field, "date_edit")->cursorPosition(), cursor);
        QVERIFY(!widget<QLineEdit>(field, "date_edit")->hasSelectedText());
        QCOMPARE(changed.size(), 0);

        // The driver acts once per call, so the second opening is armed anew, which also resets
        // reached.
        popup_driver.when_open([](JalaliCalendar& popup) {
            if (QPushButton* button = day_button(popup, 5))
                QTest::mouseClick(button, Qt::LeftButton);
        });
        QTest::mousePress(widget<QLineEdit>(field, "date_edit"), Qt::LeftButton);
        QTest::mouseRelease(widget<QLineEdit>(field, "date_edit"), Qt::LeftButton);
        QVERIFY(popup_driver.reached);
        // The spy has watched both openings: the rejected one added nothing and the picked day
        // added one.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(widget<QLineEdit>(field, "date_edit")->text(), QStringLiteral("1403/01/05"));
    }

    void set_today_emits_nothing()
    {
        app_clock::set_fixed_today(QDate(2024, 3, 20));
        JalaliDateEdit field;
        QSignalSpy changed(&field, &JalaliDateEdit::dateChanged);
        // Moving the clock alone leaves the field at the day it was made with, until set_today is
        // called. That call updates text and date silently, as dateChanged reports the user's
        // picks.
        app_clock::set_fixed_today(QDate(2025, 3, 20));
        QCOMPARE(widget<QLineEdit>(field, "date_edit")->text(), QStringLiteral("1403/01/01"));
        field.set_today();
        QCOMPARE(widget<QLineEdit>(field, "date_edit")->text(), QStringLiteral("1403/12/30"));
        QCOMPARE(field.get_gregorian_string(), QStringLiteral("2025-03-20"));
        QCOMPARE(changed.size(), 0);
    }
};

QTEST_MAIN(JalaliDateEditTest)
#include "test_jalali_date_edit.moc"
