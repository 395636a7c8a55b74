// A second program working on the same database as a test or a benchmark, started with
// QProcess: it replaces plans, saves attendance days, reads plans or makes one first call, and
// prints what it met as "key value" lines.
//
//   store_worker FOLDER replace-plans DATE CALLS GROUPS MEMBERS
//   store_worker FOLDER save-days DATE CALLS PERSONS
//   store_worker FOLDER read-plans DATE CALLS GROUPS MEMBERS
//   store_worker FOLDER first-call [USER_DATA_FOLDER]
//   store_worker FOLDER restore-copies COPY_A COPY_B CALLS
//
// FOLDER is the program folder (with resources/ beside the database). Persons 1 to
// GROUPS x MEMBERS (or PERSONS) must exist for the writers. Given a user's data folder,
// first-call finds the folders as the program does at start-up and prints the database's path.
#include "database/attendance_repository.h"
#include "database/backup.h"
#include "database/database_error.h"
#include "database/work_plan_repository.h"
#include "database/work_settings_repository.h"
#include "program/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QStringList>

#include <cstdio>
#include <functional>

namespace {

QList<work_plan_repository::GroupRecord> plan_of(int groups, int members, int call)
{
    QList<work_plan_repository::GroupRecord> plan;
    for (int g = 0; g < groups; ++g) {
        work_plan_repository::GroupRecord group;
        group.group_number = g + 1;
        group.supervisor_id = g * members + 1;
        group.description = QStringLiteral("call %1").arg(call);
        for (int m = 0; m < members; ++m)
            group.member_ids.append(g * members + m + 1);
        plan.append(group);
    }
    return plan;
}

QList<attendance_repository::DayRecord> day_of(int persons, int call)
{
    QList<attendance_repository::DayRecord> day;
    for (int p = 1; p <= persons; ++p) {
        attendance_repository::DayRecord record;
        record.personnel_id = p;
        record.status = QStringLiteral("present");
        record.check_in = QStringLiteral("08:00");
        record.check_out = QStringLiteral("16:00");
        record.note = QStringLiteral("call %1").arg(call);
        day.append(record);
    }
    return day;
}

// Runs the call the given number of times; prints the failures, the first failure's text and
// the slowest call.
int repeat(int calls, const std::function<void(int)>& call)
{
    int failures = 0;
    qint64 slowest = 0;
    QString first_failure;
    for (int i = 0; i < calls; ++i) {
        QElapsedTimer timer;
        timer.start();
        try {
            call(i);
        } catch (const DatabaseError& error) {
            if (failures++ == 0)
                first_failure = error.text();
        }
        slowest = qMax(slowest, timer.elapsed());
    }
    std::printf("failures %d\nslowest_ms %lld\n", failures, static_cast<long long>(slowest));
    if (!first_failure.isEmpty())
        std::printf("first_failure %s\n", first_failure.toUtf8().constData());
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    program_folder::set_folders(args[1], QDir(args[1]).filePath(QStringLiteral("resources")));
    const QString command = args[2];
    const auto number = [&](int index) { return args.value(index).toInt(); };

    if (command == QLatin1String("first-call")) {
        if (args.size() > 3)
            program_folder::locate(args[1], args[3]);
        try {
            work_settings_repository::get_work_settings();
            std::printf("failures 0\ndatabase %s\n",
                        program_folder::database_path().toUtf8().constData());
            return 0;
        } catch (const DatabaseError& error) {
            std::printf("failures 1\nfirst_failure %s\n", error.text().toUtf8().constData());
            return 1;
        }
    }
    if (command == QLatin1String("restore-copies")) {
        // Restores the two copies in turn, to be killed at any moment.
        return repeat(number(5),
                      [&](int call) { backup::restore_backup(args.value(3 + call % 2)); });
    }
    const QString date = args.value(3);
    const int calls = number(4);
    if (command == QLatin1String("replace-plans")) {
        return repeat(calls, [&](int call) {
            work_plan_repository::replace_work_plan(date, plan_of(number(5), number(6), call));
        });
    }
    if (command == QLatin1String("save-days")) {
        return repeat(calls, [&](int call) {
            attendance_repository::save_attendance_day(date, day_of(number(5), call));
        });
    }
    if (command == QLatin1String("read-plans")) {
        // A torn read: a stored plan seen without all of its groups or members.
        int torn = 0;
        const int result = repeat(calls, [&](int) {
            const auto plan = work_plan_repository::get_full_work_plan(date);
            if (!plan)
                return;
            bool whole = plan->groups.size() == number(5);
            for (const auto& group : plan->groups)
                whole = whole && group.members.size() == number(6);
            torn += whole ? 0 : 1;
        });
        std::printf("torn %d\n", torn);
        return result == 0 && torn == 0 ? 0 : 1;
    }
    return 2;
}
