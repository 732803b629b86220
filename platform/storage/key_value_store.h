#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "platform/common/result.h"

struct sqlite3;

namespace platform {

// The persistent key-value store: an SQLite database (WAL) with one table
// kv(key TEXT PRIMARY KEY, type TEXT NOT NULL, value), type 'int', 'float' or 'string'.
// Sets and deletes are seen by reads at once but reach the disk only at save(), which commits all of
// them as one transaction; a process killed at any moment leaves the store as of the last save.
// The destructor saves what is pending, as an orderly quit does.
class KeyValueStore {
public:
    using Value = std::variant<std::int32_t, float, std::string>;

    // A file that is not a database, or one whose integrity check fails, is kept aside under a new
    // name (prefs.db.damaged-1, ...) and a new, empty store starts in its place; set_aside() says where.
    static Result<std::unique_ptr<KeyValueStore>> open(const std::filesystem::path& file);
    const std::optional<std::filesystem::path>& set_aside() const { return set_aside_; }
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    bool has_key(std::string_view key) const;
    void delete_key(std::string_view key);
    void delete_all();

    void set_int(std::string_view key, std::int32_t value);
    void set_float(std::string_view key, float value);
    void set_string(std::string_view key, std::string_view value);

    // A missing key, or one stored with another type, gives the fallback.
    std::int32_t get_int(std::string_view key, std::int32_t fallback = 0) const;
    float get_float(std::string_view key, float fallback = 0.0f) const;
    std::string get_string(std::string_view key, std::string_view fallback = "") const;

    Status save();
    bool has_unsaved_changes() const { return cleared_ || !dirty_.empty(); }

private:
    explicit KeyValueStore(sqlite3* db) : db_(db) {}
    static Result<std::unique_ptr<KeyValueStore>> open_file(const std::filesystem::path& file, bool& damaged);
    Status load();
    void set(std::string_view key, Value value);

    sqlite3* db_;
    std::map<std::string, Value, std::less<>> values_;
    std::set<std::string, std::less<>> dirty_;
    bool cleared_ = false;
    std::optional<std::filesystem::path> set_aside_;
};

}  // namespace platform
