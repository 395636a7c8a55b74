/*
 * Drives the editor of TimeDelegate with real key presses in a one-row table and checks what
 * reaches the cells. init builds a new table before every run of a test, set_times prepares the
 * two time cells, and open_editor or type_and_enter works in the editor of one column. The tests
 * then compare the editor's own text, the cell's text and the dialogs noted by the fixture's
 * recorder. The editor holds four bare digits such as 0830 while the cell holds 08:30, so expected
 * values appear in both forms.
 */
#include "support/dialog_recorder.h"
#include "support/fixture.h"
#include "ui/time_delegate.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

// A table shaped like the attendance sheet's time columns, with the delegate on columns 4 and 5.
class TimeDelegateTest : public TestFixture
{
    Q_OBJECT

public:
    // Neither a fixed day nor a program folder is asked for, because these tests touch nothing but
    // a table and the recorder.
    TimeDelegateTest() : TestFixture(QDate(), Folder::None) {}

private:
    std::unique_ptr<QTableWidget> table;

    // The view creates its editors as children of the viewport, so the search starts there and
    // turns to the table itself when that finds none. Returns null when no editor opened;
    // type_and_enter turns that into a text no test expects.
    QLineEdit* open_editor(int column)
    {
        QTableWidgetItem* item = table->item(0, column);
        table->setCurrentItem(item);
        table->editItem(item);
        auto* editor = table->viewport()->findChild<QLineEdit*>();
        if (!editor)
            editor = table->findChild<QLineEdit*>();
        return editor;
    }

    void set_times(const QString& in, const QString& out)
    {
        table->item(0, 4)->setText(in);
        table->item(0, 5)->setText(out);
    }

    // Types keys into a fresh editor of the column and presses Enter; returns the editor's text.
    QString type_and_enter(int column, const QString& keys)
    {
        QLineEdit* editor = open_editor(column);
        if (!editor)
            return QStringLiteral("<no editor>");
        editor->selectAll();
        QTest::keyClicks(editor, keys);
        // Read before Enter, because a finished edit makes the view schedule the editor for
        // deletion; the pointer must not be used after that.
        const QString typed = editor->text();
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        return typed;
    }

private Q_SLOTS:
    void init()
    {
        // This slot hides the base one, so it has to call it. cleanup runs in the reverse order:
        // the table goes before the fixture.
        TestFixture::init();
        table = std::make_unique<QTableWidget>(1, 7);
        for (int column = 0; column < 7; ++column)
            table->setItem(0, column, new QTableWidgetItem());
        // The table, as parent, deletes the delegate; setItemDelegateForColumn takes no ownership.
        auto* delegate = new TimeDelegate(table.get());
        table->setItemDelegateForColumn(4, delegate);
        table->setItemDelegateForColumn(5, delegate);
        table->show();
        QVERIFY(QTest::qWaitForWindowExposed(table.get()));
    }
    void cleanup()
    {
        table.reset();
        TestFixture::cleanup();
    }

    // keys is what is typed, kept what the editor accepts, stored what the cell holds at the end.
    // A refused key is dropped without ending the entry: 0870 loses its 7, since minutes stop at
    // 59, and goes on to 080, which is one digit short and stores nothing.
    void editor_refuses_invalid_keystrokes_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("stored");
        QTest::newRow("0830") << "0830"
                              << "0830"
                              << "08:30";
        QTest::newRow("2359") << "2359"
                              << "2359"
                              << "23:59";
        QTest::newRow("0000") << "0000"
                              << "0000"
                              << "00:00";
        QTest::newRow("2 then 4 refused") << "24"
                                          << "2"
                                          << "";
        QTest::newRow("third digit above 5") << "0870"
                                             << "080"
                                             << "";
        QTest::newRow("letters and colon") << "0a8:30"
                                           << "0830"
                                           << "08:30";
        QTest::newRow("fifth digit") << "08301"
                                     << "0830"
                                     << "08:30";
    }

    void editor_refuses_invalid_keystrokes()
    {
        QFETCH(QString, keys);
        QFETCH(QString, kept);
        QFETCH(QString, stored);
        QCOMPARE(type_and_enter(4, keys), kept);
        if (stored.isEmpty()) {
            // Incomplete: Enter keeps the editor open, leaving it writes nothing.
            QVERIFY(table->indexWidget(table->model()->index(0, 4)));
            // Escape closes the open editor without committing, so the cell read next shows
            // whether Enter had already written something.
            QTest::keyClick(table->focusWidget(), Qt::Key_Escape);
        }
        QCOMPARE(table->item(0, 4)->text(), stored);
        QVERIFY(recorder->empty());
    }

    void editor_shows_stored_time_as_four_digits_selected()
    {
        set_times("08:00", "16:00");
        QLineEdit* editor = open_editor(5);
        QVERIFY(editor);
        QCOMPARE(editor->text(), QStringLiteral("1600"));
        QCOMPARE(editor->selectedText(), QStringLiteral("1600"));
        QCOMPARE(editor->maxLength(), 4);
    }

    void incomplete_entry_never_reaches_the_cell()
    {
        set_times("08:00", "16:00");
        QLineEdit* editor = open_editor(4);
        editor->selectAll();
        QTest::keyClicks(editor, "083");
        // Two ways of leaving an unfinished entry are tried: Tab after three digits here, and a
        // loss of focus with an emptied editor below.
        QTest::keyClick(editor, Qt::Key_Tab);
        QApplication::processEvents();
        QCOMPARE(table->item(0, 4)->text(), QStringLiteral("08:00"));

        editor = open_editor(4);
        editor->clear();  // an emptied editor does not empty the cell either
        table->setFocus();
        QApplication::processEvents();
        QCOMPARE(table->item(0, 4)->text(), QStringLiteral("08:00"));
    }

    // An empty stored means that the cell keeps its earlier text, an empty warning that no dialog
    // may appear. Equal times pass: with 16:00 as check-out, 1600 is written and 1601 refused. An
    // empty partner is not compared, but an unreadable one such as "late" blocks the entry without
    // a warning.
    void order_checks_data()
    {
        QTest::addColumn<QString>("check_in");
        QTest::addColumn<QString>("check_out");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("warning");
        const QString in_warning = QStringLiteral("ساعت ورود نمیتواند بعد از ساعت خروج باشد.");
        const QString out_warning = QStringLiteral("ساعت خروج نمیتواند قبل از ساعت ورود باشد.");
        QTest::newRow("check-in after check-out") << ""
                                                  << "16:00" << 4 << "1601"
                                                  << "" << in_warning;
        QTest::newRow("check-in equal to check-out") << ""
                                                     << "16:00" << 4 << "1600"
                                                     << "16:00"
                                                     << "";
        QTest::newRow("check-out before check-in") << "08:00"
                                                   << "" << 5 << "0759"
                                                   << "" << out_warning;
        QTest::newRow("check-out equal to check-in") << "08:00"
                                                     << "" << 5 << "0800"
                                                     << "08:00"
                                                     << "";
        QTest::newRow("other empty") << ""
                                     << "" << 5 << "0001"
                                     << "00:01"
                                     << "";
        QTest::newRow("other unreadable") << ""
                                          << "late" << 4 << "0900"
                                          << ""
                                          << "";
    }

    void order_checks()
    {
        QFETCH(QString, check_in);
        QFETCH(QString, check_out);
        QFETCH(int, column);
        QFETCH(QString, keys);
        QFETCH(QString, stored);
        QFETCH(QString, warning);
        set_times(check_in, check_out);
        const QString before = table->item(0, column)->text();
        type_and_enter(column, keys);
        QCOMPARE(table->item(0, column)->text(), stored.isEmpty() ? before : stored);
        if (warning.isEmpty()) {
            QVERIFY(recorder->empty());
        } else {
            QCOMPARE(recorder->messages.size(), 1);
            QCOMPARE(recorder->last().kind, dialogs::Kind::Warning);
            QCOMPARE(recorder->last().title, QStringLiteral("ساعت نامعتبر"));
            QCOMPARE(recorder->last().text, warning);
        }
    }
};

QTEST_MAIN(TimeDelegateTest)
#include "test_time_delegate.moc"
