#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quabon::server {

// The server's SQLite helpers: a prepared statement with bound parameters, finalised on every way
// out, and opening a file in WAL mode. Failures throw std::runtime_error.
class Sql {
public:
    Sql(sqlite3* db, const char* text) : db_(db) {
        if (sqlite3_prepare_v2(db, text, -1, &stmt_, nullptr) != SQLITE_OK) Fail("prepare");
    }
    ~Sql() { sqlite3_finalize(stmt_); }
    Sql(const Sql&) = delete;
    Sql& operator=(const Sql&) = delete;

    Sql& Bind(int index, std::string_view text) {
        sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Sql& Bind(int index, std::int64_t value) {
        sqlite3_bind_int64(stmt_, index, value);
        return *this;
    }
    // True while there is a row.
    bool Step() {
        int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) Fail("step");
        return false;
    }
    std::string Text(int column) const {
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
    }
    std::int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }

private:
    [[noreturn]] void Fail(const char* what) { throw std::runtime_error(std::string("sqlite ") + what + ": " + sqlite3_errmsg(db_)); }
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

inline void SqlExec(sqlite3* db, const char* text) {
    if (sqlite3_exec(db, text, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("sqlite: ") + sqlite3_errmsg(db));
}

inline sqlite3* SqlOpen(const std::string& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr) !=
        SQLITE_OK) {
        std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + file + ": " + message);
    }
    sqlite3_busy_timeout(db, 5000);
    SqlExec(db, "PRAGMA journal_mode=WAL");
    // A commit survives the process being killed; only a power cut may take the last ones.
    SqlExec(db, "PRAGMA synchronous=NORMAL");
    return db;
}

// Whether the table has the column (a file written before the column was added has not).
inline bool SqlHasColumn(sqlite3* db, const char* table, const char* column) {
    Sql info(db, (std::string("PRAGMA table_info(") + table + ")").c_str());
    while (info.Step())
        if (info.Text(1) == column) return true;
    return false;
}

// BEGIN IMMEDIATE ... COMMIT, rolled back when the scope is left without Commit().
class SqlTransaction {
public:
    explicit SqlTransaction(sqlite3* db) : db_(db) { SqlExec(db_, "BEGIN IMMEDIATE"); }
    ~SqlTransaction() {
        if (!done_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    void Commit() {
        SqlExec(db_, "COMMIT");
        done_ = true;
    }

private:
    sqlite3* db_;
    bool done_ = false;
};

// A tokens table written before tokens expired gains its `expires` column, each old token living
// until `expires` (so nobody is signed out by the upgrade), and the index the sweeps read.
inline void SqlAddTokenExpiry(sqlite3* db, std::int64_t expires) {
    if (!SqlHasColumn(db, "tokens", "expires")) {
        SqlTransaction transaction(db);
        SqlExec(db, "ALTER TABLE tokens ADD COLUMN expires INTEGER NOT NULL DEFAULT 0");
        Sql(db, "UPDATE tokens SET expires = ?1").Bind(1, expires).Step();
        transaction.Commit();
    }
    SqlExec(db, "CREATE INDEX IF NOT EXISTS tokens_by_expiry ON tokens(expires)");
}

}  // namespace quabon::server
