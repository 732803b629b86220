#include "platform/storage/key_value_store.h"

#include <sqlite3.h>

#include "engine/log.h"

namespace platform {
namespace {

Error sqlite_error(sqlite3* db, const std::string& what) {
    return Error{what + ": " + (db ? sqlite3_errmsg(db) : "out of memory")};
}

// A prepared statement that finalises itself.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return stmt_; }
    explicit operator bool() const { return stmt_ != nullptr; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

Status exec(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) return sqlite_error(db, sql);
    return {};
}

}  // namespace

Result<std::unique_ptr<KeyValueStore>> KeyValueStore::open(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) {
        Error error = sqlite_error(db, "cannot open " + file.string());
        sqlite3_close(db);
        return error;
    }
    std::unique_ptr<KeyValueStore> store(new KeyValueStore(db));
    sqlite3_busy_timeout(db, 2000);
    // WAL with full sync: a save that returned survives a killed process and a power cut alike.
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL",
                            "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)"}) {
        if (Status status = exec(db, sql); !status) return status.error();
    }
    if (Status status = store->load(); !status) return status.error();
    return store;
}

KeyValueStore::~KeyValueStore() {
    if (has_unsaved_changes()) {
        if (Status status = save(); !status) engine::Log::error("key-value store: " + status.error().message);
    }
    sqlite3_close(db_);
}

Status KeyValueStore::load() {
    Statement select(db_, "SELECT key, type, value FROM kv");
    if (!select) return sqlite_error(db_, "cannot read the store");
    int rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        auto text = [&](int column) {
            const unsigned char* chars = sqlite3_column_text(select.get(), column);
            return std::string(chars ? reinterpret_cast<const char*>(chars) : "",
                               static_cast<std::size_t>(sqlite3_column_bytes(select.get(), column)));
        };
        std::string key = text(0);
        std::string type = text(1);
        if (type == "int") {
            values_[key] = static_cast<std::int32_t>(sqlite3_column_int64(select.get(), 2));
        } else if (type == "float") {
            values_[key] = static_cast<float>(sqlite3_column_double(select.get(), 2));
        } else if (type == "string") {
            values_[key] = text(2);
        } else {
            engine::Log::warning("key-value store: skipping key of unknown type " + type);
        }
    }
    if (rc != SQLITE_DONE) return sqlite_error(db_, "cannot read the store");
    return {};
}

bool KeyValueStore::has_key(std::string_view key) const { return values_.find(key) != values_.end(); }

void KeyValueStore::delete_key(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_.emplace(key);
}

void KeyValueStore::delete_all() {
    values_.clear();
    dirty_.clear();
    cleared_ = true;
}

void KeyValueStore::set(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
    dirty_.emplace(key);
}

void KeyValueStore::set_int(std::string_view key, std::int32_t value) { set(key, value); }
void KeyValueStore::set_float(std::string_view key, float value) { set(key, value); }
void KeyValueStore::set_string(std::string_view key, std::string_view value) { set(key, std::string(value)); }

std::int32_t KeyValueStore::get_int(std::string_view key, std::int32_t fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const auto* value = std::get_if<std::int32_t>(&it->second);
    return value ? *value : fallback;
}

float KeyValueStore::get_float(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const auto* value = std::get_if<float>(&it->second);
    return value ? *value : fallback;
}

std::string KeyValueStore::get_string(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(fallback);
    const auto* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(fallback);
}

Status KeyValueStore::save() {
    if (!has_unsaved_changes()) return {};
    if (Status status = exec(db_, "BEGIN IMMEDIATE"); !status) return status;
    auto fail = [&](const std::string& what) {
        Error error = sqlite_error(db_, what);
        exec(db_, "ROLLBACK");
        return error;
    };
    if (cleared_ && !exec(db_, "DELETE FROM kv")) return fail("cannot clear the store");
    {
        Statement upsert(db_, "INSERT OR REPLACE INTO kv(key, type, value) VALUES(?1, ?2, ?3)");
        Statement remove(db_, "DELETE FROM kv WHERE key = ?1");
        if (!upsert || !remove) return fail("cannot prepare the save");
        for (const std::string& key : dirty_) {
            auto it = values_.find(key);
            sqlite3_stmt* stmt = it == values_.end() ? remove.get() : upsert.get();
            sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (it != values_.end()) {
                const Value& value = it->second;
                if (const auto* i = std::get_if<std::int32_t>(&value)) {
                    sqlite3_bind_text(stmt, 2, "int", 3, SQLITE_STATIC);
                    sqlite3_bind_int64(stmt, 3, *i);
                } else if (const auto* f = std::get_if<float>(&value)) {
                    sqlite3_bind_text(stmt, 2, "float", 5, SQLITE_STATIC);
                    sqlite3_bind_double(stmt, 3, *f);
                } else {
                    const auto& s = std::get<std::string>(value);
                    sqlite3_bind_text(stmt, 2, "string", 6, SQLITE_STATIC);
                    sqlite3_bind_text(stmt, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
                }
            }
            int rc = sqlite3_step(stmt);
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
            if (rc != SQLITE_DONE) return fail("cannot save key " + key);
        }
    }
    if (Status status = exec(db_, "COMMIT"); !status) {
        exec(db_, "ROLLBACK");
        return status;
    }
    dirty_.clear();
    cleared_ = false;
    return {};
}

}  // namespace platform
