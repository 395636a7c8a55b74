/*
 * Sets up a temporary program folder and gives tests direct SQL access to its data. The
 * constructor registers the folder through program_folder::set_folders and the destructor clears
 * that setting again. The SQL helpers pass through store::write and store::read, and
 * add_plan_group() is built from execute() and scalar().
 */
#include "support/program_folder.h"

#include "database/connection.h"
#include "database/database_error.h"
#include "database/store.h"
#include "program/program_folder.h"

#include <QDir>
#include <QFile>
#include <QTest>

TestProgramFolder::TestProgramFolder(Mode mode)
{
    if (!dir_.isValid())
        qFatal("cannot create a temporary program folder");
    if (mode == Mode::Packaged) {
        QDir(dir_.path()).mkdir(QStringLiteral("resources"));
        // The template goes into resources/ only; the file that database_path() names is not made
        // here.
        if (!QFile::copy(QStringLiteral(WORKFORCE_TEMPLATE_DB),
                         QDir(resource_folder()).filePath(QStringLiteral("attendance.db"))))
            qFatal("cannot copy the template database %s", WORKFORCE_TEMPLATE_DB);
        program_folder::set_folders(dir_.path(), resource_folder());
    } else {
        program_folder::set_folders(dir_.path(), QString());
    }
}

TestProgramFolder::~TestProgramFolder()
{
    // Clears the folders instead of restoring earlier ones, so two of these objects must not
    // overlap in time.
    program_folder::set_folders(QString(), QString());
}

QString TestProgramFolder::path() const
{
    return dir_.path();
}

QString TestProgramFolder::resource_folder() const
{
    return QDir(dir_.path()).filePath(QStringLiteral("resources"));
}

QString TestProgramFolder::database_path() const
{
    return QDir(dir_.path()).filePath(QStringLiteral("attendance.db"));
}

void TestProgramFolder::execute(const QString& sql, const QVariantList& values) const
{
    store::write([&](Connection& c) { c.exec(sql, values); });
}

Rows TestProgramFolder::query(const QString& sql, const QVariantList& values) const
{
    return store::read([&](Connection& c) { return c.select_all(sql, values); });
}

QVariant TestProgramFolder::scalar(const QString& sql, const QVariantList& values) const
{
    const OptionalRow row = store::read([&](Connection& c) { return c.select_one(sql, values); });
    // A null result means either that no row matched or that the first column held NULL.
    return row ? row->value(0) : QVariant();
}

qint64 TestProgramFolder::add_plan_group(const QString& date, int number,
                                         const QVariant& supervisor, const QVariant& description,
                                         const QList<int>& members, const QList<int>& areas) const
{
    // A second group for the same date reuses the plan that is already there.
    execute("INSERT OR IGNORE INTO work_plans (plan_date) VALUES (?)", {date});
    // The SELECT looks up the plan's id by its date, which is why the date is bound last, after
    // the three values for the group.
    execute("INSERT INTO work_groups (work_plan_id, group_number, supervisor_id,"
            " work_description) SELECT id, ?, ?, ? FROM work_plans WHERE plan_date = ?",
            {number, supervisor, description, date});
    // The group was committed by the call before, so its id is read back as the highest one; this
    // relies on nothing else adding groups meanwhile.
    const qint64 group = scalar("SELECT max(id) FROM work_groups").toLongLong();
    // Each member and area is a commit of its own, so a failure part way leaves the group and the
    // earlier rows in place.
    for (const int person : members)
        execute("INSERT INTO work_group_members (work_group_id, personnel_id) VALUES (?, ?)",
                {group, person});
    for (const int area : areas)
        execute("INSERT INTO work_group_areas (work_group_id, work_area_id) VALUES (?, ?)",
                {group, area});
    return group;
}

QString database_failure(const std::function<void()>& call)
{
    // Exceptions of other types pass through to the test.
    try {
        call();
    } catch (const DatabaseError& error) {
        return error.text();
    }
    return QStringLiteral("(no failure)");
}
