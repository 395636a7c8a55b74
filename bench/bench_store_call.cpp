// The fixed cost of one store call on the large project: open a connection (WAL pragma
// included), one indexed SELECT, close.
#include "database/store.h"
#include "support/bench_timing.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    BenchProgramFolder folder;

    int person = 0;
    const Timing timing = measure(2000, [&] {
        person = person % 900 + 1;
        const OptionalRow row = store::read([&](Connection& c) {
            return c.select_one(QStringLiteral("SELECT status, work_minutes FROM attendance"
                                               " WHERE personnel_id = ? AND attendance_date = ?"),
                                {person, QStringLiteral("2025-06-01")});
        });
        Q_UNUSED(row);
    });
    return report(QStringLiteral("store call (open, WAL, indexed SELECT, close)"), timing, 0.5) ? 0
                                                                                                : 1;
}
