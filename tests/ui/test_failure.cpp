/*
 * Runs actions that succeed or throw through the failure helpers and compares both the returned
 * flag and the messages captured by the recorder with what each row expects. QTest pairs each test
 * slot with the slot of the same name ending in _data and runs it once per row. A recorded message
 * reads "severity | title | text", and an empty expected list stands for success, so
 * shown.isEmpty() doubles as the expected return value. The parent passed to the helpers is null
 * throughout.
 */
#include "database/database_error.h"
#include "support/fixture.h"
#include "ui/failure.h"

#include <QTest>

#include <functional>
#include <stdexcept>

using Kind = dialogs::Kind;
using Action = std::function<void()>;

// QTest keeps column values by metatype, so a std::function must be declared as one before it can
// be a column. The macro has to stay at global scope.
Q_DECLARE_METATYPE(Action)

namespace {

const QString kFixed = QStringLiteral("ذخیره انجام نشد.");

}  // namespace

// How a user action that fails is shown, whichever way the window runs it.
class FailureTest : public TestFixture
{
    Q_OBJECT

public:
    FailureTest() : TestFixture(QDate(), Folder::None) {}

private Q_SLOTS:
    void attempt_data()
    {
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QStringList>("shown");
        // With nothing thrown the separator plays no part: the call returns true and no message is
        // recorded.
        QTest::newRow("success") << Action([] {}) << failure::empty_line << QStringList();
        QTest::newRow("database text, not what()")
            << Action([] { throw DatabaseError(QStringLiteral("database is locked")); })
            << failure::empty_line
            << QStringList({"critical | خطا | " + kFixed + "\n\ndatabase is locked"});
        QTest::newRow("any exception, line break")
            << Action([] { throw std::runtime_error("disk full"); }) << failure::line_break
            << QStringList({"critical | خطا | " + kFixed + "\ndisk full"});
        // An int is not a std::exception, so only a catch-all handler can take it. It carries no
        // text, hence the fixed wording in its place.
        QTest::newRow("no exception at all")
            << Action([] { throw 42; }) << failure::empty_line
            << QStringList({"critical | خطا | " + kFixed + "\n\nخطای ناشناخته"});
    }
    void attempt()
    {
        QFETCH(Action, action);
        QFETCH(QString, separator);
        QFETCH(QStringList, shown);
        // The action runs three times per row, so it must give the same outcome each time. No
        // clear() comes before this first call, which relies on the recorder starting each row
        // empty.
        QCOMPARE(failure::attempt(nullptr, kFixed, separator, action), shown.isEmpty());
        QCOMPARE(said(*recorder), shown);

        // The same under a title of the window's own.
        recorder->clear();
        QCOMPARE(
            failure::attempt(nullptr, QStringLiteral("خطا در ذخیره"), kFixed, separator, action),
            shown.isEmpty());
        QStringList titled = shown;
        // The bars in the pattern limit the change to the title field. Without them the same
        // letters at the start of the text for an unknown exception would be replaced too.
        titled.replaceInStrings(QStringLiteral("| خطا |"), QStringLiteral("| خطا در ذخیره |"));
        QCOMPARE(said(*recorder), titled);

        // guard: the failure's own text alone.
        recorder->clear();
        QCOMPARE(failure::guard(nullptr, action), shown.isEmpty());
        QStringList alone = shown;
        // Cuts the fixed sentence and separator, so "critical | title | sentence, blank line,
        // database is locked" becomes "critical | title | database is locked". On success the list
        // is empty and stays so.
        alone.replaceInStrings(" | " + kFixed + separator, QStringLiteral(" | "));
        QCOMPARE(said(*recorder), alone);
    }

    void attempt_save_data()
    {
        QTest::addColumn<Action>("action");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("success") << Action([] {}) << QStringList();
        // The lower-case text here and the upper-case one in the later rows must both be
        // recognised as a uniqueness failure, which gives a warning instead of a critical message.
        QTest::newRow("uniqueness, any case")
            << Action([] { throw DatabaseError(QStringLiteral("unique constraint failed: x")); })
            << QStringList({"warning | کد تکراری | این کد قبلاً ثبت شده است."});
        QTest::newRow("other database failure")
            << Action([] { throw DatabaseError(QStringLiteral("no such table: personnel")); })
            << QStringList({"critical | خطا | خطا در ثبت:\nno such table: personnel"});
        QTest::newRow("no exception at all")
            << Action([] { throw 42; })
            << QStringList({"critical | خطا | خطا در ثبت:\nخطای ناشناخته"});
    }
    void attempt_save()
    {
        QFETCH(Action, action);
        QFETCH(QStringList, shown);
        QCOMPARE(failure::attempt_save(nullptr, QStringLiteral("کد تکراری"),
                                       QStringLiteral("این کد قبلاً ثبت شده است."),
                                       QStringLiteral("خطا در ثبت:"), action),
                 shown.isEmpty());
        QCOMPARE(said(*recorder), shown);
    }

    // A register with several unique columns chooses the warning by the failure's own text;
    // any other failure is shown as before, without asking for a warning text.
    void attempt_save_chooses_the_duplicate_text_by_the_failure_data()
    {
        QTest::addColumn<Action>("action");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("success") << Action([] {}) << QStringList();
        QTest::newRow("uniqueness of the number") << Action([] {
            throw DatabaseError(QStringLiteral("UNIQUE constraint failed: t.number"));
        }) << QStringList({"warning | کد تکراری | شماره تکراری است."});
        QTest::newRow("uniqueness of the code") << Action([] {
            throw DatabaseError(QStringLiteral("UNIQUE constraint failed: t.code"));
        }) << QStringList({"warning | کد تکراری | کد تکراری است."});
        // The text names t.number but reports no uniqueness failure, so a match on the column name
        // alone must not turn it into a warning.
        QTest::newRow("other database failure")
            << Action([] { throw DatabaseError(QStringLiteral("t.number: no such column")); })
            << QStringList({"critical | خطا | خطا در ثبت:\nt.number: no such column"});
        QTest::newRow("no exception at all")
            << Action([] { throw 42; })
            << QStringList({"critical | خطا | خطا در ثبت:\nخطای ناشناخته"});
    }
    void attempt_save_chooses_the_duplicate_text_by_the_failure()
    {
        QFETCH(Action, action);
        QFETCH(QStringList, shown);
        QStringList asked;
        const auto duplicate_text = [&](const QString& failure_text) {
            asked.append(failure_text);
            return failure_text.contains(QStringLiteral("t.number"))
                       ? QStringLiteral("شماره تکراری است.")
                       : QStringLiteral("کد تکراری است.");
        };
        QCOMPARE(failure::attempt_save(nullptr, QStringLiteral("کد تکراری"), duplicate_text,
                                       QStringLiteral("خطا در ثبت:"), action),
                 shown.isEmpty());
        QCOMPARE(said(*recorder), shown);
        // The callback is asked once for each warning shown: once in the two uniqueness rows, and
        // not at all on success or for other failures.
        QCOMPARE(asked.size(), shown.filter(QStringLiteral("warning |")).size());
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included after
// it.
QTEST_MAIN(FailureTest)
#include "test_failure.moc"
