/*
 * Keeps the list of job positions, each function being one statement in its own store read or
 * write. Names are not checked here beforehand; a duplicate is left to the table's constraint.
 */
#include "database/job_position_repository.h"

#include "database/store.h"
#include "database/stored_flag.h"

namespace job_position_repository {

void add_job_position(const QString& position_name, const QString& description)
{
    store::write([&](Connection& c) {
        c.exec(QStringLiteral("INSERT INTO job_positions (position_name, description)"
                              " VALUES (?, ?)"),
               {position_name, description});
    });
}

QList<JobPosition> get_all_job_positions()
{
    const Rows rows = store::read([](Connection& c) {
        return c.select_all(QStringLiteral("SELECT id, position_name, description, is_active"
                                           " FROM job_positions ORDER BY position_name"));
    });
    // The rows are already complete when the read ends, so the records are built outside it.
    QList<JobPosition> positions;
    for (const Row& row : rows) {
        positions.append({row.integer("id"), row.text("position_name"), row.text("description"),
                          stored_flag::is_one(row.value("is_active"))});
    }
    return positions;
}

void update_job_position(qint64 position_id, const QString& position_name,
                         const QString& description)
{
    // An unknown id matches no row, and the call still succeeds.
    store::write([&](Connection& c) {
        c.exec(QStringLiteral("UPDATE job_positions SET position_name = ?, description = ?"
                              " WHERE id = ?"),
               {position_name, description, position_id});
    });
}

void delete_job_position(qint64 position_id)
{
    // People are not touched; reports that left join job_positions then show them with a null
    // position name.
    store::write([&](Connection& c) {
        c.exec(QStringLiteral("DELETE FROM job_positions WHERE id = ?"), {position_id});
    });
}

}  // namespace job_position_repository
