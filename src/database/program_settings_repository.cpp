/*
 * Reads and writes single rows of program_settings by key, each call a store operation of its own.
 */
#include "database/program_settings_repository.h"

#include "database/store.h"

namespace program_settings_repository {

std::optional<QString> get_setting(const QString& key)
{
    const OptionalRow row = store::read([&](Connection& c) {
        return c.select_one(QStringLiteral("SELECT value FROM program_settings WHERE key = ?"),
                            {key});
    });
    if (!row)
        return std::nullopt;
    // A stored empty text comes back as a present value, distinct from a missing key.
    return row->text("value");
}

void set_setting(const QString& key, const QString& value)
{
    store::write([&](Connection& c) {
        // REPLACE relies on key being the primary key.
        c.exec(QStringLiteral("INSERT OR REPLACE INTO program_settings (key, value) VALUES (?, ?)"),
               {key, value});
    });
}

}  // namespace program_settings_repository
