#include "records/person.h"

#include <QTest>

// The two readings of a person's stored flags, and the name the program shows.
class PersonTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void flags_data()
    {
        QTest::addColumn<qint64>("stored");
        QTest::addColumn<bool>("set");     // as the personnel window shows and keeps it
        QTest::addColumn<bool>("active");  // as the program's lists count a person
        QTest::newRow("0") << qint64(0) << false << false;
        QTest::newRow("1") << qint64(1) << true << true;
        QTest::newRow("2") << qint64(2) << true << false;
        QTest::newRow("-1") << qint64(-1) << true << false;
        QTest::newRow("1 past 32 bits") << qint64(0x100000001) << true << false;
    }
    void flags()
    {
        QFETCH(qint64, stored);
        QFETCH(bool, set);
        QFETCH(bool, active);
        Person person;
        person.supervisor_flag = stored;
        person.active_flag = stored;
        QCOMPARE(person.is_supervisor(), set);
        QCOMPARE(person.is_marked_active(), set);
        QCOMPARE(person.is_active(), active);
    }

    void full_name()
    {
        Person person;
        person.first_name = QStringLiteral("علی");
        person.last_name = QStringLiteral("رضایی");
        QCOMPARE(person.full_name(), QStringLiteral("علی رضایی"));
        person.first_name.clear();
        QCOMPARE(person.full_name(), QStringLiteral("رضایی"));
    }
};

QTEST_GUILESS_MAIN(PersonTest)
#include "test_person.moc"
