#pragma once

#include <QString>

#include <optional>

// Small choices the windows remember between runs (a folder last used, a column last chosen),
// each a text under a key of its own. A key names its window and the choice; the store gives
// keys no meaning.
namespace program_settings_repository {

// The value stored under the key, or nothing when none is.
std::optional<QString> get_setting(const QString& key);

// Stores the value under the key in one transaction, in place of any value it had.
void set_setting(const QString& key, const QString& value);

}  // namespace program_settings_repository
