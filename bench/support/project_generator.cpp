/*
 * Fills a copy of the template database with a made-up project and keeps one finished copy for the
 * benchmarks to share. The master rows (positions, persons, areas, settings) go in first, because
 * the daily rows refer to their ids; then each working day gets its attendance, a plan with
 * groups, and a report on those groups. The rows go through prepared statements of one connection
 * inside a single transaction. A single random generator with a fixed seed feeds the choices, so
 * their order is part of the result.
 */
#include "support/project_generator.h"

#include "support/sample_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using sample_names::first_names;
using sample_names::last_names;
using sample_names::positions;
using sample_names::statuses;

// Owns the connection and turns SQLite errors into exceptions. Statements from prepare belong to
// the caller, who has to finalize them before the connection is closed.
class Database
{
public:
    explicit Database(const QString& path)
    {
        if (sqlite3_open(QFile::encodeName(path).constData(), &db_) != SQLITE_OK)
            fail("open");
    }
    ~Database() { sqlite3_close(db_); }

    void exec(const char* sql)
    {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            fail(sql);
    }

    sqlite3_stmt* prepare(const char* sql)
    {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK)
            fail(sql);
        return statement;
    }

    // Binds the values (ints, texts or null) and runs the statement once.
    template <typename... Values>
    sqlite3_int64 run(sqlite3_stmt* statement, const Values&... values)
    {
        // A statement that has been stepped must be reset before it takes new values. The reset
        // keeps old bindings, so callers pass a value for every placeholder.
        sqlite3_reset(statement);
        // SQLite counts parameters from 1, and the comma fold binds from left to right, so the
        // values must stand in the order of the placeholders.
        int index = 0;
        (bind(statement, ++index, values), ...);
        // Only statements that return no rows fit here: a row from a SELECT would count as a
        // failure.
        if (sqlite3_step(statement) != SQLITE_DONE)
            fail("step");
        return sqlite3_last_insert_rowid(db_);
    }

private:
    static void bind(sqlite3_stmt* s, int i, long long v) { sqlite3_bind_int64(s, i, v); }
    static void bind(sqlite3_stmt* s, int i, int v) { sqlite3_bind_int64(s, i, v); }
    static void bind(sqlite3_stmt* s, int i, std::nullptr_t) { sqlite3_bind_null(s, i); }
    static void bind(sqlite3_stmt* s, int i, const std::string& v)
    {
        // SQLite makes its own copy, since many of the strings are temporaries that are gone after
        // run returns, while the binding stays on the statement.
        sqlite3_bind_text(s, i, v.c_str(), int(v.size()), SQLITE_TRANSIENT);
    }
    static void bind(sqlite3_stmt* s, int i, const char* v)
    {
        sqlite3_bind_text(s, i, v, -1, SQLITE_TRANSIENT);
    }

    [[noreturn]] void fail(const char* what)
    {
        throw std::runtime_error(std::string("generator: ") + what + ": " + sqlite3_errmsg(db_));
    }

    sqlite3* db_ = nullptr;
};

// Minutes since midnight as HH:MM, for values from 0 up: 485 gives 08:05, and 1440 wraps to 00:00.
std::string time_text(int minutes)
{
    const int hours = minutes / 60 % 24;
    const int rest = minutes % 60;
    return {char('0' + hours / 10), char('0' + hours % 10), ':', char('0' + rest / 10),
            char('0' + rest % 10)};
}

template <std::size_t N>
const char* pick(const char* const (&list)[N], std::mt19937& random)
{
    // Both bounds of the distribution are inclusive, hence N - 1.
    return list[std::uniform_int_distribution<std::size_t>(0, N - 1)(random)];
}

}  // namespace

void generate_project(const QString& database_path, const ProjectSize& size)
{
    QFile::remove(database_path);
    // A write-ahead log left by an earlier database of this name must not be met by the new file.
    // The database itself is removed because QFile::copy does not overwrite.
    QFile::remove(database_path + QStringLiteral("-wal"));
    QFile::remove(database_path + QStringLiteral("-shm"));
    if (!QFile::copy(QStringLiteral(WORKFORCE_TEMPLATE_DB), database_path))
        throw std::runtime_error("generator: cannot copy the template database");
    QFile::setPermissions(database_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    // An added, removed or moved draw changes all the random data after it.
    std::mt19937 random(1403);
    Database db(database_path);
    // The journal mode cannot change inside a transaction, so it comes before BEGIN. Without the
    // one transaction each insert would commit by itself; synchronous is off because a lost file
    // can be generated again.
    db.exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=OFF; BEGIN;");

    sqlite3_stmt* position =
        db.prepare("INSERT INTO job_positions (position_name, description) VALUES (?, ?)");
    const int named_positions = int(std::size(positions));
    for (int i = 0; i < size.positions; ++i) {
        std::string name = positions[i % named_positions];
        // Keeps names distinct once the list is used up: with 10 names, i = 10 repeats the first
        // one with " 2" added.
        if (i >= named_positions)
            name += " " + std::to_string(i / named_positions + 1);
        db.run(position, name, "");
    }

    sqlite3_stmt* person = db.prepare(
        "INSERT INTO personnel (personnel_code, first_name, last_name, national_code, job_title,"
        " phone, start_date, is_active, is_supervisor, job_position_id)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // Holds the active persons who are not supervisors; inactive persons enter neither list and so
    // get no attendance and no place in a group.
    std::vector<long long> active;
    std::vector<long long> supervisors;
    for (int i = 0; i < size.persons; ++i) {
        const bool is_active = i < size.active_persons;
        const bool is_supervisor = i % 10 == 0;
        // Takes the position ids to run from 1 in the order of insertion, as they do in a table
        // that starts empty.
        const int position_id = 1 + i % size.positions;
        const long long id =
            db.run(person, std::to_string(10000 + i), pick(first_names, random),
                   pick(last_names, random), std::to_string(4000000000LL + i * 7919LL),
                   positions[(position_id - 1) % named_positions],
                   "0912" + std::to_string(1000000 + i), "1402/01/" + std::to_string(1 + i % 28),
                   is_active ? 1 : 0, is_supervisor ? 1 : 0, position_id);
        if (is_active)
            (is_supervisor ? supervisors : active).push_back(id);
    }

    sqlite3_stmt* area =
        db.prepare("INSERT INTO work_areas (area_name, description, is_active) VALUES (?, ?, ?)");
    for (int i = 0; i < size.areas; ++i)
        db.run(area, "بلوک " + std::to_string(i + 1), "طبقات و محوطه", i % 15 == 14 ? 0 : 1);

    db.exec(
        "INSERT INTO work_settings (work_start, work_end, break_enabled, break_start, break_end,"
        " calculate_delay, calculate_early_leave)"
        " VALUES ('08:00', '16:00', 1, '12:00', '12:30', 1, 1)");

    sqlite3_stmt* attendance = db.prepare(
        "INSERT INTO attendance (personnel_id, attendance_date, status, check_in, check_out,"
        " check_in_method, check_out_method, delay_minutes, early_leave_minutes, work_minutes,"
        " overtime_minutes, note, leave_minutes) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    sqlite3_stmt* plan = db.prepare("INSERT INTO work_plans (plan_date) VALUES (?)");
    sqlite3_stmt* group = db.prepare(
        "INSERT INTO work_groups (work_plan_id, group_number, supervisor_id, work_description)"
        " VALUES (?, ?, ?, ?)");
    sqlite3_stmt* member =
        db.prepare("INSERT INTO work_group_members (work_group_id, personnel_id) VALUES (?, ?)");
    sqlite3_stmt* group_area =
        db.prepare("INSERT INTO work_group_areas (work_group_id, work_area_id) VALUES (?, ?)");
    sqlite3_stmt* report =
        db.prepare("INSERT INTO daily_work_reports (work_plan_id, report_date, general_description)"
                   " VALUES (?, ?, ?)");
    sqlite3_stmt* report_group = db.prepare(
        "INSERT INTO daily_work_report_groups (report_id, work_group_id, supervisor_name, members,"
        " areas, work_description, status, progress_percent, problems, description)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

    std::uniform_int_distribution<int> chance(0, 99);
    // Added to a shift of 480 to 960 minutes (08:00 to 16:00, as in work_settings), this gives
    // departures from 15:40 to 16:40. Arrivals are cut off at 08:00 below, so nobody comes early.
    std::uniform_int_distribution<int> jitter(-20, 40);
    std::vector<long long> present;
    for (QDate day = size.first_day; day <= size.last_day; day = day.addDays(1)) {
        if (day.dayOfWeek() == Qt::Friday)
            continue;
        const std::string date = day.toString(Qt::ISODate).toStdString();
        present.clear();
        for (const auto* list : {&supervisors, &active})
            for (long long id : *list) {
                // 92 in 100 present (one in ten of them with an hour of approved leave), then
                // absent, a day of leave and a mission without times, 4, 2 and 2 in 100.
                const int roll = chance(random);
                if (roll < 92) {
                    const int in = 480 + std::max(0, jitter(random));
                    const int out = 960 + jitter(random);
                    const int leave = roll < 9 ? 60 : 0;
                    const int delay = in - 480;
                    const int early = std::max(0, 960 - out);
                    // Leave is set against the delay first, and what remains against leaving
                    // early. In at 510 and out at 945 with 60 minutes of leave: 30 cover the
                    // delay, 15 of the other 30 the early departure, and both are stored as 0.
                    const int off_delay = std::min(leave, delay);
                    const int off_early = std::min(leave - off_delay, early);
                    // Two calls, because the type of the argument selects the bind overload at
                    // compile time: minutes here, NULL for a day without leave.
                    if (leave > 0)
                        db.run(attendance, id, date, "present", time_text(in), time_text(out),
                               "manual", "manual", delay - off_delay, early - off_early, out - in,
                               std::max(0, out - 960), "", leave);
                    else
                        db.run(attendance, id, date, "present", time_text(in), time_text(out),
                               "manual", "manual", delay, early, out - in, std::max(0, out - 960),
                               "", nullptr);
                    present.push_back(id);
                } else {
                    const char* status = roll < 96 ? "absent" : roll < 98 ? "leave" : "mission";
                    // A mission counts as a full shift of 480 minutes, absence and leave as none.
                    const int work = roll < 98 ? 0 : 480;
                    db.run(attendance, id, date, status, nullptr, nullptr, "manual", "manual", 0, 0,
                           work, 0, "", nullptr);
                }
            }

        const long long plan_id = db.run(plan, date);
        const long long report_id = db.run(report, plan_id, date, "پیشرفت مطابق برنامه");
        // Groups then take members from the shuffled list in turn, so nobody is in two groups of a
        // day until the list runs out; after that it starts again from the front.
        std::shuffle(present.begin(), present.end(), random);
        std::size_t next = 0;
        for (int g = 0; g < size.groups_per_day; ++g) {
            // Supervisors take turns whether or not they are present that day. At least one must
            // be active, or the remainder would divide by zero; person 0 is one whenever
            // active_persons is above 0.
            const long long supervisor = supervisors[std::size_t(g) % supervisors.size()];
            const long long group_id =
                db.run(group, plan_id, g + 1, supervisor, "اجرای عملیات بتن ریزی و قالب بندی");
            for (int m = 0; m < size.members_per_group && !present.empty(); ++m)
                db.run(member, group_id, present[next++ % present.size()]);
            // Consecutive areas, wrapping at the end: with 2 per group, group 0 gets ids 1 and 2,
            // group 1 gets 3 and 4. Inactive areas are not left out.
            for (int a = 0; a < size.areas_per_group; ++a)
                db.run(group_area, group_id, 1 + (g * size.areas_per_group + a) % size.areas);
            db.run(report_group, report_id, group_id, "سرپرست: گروه " + std::to_string(g + 1),
                   "اعضا: ...", "نواحی: ...", "شرح کار: بتن ریزی", pick(statuses, random),
                   chance(random), "", "");
        }
    }

    // sqlite3_close refuses to close a connection with unfinalized statements, so a statement
    // added above belongs in this list too.
    for (sqlite3_stmt* statement : {position, person, area, attendance, plan, group, member,
                                    group_area, report, report_group})
        sqlite3_finalize(statement);
    // The checkpoint has to follow COMMIT. It moves the log into the main file, which is the only
    // one that is renamed and copied afterwards.
    db.exec("COMMIT; PRAGMA wal_checkpoint(TRUNCATE);");
}

QString cached_project_database()
{
    const QString folder = QStringLiteral(WORKFORCE_BENCH_DATA);
    QDir().mkpath(folder);
    // Named after the generator's version, so that a changed generator makes a new file.
    const QString path = QDir(folder).filePath(QStringLiteral("project-v2.db"));
    // Only the file's existence is checked, so changed generator output is not picked up until the
    // name above changes.
    if (!QFileInfo::exists(path)) {
        // Generated under another name and renamed when complete, so an interrupted run does not
        // leave half a project to be taken for the finished one.
        const QString partial = path + QStringLiteral(".partial");
        generate_project(partial);
        QFile::rename(partial, path);
    }
    return path;
}
