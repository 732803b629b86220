/*
 * Keeps the whole kv table in memory and writes changes back to SQLite in one transaction. open()
 * has open_file() check the file and load its rows into values_, which then answers all reads.
 * Setters and delete_key() change values_ and note the key in dirty_, while delete_all() empties
 * both and raises cleared_. save() turns those two marks into SQL and drops them only after the
 * commit, so a failed save can be tried again.
 */
#include "platform/storage/key_value_store.h"

#include <sqlite3.h>

#include "engine/log.h"

namespace platform {
namespace {

// SQLite leaves the handle null when it cannot allocate a connection. The message belongs to the
// latest call on db, so it must be read before a rollback or close replaces it.
Error sqlite_error(sqlite3* db, const std::string& what) {
    return Error{what + ": " + (db ? sqlite3_errmsg(db) : "out of memory")};
}

// A prepared statement that finalises itself.
class Statement {
public:
    // A failed prepare leaves stmt_ null, which callers test through operator bool; finalising
    // null does nothing.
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

namespace {

// Codes that mean the file itself is damaged, rather than out of reach (permissions, a full disk).
bool is_damage(int code) {
    // Extended result codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and
    // 267 & 0xff is 11, SQLITE_CORRUPT.
    code &= 0xff;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

// Every page, row and index entry of the store must agree: a damaged one would fail a later save,
// or lose it (a key missing from the index is written twice and read back as the old value).
Status check_integrity(sqlite3* db, bool& damaged) {
    Statement check(db, "PRAGMA integrity_check");
    if (!check) {
        damaged = is_damage(sqlite3_errcode(db));
        return sqlite_error(db, "cannot check the store");
    }
    std::string verdict;
    int rc;
    // A sound store gives the single row "ok", otherwise the rows list problems. The first is kept
    // for the message, and stepping goes on to the end so that a read error on the way is noticed.
    while ((rc = sqlite3_step(check.get())) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(check.get(), 0);
        if (verdict.empty() && text) verdict = reinterpret_cast<const char*>(text);
    }
    if (rc != SQLITE_DONE) {
        damaged = is_damage(sqlite3_errcode(db));
        return sqlite_error(db, "cannot check the store");
    }
    if (verdict != "ok") {
        damaged = true;
        // The search for a line break starts at index 60, so a long verdict is cut at the first
        // break from there on; with none, find gives npos and the whole text stays.
        return Error{"the store is damaged: " + verdict.substr(0, verdict.find('\n', 60))};
    }
    return {};
}

// A free name beside the file for keeping a damaged store: prefs.db.damaged-1, -2, ...
std::filesystem::path aside_name(const std::filesystem::path& file) {
    for (int n = 1;; ++n) {
        std::filesystem::path candidate = file.string() + ".damaged-" + std::to_string(n);
        std::error_code error;
        if (!std::filesystem::exists(candidate, error) && !error) return candidate;
    }
}

}  // namespace

Result<std::unique_ptr<KeyValueStore>> KeyValueStore::open_file(const std::filesystem::path& file, bool& damaged) {
    damaged = false;
    sqlite3* db = nullptr;
    // NOMUTEX leaves out SQLite's lock on the connection, so a store must not be used by two
    // threads at once.
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) {
        // A failed open can still hand back a handle: its message is copied first, then the handle
        // is closed, since no store owns it yet.
        Error error = sqlite_error(db, "cannot open " + file.string());
        damaged = is_damage(rc);
        sqlite3_close(db);
        return error;
    }
    // From here the store owns db, and each early return closes it through the destructor. Nothing
    // is dirty yet, so that destructor writes nothing to a file that failed its check.
    std::unique_ptr<KeyValueStore> store(new KeyValueStore(db));
    // Wait up to 2000 ms for another connection's lock before a call fails as busy.
    sqlite3_busy_timeout(db, 2000);
    // Checked before anything writes to it, so a damaged file is kept exactly as it was found.
    if (Status status = check_integrity(db, damaged); !status) return status.error();
    // WAL with full sync: a save that returned survives a killed process and a power cut alike.
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL",
                            "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)"}) {
        if (Status status = exec(db, sql); !status) {
            damaged = is_damage(sqlite3_errcode(db));
            return status.error();
        }
    }
    if (Status status = store->load(); !status) {
        damaged = is_damage(sqlite3_errcode(db));
        return status.error();
    }
    return store;
}

Result<std::unique_ptr<KeyValueStore>> KeyValueStore::open(const std::filesystem::path& file) {
    bool damaged = false;
    auto opened = open_file(file, damaged);
    // Errors such as missing permissions go back to the caller with the file left in place; only
    // damage leads to a new store.
    if (opened || !damaged) return opened;
    // A damaged store would stop every start for good: it is kept aside, whole, for a look later,
    // and a new one takes its place.
    std::filesystem::path aside = aside_name(file);
    std::error_code error;
    // The failed open_file() has already closed its connection, so no handle of this store is open
    // on the file being renamed.
    std::filesystem::rename(file, aside, error);
    if (error) return Error{opened.error().message + "; cannot move it aside: " + error.message()};
    // The write-ahead files go along under the new name, such as prefs.db.damaged-1-wal, where
    // SQLite looks for them. Left behind, they would lie beside the new database as if they were
    // its own.
    for (const char* companion : {"-wal", "-shm"}) {
        std::filesystem::path from = file.string() + companion;
        if (std::filesystem::exists(from, error)) std::filesystem::rename(from, aside.string() + companion, error);
    }
    engine::Log::warning("key-value store: " + file.filename().string() + " is damaged (" + opened.error().message +
                         "); kept as " + aside.filename().string() + ", a new store starts");
    // Tried once: if the new store fails as well, its error is returned and nothing more is moved.
    auto fresh = open_file(file, damaged);
    if (fresh) (*fresh)->set_aside_ = aside;
    return fresh;
}

KeyValueStore::~KeyValueStore() {
    // A destructor cannot return a Status, so a failed last save is only logged and its changes
    // are lost. Callers that need to know must call save() themselves.
    if (has_unsaved_changes()) {
        if (Status status = save(); !status) engine::Log::error("key-value store: " + status.error().message);
    }
    sqlite3_close(db_);
}

// Fills values_ directly instead of through set(), so loaded keys are not marked dirty and an
// unchanged store has nothing to save.
Status KeyValueStore::load() {
    Statement select(db_, "SELECT key, type, value FROM kv");
    if (!select) return sqlite_error(db_, "cannot read the store");
    int rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        auto text = [&](int column) {
            const unsigned char* chars = sqlite3_column_text(select.get(), column);
            // The length comes from SQLite, so text with a zero byte inside is read whole; a NULL
            // column gives an empty string. The byte count is asked for after the text call, which
            // may convert the value.
            return std::string(chars ? reinterpret_cast<const char*>(chars) : "",
                               static_cast<std::size_t>(sqlite3_column_bytes(select.get(), column)));
        };
        std::string key = text(0);
        std::string type = text(1);
        if (type == "int") {
            // A number past 32 bits was not written by this store: cutting it down would wrap it.
            std::int64_t value = sqlite3_column_int64(select.get(), 2);
            if (value < INT32_MIN || value > INT32_MAX) {
                engine::Log::warning("key-value store: skipping key " + key + ", its number does not fit 32 bits");
                continue;
            }
            values_[key] = static_cast<std::int32_t>(value);
        } else if (type == "float") {
            values_[key] = static_cast<float>(sqlite3_column_double(select.get(), 2));
        } else if (type == "string") {
            values_[key] = text(2);
        } else {
            // A skipped row is absent for readers but stays in the table until its key is set
            // again or everything is deleted.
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
    // The key is gone from values_ but listed in dirty_, which is how save() knows to delete its
    // row. A key set and deleted between two saves just causes a DELETE that matches nothing.
    dirty_.emplace(key);
}

void KeyValueStore::delete_all() {
    values_.clear();
    // Earlier changes no longer matter once the table is emptied. Keys set after this call enter
    // dirty_ again and are written after the DELETE in save().
    dirty_.clear();
    cleared_ = true;
}

// Replaces value and type together, and marks the key dirty even when the value is the same.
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
    // No conversion between types: a 5 stored with set_int() is not 5.0 for get_float(), which
    // returns its fallback.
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
    // IMMEDIATE takes the write lock now, so a competing writer is met here, before any row has
    // changed.
    if (Status status = exec(db_, "BEGIN IMMEDIATE"); !status) return status;
    // The error text is built before the rollback, which would overwrite SQLite's message.
    auto fail = [&](const std::string& what) {
        Error error = sqlite_error(db_, what);
        exec(db_, "ROLLBACK");
        return error;
    };
    if (cleared_ && !exec(db_, "DELETE FROM kv")) return fail("cannot clear the store");
    {
        // The block finalises both statements before COMMIT runs.
        Statement upsert(db_, "INSERT OR REPLACE INTO kv(key, type, value) VALUES(?1, ?2, ?3)");
        Statement remove(db_, "DELETE FROM kv WHERE key = ?1");
        if (!upsert || !remove) return fail("cannot prepare the save");
        for (const std::string& key : dirty_) {
            auto it = values_.find(key);
            // With "a" set and "b" deleted, dirty_ holds both: "a" is found in values_ and
            // upserted, "b" is not and its row is removed.
            sqlite3_stmt* stmt = it == values_.end() ? remove.get() : upsert.get();
            // SQLITE_STATIC means SQLite does not copy the bytes. They stay valid because dirty_
            // and values_ are untouched until the step is done and the bindings are cleared.
            sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (it != values_.end()) {
                const Value& value = it->second;
                if (const auto* i = std::get_if<std::int32_t>(&value)) {
                    sqlite3_bind_text(stmt, 2, "int", 3, SQLITE_STATIC);
                    sqlite3_bind_int64(stmt, 3, *i);
                } else if (const auto* f = std::get_if<float>(&value)) {
                    sqlite3_bind_text(stmt, 2, "float", 5, SQLITE_STATIC);
                    // Each float is exact as a double, so the cast back in load() returns the same
                    // number.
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
        // A failed COMMIT can leave the transaction open, and the next save() could not begin
        // another inside it.
        exec(db_, "ROLLBACK");
        return status;
    }
    dirty_.clear();
    cleared_ = false;
    return {};
}

}  // namespace platform
