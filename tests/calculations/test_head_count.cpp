/*
 * Feeds small lists of crews to count_people_at_work and compares the head count. Supervisors are
 * counted once over the whole list, while members are counted in each crew they belong to, except
 * one who supervises that same crew.
 */
#include "calculations/head_count.h"

#include <QTest>

using head_count::Crew;

Q_DECLARE_METATYPE(head_count::Crew)

class HeadCountTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void counts_people_at_work_data()
    {
        QTest::addColumn<QList<Crew>>("crews");
        QTest::addColumn<int>("count");
        QTest::newRow("no crew") << QList<Crew>{} << 0;
        QTest::newRow("members and their supervisor") << QList<Crew>{{1, {2, 3}}} << 3;
        QTest::newRow("a supervisor among the crew's own members counts once")
            << QList<Crew>{{1, {1, 2}}} << 2;
        QTest::newRow("a supervisor of several crews counts once")
            << QList<Crew>{{1, {}}, {1, {}}, {1, {2}}} << 2;
        // Supervisors 1 and 2 make two, and member 3 is added once for each crew, so 2 + 2 = 4.
        QTest::newRow("a member of two crews counts twice") << QList<Crew>{{1, {3}}, {2, {3}}} << 4;
        QTest::newRow("a supervisor who is a member of another crew counts twice")
            << QList<Crew>{{1, {2}}, {2, {1}}} << 4;
        QTest::newRow("a crew whose supervisor is gone")
            << QList<Crew>{{std::nullopt, {2, 3}}} << 2;
    }

    void counts_people_at_work()
    {
        QFETCH(QList<Crew>, crews);
        QFETCH(int, count);
        QCOMPARE(head_count::count_people_at_work(crews), count);
    }
};

QTEST_MAIN(HeadCountTest)
#include "test_head_count.moc"
