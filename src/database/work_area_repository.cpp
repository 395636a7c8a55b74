/*
 * Keeps the rows of work_areas, with one store transaction for each call. The readers share one
 * column list and build their WorkArea records from the fetched rows after the store call has
 * returned, when the connection is already closed. The updates and the delete pick their row by
 * id, and an id that matches none changes nothing.
 */
#include "database/work_area_repository.h"

#include "database/store.h"
#include "database/stored_flag.h"

namespace work_area_repository {

namespace {

const QString kColumns =
    QStringLiteral("SELECT id, area_name, description, is_active FROM work_areas");

// Touches no other column, so switching an area off and on again keeps its name and description.
void set_active(qint64 area_id, int is_active)
{
    store::write([&](Connection& c) {
        c.exec(QStringLiteral("UPDATE work_areas SET is_active = ? WHERE id = ?"),
               {is_active, area_id});
    });
}

WorkArea area_of(const Row& row)
{
    WorkArea area;
    area.id = row.integer("id");
    area.area_name = row.text("area_name");
    // A null description leaves the field as a new WorkArea has it.
    if (!row.is_null("description"))
        area.description = row.text("description");
    // A stored 2 or a null reads as inactive, in agreement with the condition is_active = 1 of the
    // active list.
    area.is_active = stored_flag::is_one(row.value("is_active"));
    return area;
}

QList<WorkArea> areas_of(const Rows& rows)
{
    QList<WorkArea> areas;
    areas.reserve(rows.size());
    for (const Row& row : rows)
        areas.append(area_of(row));
    return areas;
}

}  // namespace

void add_work_area(const QString& area_name, const QString& description)
{
    store::write([&](Connection& c) {
        c.insert(QStringLiteral("INSERT INTO work_areas (area_name, description) VALUES (?, ?)"),
                 {area_name, description});
    });
}

QList<WorkArea> get_active_work_areas()
{
    return areas_of(store::read([](Connection& c) {
        return c.select_all(kColumns + QStringLiteral(" WHERE is_active = 1 ORDER BY area_name"));
    }));
}

QList<WorkArea> get_all_work_areas()
{
    return areas_of(store::read([](Connection& c) {
        return c.select_all(kColumns + QStringLiteral(" ORDER BY area_name"));
    }));
}

std::optional<WorkArea> get_work_area_by_id(qint64 area_id)
{
    const OptionalRow row = store::read([&](Connection& c) {
        return c.select_one(kColumns + QStringLiteral(" WHERE id = ?"), {area_id});
    });
    if (!row)
        return std::nullopt;
    return area_of(*row);
}

// Overwrites all three columns. A caller that changes only the name must hand back the stored
// description and is_active as well.
void update_work_area(qint64 area_id, const QString& area_name, const QString& description,
                      bool is_active)
{
    store::write([&](Connection& c) {
        c.exec(QStringLiteral("UPDATE work_areas SET area_name = ?, description = ?, is_active = ? "
                              "WHERE id = ?"),
               {area_name, description, is_active ? 1 : 0, area_id});
    });
}

void delete_work_area(qint64 area_id)
{
    // The statement names work_areas only; it does not touch the work_group_areas rows that link
    // the area to plans.
    store::write([&](Connection& c) {
        c.exec(QStringLiteral("DELETE FROM work_areas WHERE id = ?"), {area_id});
    });
}

void deactivate_work_area(qint64 area_id)
{
    set_active(area_id, 0);
}

void activate_work_area(qint64 area_id)
{
    set_active(area_id, 1);
}

}  // namespace work_area_repository
