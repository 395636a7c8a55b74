#include "database/work_area_repository.h"

#include "database/store.h"

namespace work_area_repository {

namespace {

const QString kColumns =
    QStringLiteral("SELECT id, area_name, description, is_active FROM work_areas");

void set_active(qint64 area_id, int is_active)
{
    store::write([&](Connection& c) {
        c.exec(QStringLiteral("UPDATE work_areas SET is_active = ? WHERE id = ?"),
               {is_active, area_id});
    });
}

}  // namespace

void add_work_area(const QString& area_name, const QString& description)
{
    store::write([&](Connection& c) {
        c.insert(QStringLiteral("INSERT INTO work_areas (area_name, description) VALUES (?, ?)"),
                 {area_name, description});
    });
}

Rows get_active_work_areas()
{
    return store::read([](Connection& c) {
        return c.select_all(kColumns + QStringLiteral(" WHERE is_active = 1 ORDER BY area_name"));
    });
}

Rows get_all_work_areas()
{
    return store::read([](Connection& c) {
        return c.select_all(kColumns + QStringLiteral(" ORDER BY area_name"));
    });
}

OptionalRow get_work_area_by_id(qint64 area_id)
{
    return store::read([&](Connection& c) {
        return c.select_one(kColumns + QStringLiteral(" WHERE id = ?"), {area_id});
    });
}

void update_work_area(qint64 area_id, const QString& area_name, const QString& description,
                      int is_active)
{
    store::write([&](Connection& c) {
        c.exec(QStringLiteral("UPDATE work_areas SET area_name = ?, description = ?, is_active = ? "
                              "WHERE id = ?"),
               {area_name, description, is_active, area_id});
    });
}

void delete_work_area(qint64 area_id)
{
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
