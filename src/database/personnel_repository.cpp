#include "database/personnel_repository.h"

#include "database/store.h"

namespace personnel_repository {

namespace {

QVariant flag(bool value)
{
    return value ? 1 : 0;
}

QVariant optional_id(std::optional<qint64> id)
{
    return id ? QVariant(*id) : QVariant();
}

// A device number as stored: trimmed, or null when nothing is left, so that persons without a
// number never collide in its unique index.
QVariant device_number_value(const QString& text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? QVariant() : QVariant(trimmed);
}

}  // namespace

void add_personnel(const QString& personnel_code, const QString& first_name,
                   const QString& last_name, const QString& national_code, const QString& job_title,
                   const QString& phone, const QString& start_date, bool is_supervisor,
                   std::optional<qint64> job_position_id, bool is_active,
                   const QString& device_number)
{
    store::write([&](Connection& c) {
        c.exec(QStringLiteral("INSERT INTO personnel (personnel_code, first_name, last_name,"
                              " national_code, job_title, phone, start_date, is_supervisor,"
                              " job_position_id, is_active, device_number)"
                              " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {personnel_code, first_name, last_name, national_code, job_title, phone, start_date,
                flag(is_supervisor), optional_id(job_position_id), flag(is_active),
                device_number_value(device_number)});
    });
}

Rows get_all_personnel()
{
    return store::read([](Connection& c) {
        return c.select_all(QStringLiteral(
            "SELECT p.id AS id, p.personnel_code AS personnel_code, p.first_name AS first_name,"
            " p.last_name AS last_name, p.national_code AS national_code,"
            " j.position_name AS position_name, p.phone AS phone, p.start_date AS start_date,"
            " p.is_supervisor AS is_supervisor, p.is_active AS is_active,"
            " p.job_position_id AS job_position_id, p.device_number AS device_number"
            " FROM personnel p LEFT JOIN job_positions j ON j.id = p.job_position_id"
            " ORDER BY p.last_name, p.first_name"));
    });
}

OptionalRow get_personnel_by_id(qint64 personnel_id)
{
    return store::read([&](Connection& c) {
        return c.select_one(QStringLiteral("SELECT id, personnel_code, first_name, last_name,"
                                           " national_code, job_title, phone, start_date,"
                                           " is_supervisor, is_active, job_position_id,"
                                           " device_number FROM personnel WHERE id = ?"),
                            {personnel_id});
    });
}

void update_personnel(qint64 personnel_id, const QString& personnel_code, const QString& first_name,
                      const QString& last_name, const QString& national_code,
                      const QString& job_title, const QString& phone, const QString& start_date,
                      bool is_supervisor, std::optional<qint64> job_position_id, bool is_active,
                      std::optional<QString> device_number)
{
    QString sql = QStringLiteral("UPDATE personnel SET personnel_code = ?, first_name = ?,"
                                 " last_name = ?, national_code = ?, job_title = ?, phone = ?,"
                                 " start_date = ?, is_supervisor = ?, job_position_id = ?,"
                                 " is_active = ?");
    QVariantList values{personnel_code, first_name,          last_name,
                        national_code,  job_title,           phone,
                        start_date,     flag(is_supervisor), optional_id(job_position_id),
                        flag(is_active)};
    if (device_number) {
        sql += QStringLiteral(", device_number = ?");
        values.append(device_number_value(*device_number));
    }
    sql += QStringLiteral(" WHERE id = ?");
    values.append(personnel_id);
    store::write([&](Connection& c) { c.exec(sql, values); });
}

void delete_personnel(qint64 personnel_id)
{
    store::write([&](Connection& c) {
        c.exec(QStringLiteral("DELETE FROM personnel WHERE id = ?"), {personnel_id});
    });
}

}  // namespace personnel_repository
