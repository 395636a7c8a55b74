/*
 * Drives the form that closes and reopens months through its table and two buttons, with today
 * fixed at 1 January 2025. Tests pick a month by its text, click, and then compare three things:
 * the state column, the rows stored in month_locks, and the messages the recorder caught in place
 * of real dialogs. The expected lists and counts rely on month_locks being empty when a test
 * starts. The last test opens the form from the main window instead.
 */
#include "database/month_lock_repository.h"
#include "support/dialog_recorder.h"
#include "support/fixture.h"
#include "support/program_folder.h"
#include "support/row_fields.h"
#include "support/widget_actions.h"
#include "ui/main_window.h"
#include "ui/month_close_form.h"
#include "ui/named_widget.h"

#include <QAction>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

// Today: 12 Dey 1403.
const QDate kToday(2025, 1, 1);

QStringList column(const MonthCloseForm& form, int index)
{
    return column_texts(widget<QTableWidget>(form, "months_table"), index);
}

QString state_of(const MonthCloseForm& form, const QString& month)
{
    const int row = int(column(form, MonthCloseUI::kMonth).indexOf(month));
    // indexOf gives -1 for an absent month; the placeholder text then makes the caller's
    // comparison fail with a readable value instead of indexing out of range.
    return row < 0 ? QStringLiteral("(not listed)") : column(form, MonthCloseUI::kState).at(row);
}

void choose(MonthCloseForm& form, const QString& month)
{
    const int row = int(column(form, MonthCloseUI::kMonth).indexOf(month));
    // On failure this leaves only the helper, so the calling test goes on with no row selected and
    // may report further failures after this one.
    QVERIFY2(row >= 0, qPrintable(month));
    widget<QTableWidget>(form, "months_table")->selectRow(row);
}

// The stored locks as an independent reader sees them.
QStringList stored_locks(const TestProgramFolder& folder)
{
    QStringList lines;
    // Ordering by id keeps the rows in the order they were stored. The five fields are joined by
    // spaces, and the title has a space of its own, so Azar reads as year, 9, title, first day,
    // last day.
    for (const Row& row : folder.query(
             "SELECT year, month, title, first_day, last_day FROM month_locks ORDER BY id"))
        lines.append(field_texts(row).join(u' '));
    return lines;
}

const QString kReopenQuestion = QStringLiteral("ماه آذر 1403 دوباره باز شود؟ پس از آن، ارقام این "
                                               "ماه را می‌توان تغییر داد.");

}  // namespace

class MonthCloseFormTest : public TestFixture
{
    Q_OBJECT

public:
    MonthCloseFormTest() : TestFixture(kToday) {}

private Q_SLOTS:
    // The 24 months up to this one, latest first, across the turns of the year; each with its
    // stored state.
    void lists_the_last_two_years_latest_first()
    {
        // Stored before the form is built, so the state can only come from what the form reads
        // itself.
        folder->execute("INSERT INTO month_locks (year, month, title, first_day, last_day)"
                        " VALUES (1402, 12, 'اسفند 1402', '2024-02-20', '2024-03-19')");
        MonthCloseForm form;
        QCOMPARE(form.windowTitle(), QStringLiteral("بستن ماه"));
        const QStringList months = column(form, MonthCloseUI::kMonth);
        QCOMPARE(months.size(), MonthCloseForm::month_count);
        QCOMPARE(months.mid(0, 3), QStringList({"دی 1403", "آذر 1403", "آبان 1403"}));
        QCOMPARE(months.mid(9, 3), QStringList({"فروردین 1403", "اسفند 1402", "بهمن 1402"}));
        // Counting back from Dey 1403: ten months of 1403 fill rows 0 to 9, twelve of 1402 rows 10
        // to 21, and the last two rows are Esfand and Bahman 1401.
        QCOMPARE(months.last(), QStringLiteral("بهمن 1401"));
        // 24 months less the one locked above.
        QCOMPARE(column(form, MonthCloseUI::kState).count(QStringLiteral("باز")), 23);
        QCOMPARE(state_of(form, "اسفند 1402"), QStringLiteral("بسته"));
        // Nothing chosen: nothing to close or open.
        QVERIFY(!widget<QPushButton>(form, "close_month_button")->isEnabled());
        QVERIFY(!widget<QPushButton>(form, "reopen_month_button")->isEnabled());
        QVERIFY(recorder->empty());
    }

    // Closing stores the month's text and its first and last day (an Esfand of a common year and
    // the first month of a year among them); nothing is asked.
    void close_stores_the_months_days_data()
    {
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("stored");
        QTest::newRow("Azar") << "آذر 1403"
                              << "1403 9 آذر 1403 2024-11-21 2024-12-20";
        // 20 February to 19 March 2024 is 29 days, because that February has 29 itself; Esfand of
        // a leap year would have 30.
        QTest::newRow("Esfand of a common year") << "اسفند 1402"
                                                 << "1402 12 اسفند 1402 2024-02-20 2024-03-19";
        QTest::newRow("Farvardin") << "فروردین 1403"
                                   << "1403 1 فروردین 1403 2024-03-20 2024-04-19";
        // Today is 1 January, yet the lock runs to 19 January: a month still running can be
        // closed, and its whole span is stored.
        QTest::newRow("this month") << "دی 1403"
                                    << "1403 10 دی 1403 2024-12-21 2025-01-19";
    }

    void close_stores_the_months_days()
    {
        QFETCH(QString, month);
        QFETCH(QString, stored);
        MonthCloseForm form;
        choose(form, month);
        QVERIFY(widget<QPushButton>(form, "close_month_button")->isEnabled());
        QVERIFY(!widget<QPushButton>(form, "reopen_month_button")->isEnabled());
        QTest::mouseClick(widget<QPushButton>(form, "close_month_button"), Qt::LeftButton);
        QVERIFY(recorder->empty());
        QCOMPARE(stored_locks(*folder), QStringList({stored}));
        QCOMPARE(state_of(form, month), QStringLiteral("بسته"));
        // The month was not chosen again after the click, so the selection has to survive the
        // list's update for the buttons to swap like this.
        QVERIFY(!widget<QPushButton>(form, "close_month_button")->isEnabled());
        QVERIFY(widget<QPushButton>(form, "reopen_month_button")->isEnabled());
    }

    // Opening a month again asks first, No being the default; No keeps it closed.
    void reopen_asks_first()
    {
        MonthCloseForm form;
        choose(form, "آذر 1403");
        QTest::mouseClick(widget<QPushButton>(form, "close_month_button"), Qt::LeftButton);
        QCOMPARE(stored_locks(*folder).size(), 1);

        QTest::mouseClick(widget<QPushButton>(form, "reopen_month_button"),
                          Qt::LeftButton);  // unanswered: No
        expect_one_message(*recorder, dialogs::Kind::Question, QStringLiteral("بستن ماه"),
                           kReopenQuestion);
        QVERIFY(recorder->last().default_button == dialogs::Default::No);
        QCOMPARE(stored_locks(*folder).size(), 1);
        QCOMPARE(state_of(form, "آذر 1403"), QStringLiteral("بسته"));

        // expect_one_message looks for a single message, so the first question has to go before
        // the second is asked.
        recorder->clear();
        recorder->answers = {true};
        QTest::mouseClick(widget<QPushButton>(form, "reopen_month_button"), Qt::LeftButton);
        expect_one_message(*recorder, dialogs::Kind::Question, QStringLiteral("بستن ماه"),
                           kReopenQuestion);
        QVERIFY(stored_locks(*folder).isEmpty());
        QCOMPARE(state_of(form, "آذر 1403"), QStringLiteral("باز"));
        QVERIFY(widget<QPushButton>(form, "close_month_button")->isEnabled());
    }

    // A failed close is shown with the month named, and the list keeps the stored state.
    void a_failed_close_is_reported()
    {
        // The trigger refuses inserts only, so the form can still read the table and list its
        // months. ABORT undoes the statement and passes its text on as the database error, which
        // the message must end with.
        folder->execute("CREATE TRIGGER refuse BEFORE INSERT ON month_locks"
                        " BEGIN SELECT RAISE(ABORT, 'refused by test'); END");
        MonthCloseForm form;
        choose(form, "آذر 1403");
        QTest::mouseClick(widget<QPushButton>(form, "close_month_button"), Qt::LeftButton);
        expect_one_message(*recorder, dialogs::Kind::Critical, QStringLiteral("خطا"),
                           QStringLiteral("بستن ماه آذر 1403 انجام نشد.\n\nrefused by test"));
        QCOMPARE(state_of(form, "آذر 1403"), QStringLiteral("باز"));
    }

    void opened_from_the_settings_menu()
    {
        MainWindow main;
        widget<QAction>(main, "month_close_action")->trigger();
        // Checked first because the next lines dereference it.
        QVERIFY(main.month_close_window);
        QCOMPARE(main.month_close_window->metaObject()->className(), "MonthCloseForm");
        QVERIFY(main.month_close_window->isVisible());
        QVERIFY(recorder->empty());
    }
};

QTEST_MAIN(MonthCloseFormTest)
#include "test_month_close_form.moc"
