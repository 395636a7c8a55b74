/*
 * Each function here runs one statement on the personnel table through store::read or store::write
 * and converts between Person and the stored columns. Writers bind their values by position, with
 * small helpers turning flags, the optional position and the device number into what the table
 * holds. Readers fetch their rows first and build the Person objects after the store call returns,
 * sharing one mapping for the columns both select. The two readers fill different fields, which
 * matters when a person that was read is later written back.
 */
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
    // An invalid QVariant is bound as null, so having no position stays distinct from any id, 0
    // included.
    return id ? QVariant(*id) : QVariant();
}

// A device number as stored: trimmed, or null when nothing is left, so that persons without a
// number never collide in its unique index.
QVariant device_number_value(const std::optional<QString>& text)
{
    // No number is treated as an empty one, so both end as null; " 0012 " becomes "0012", its
    // zeros kept because it stays text.
    const QString trimmed = text.value_or(QString()).trimmed();
    return trimmed.isEmpty() ? QVariant() : QVariant(trimmed);
}

// The columns both readers select; the list adds position_name, the single person job_title.
Person person_of(const Row& row)
{
    // Columns are found by name, and a name missing from the select reads as empty text or 0
    // without an error, so both queries must keep these names.
    Person person;
    person.id = row.integer("id");
    person.personnel_code = row.text("personnel_code");
    person.first_name = row.text("first_name");
    person.last_name = row.text("last_name");
    person.national_code = row.text("national_code");
    person.phone = row.text("phone");
    person.start_date = row.text("start_date");
    person.supervisor_flag = row.integer("is_supervisor");
    person.active_flag = row.integer("is_active");
    // Row::integer gives 0 for null, so without this test a person without a position would seem
    // to have position 0.
    if (!row.is_null("job_position_id"))
        person.job_position_id = row.integer("job_position_id");
    person.device_number = row.optional_text("device_number");
    return person;
}

}  // namespace

void add_personnel(const Person& person)
{
    store::write([&](Connection& c) {
        // The values follow the column list one by one; a column added to one must be added at the
        // same place in the other, and to the placeholders.
        c.exec(QStringLiteral("INSERT INTO personnel (personnel_code, first_name, last_name,"
                              " national_code, job_title, phone, start_date, is_supervisor,"
                              " job_position_id, is_active, device_number)"
                              " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {person.personnel_code, person.first_name, person.last_name, person.national_code,
                person.job_title, person.phone, person.start_date, flag(person.is_supervisor()),
                optional_id(person.job_position_id), flag(person.is_marked_active()),
                device_number_value(person.device_number)});
    });
}

QList<Person> get_all_personnel()
{
    const Rows rows = store::read([](Connection& c) {
        // The LEFT JOIN keeps persons whose position is unset or no longer exists; their
        // position_name is null and becomes nothing. The aliases give the plain names by which the
        // row is read.
        return c.select_all(QStringLiteral(
            "SELECT p.id AS id, p.personnel_code AS personnel_code, p.first_name AS first_name,"
            " p.last_name AS last_name, p.national_code AS national_code,"
            " j.position_name AS position_name, p.phone AS phone, p.start_date AS start_date,"
            " p.is_supervisor AS is_supervisor, p.is_active AS is_active,"
            " p.job_position_id AS job_position_id, p.device_number AS device_number"
            " FROM personnel p LEFT JOIN job_positions j ON j.id = p.job_position_id"
            " ORDER BY p.last_name, p.first_name"));
    });
    QList<Person> persons;
    persons.reserve(rows.size());
    for (const Row& row : rows) {
        Person person = person_of(row);
        person.position_name = row.optional_text("position_name");
        persons.append(std::move(person));
    }
    return persons;
}

std::optional<Person> get_personnel_by_id(qint64 personnel_id)
{
    const OptionalRow row = store::read([&](Connection& c) {
        return c.select_one(QStringLiteral("SELECT id, personnel_code, first_name, last_name,"
                                           " national_code, job_title, phone, start_date,"
                                           " is_supervisor, is_active, job_position_id,"
                                           " device_number FROM personnel WHERE id = ?"),
                            {personnel_id});
    });
    if (!row)
        return std::nullopt;
    Person person = person_of(*row);
    person.job_title = row->text("job_title");
    return person;
}

// Every column but the device number is overwritten from the person, job_title included, so a
// person taken from get_all_personnel, which leaves job_title unfilled, must have it set first. An
// id that matches no row changes nothing and raises no error.
void update_personnel(const Person& person, DeviceNumber device_number)
{
    QString sql = QStringLiteral("UPDATE personnel SET personnel_code = ?, first_name = ?,"
                                 " last_name = ?, national_code = ?, job_title = ?, phone = ?,"
                                 " start_date = ?, is_supervisor = ?, job_position_id = ?,"
                                 " is_active = ?");
    QVariantList values{person.personnel_code,
                        person.first_name,
                        person.last_name,
                        person.national_code,
                        person.job_title,
                        person.phone,
                        person.start_date,
                        flag(person.is_supervisor()),
                        optional_id(person.job_position_id),
                        flag(person.is_marked_active())};
    // The column and its value are appended together, before the WHERE clause, to keep
    // placeholders and values aligned: 11 values with Keep, 12 with Write, the id last in both.
    if (device_number == DeviceNumber::Write) {
        sql += QStringLiteral(", device_number = ?");
        values.append(device_number_value(person.device_number));
    }
    sql += QStringLiteral(" WHERE id = ?");
    values.append(person.id);
    store::write([&](Connection& c) { c.exec(sql, values); });
}

void delete_personnel(qint64 personnel_id)
{
    // An id that matches no row deletes nothing and raises no error.
    store::write([&](Connection& c) {
        c.exec(QStringLiteral("DELETE FROM personnel WHERE id = ?"), {personnel_id});
    });
}

}  // namespace personnel_repository
