/*
 * Checks the lookup between attendance codes and their Persian names, and the two texts shown for
 * a stored status. The table feeds the same status to sheet_text and report_text: they agree on
 * the four known codes and part on the rest, where the sheet repeats the stored text and the
 * report falls back to one fixed text. A second test walks codes() and names() by a shared index
 * and looks each pair up in both directions.
 */
#include "records/attendance_status.h"

#include <QTest>

#include <optional>

// QTest keeps its table columns as meta types, so the optional has to be declared as one before
// addColumn and QFETCH can use it.
Q_DECLARE_METATYPE(std::optional<QString>)

// The one table of statuses and the two ways the windows show a status outside it.
class AttendanceStatusTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shown_texts_data()
    {
        QTest::addColumn<std::optional<QString>>("status");
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("report");
        const QString none = QStringLiteral("بدون ثبت");
        QTest::newRow("present") << std::optional<QString>("present") << "حاضر"
                                 << "حاضر";
        QTest::newRow("absent") << std::optional<QString>("absent") << "غایب"
                                << "غایب";
        QTest::newRow("leave") << std::optional<QString>("leave") << "مرخصی"
                               << "مرخصی";
        QTest::newRow("mission") << std::optional<QString>("mission") << "مأموریت"
                                 << "مأموریت";
        QTest::newRow("unknown code") << std::optional<QString>("sick") << "sick" << none;
        // A name is not taken for its code here: the sheet shows it only because it repeats
        // unknown text, while the report treats it as unknown.
        QTest::newRow("a Persian name stored as code")
            << std::optional<QString>("حاضر") << "حاضر" << none;
        // The stored status is compared without trimming, unlike in code_of, which accepts spaces
        // around a code in the test below.
        QTest::newRow("code with spaces")
            << std::optional<QString>(" present") << " present" << none;
        QTest::newRow("empty") << std::optional<QString>("") << "" << none;
        // QString compares null and empty as equal, so the sheet column does not tell which of the
        // two comes back.
        QTest::newRow("null") << std::optional<QString>() << "" << none;
    }

    void shown_texts()
    {
        QFETCH(std::optional<QString>, status);
        QFETCH(QString, sheet);
        QFETCH(QString, report);
        QCOMPARE(attendance_status::sheet_text(status), sheet);
        QCOMPARE(attendance_status::report_text(status), report);
    }

    void names_and_codes_name_each_other()
    {
        QCOMPARE(attendance_status::codes(),
                 QStringList({"present", "absent", "leave", "mission"}));
        // Entry i of one list belongs to entry i of the other, so both have to be changed
        // together. code_of takes either the name or the code.
        for (qsizetype i = 0; i < attendance_status::codes().size(); ++i) {
            const QString& code = attendance_status::codes()[i];
            const QString& name = attendance_status::names()[i];
            QVERIFY(attendance_status::is_known(code));
            QCOMPARE(attendance_status::name_of(code), std::optional<QString>(name));
            QCOMPARE(attendance_status::code_of(name), std::optional<QString>(code));
            QCOMPARE(attendance_status::code_of(QStringLiteral(" %1 ").arg(code)),
                     std::optional<QString>(code));
        }
        QVERIFY(!attendance_status::is_known(QStringLiteral("حاضر")));
        QVERIFY(!attendance_status::name_of(QStringLiteral("sick")));
        QVERIFY(!attendance_status::code_of(QStringLiteral("sick")));
        QVERIFY(!attendance_status::code_of(QString()));
    }
};

QTEST_GUILESS_MAIN(AttendanceStatusTest)
#include "test_attendance_status.moc"
