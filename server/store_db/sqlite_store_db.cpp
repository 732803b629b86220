/*
 * Keeps one SQLite connection for a store and turns each result cell into text or null. Run and
 * InTransaction take the same mutex before reaching RunLocked, which takes no lock itself and
 * relies on its caller holding it. A transaction body receives an adapter that calls RunLocked
 * directly, so its statements run between the start of the transaction and Commit, with no other
 * thread's statement in between.
 */
#include "server/store_db/sqlite_store_db.h"

#include <sqlite3.h>

#include <stdexcept>

#include "server/auth/sqlite_db.h"

namespace quabon::server {

SqliteStoreDb::SqliteStoreDb(const std::filesystem::path& file) { db_ = SqlOpen(file.string()); }

SqliteStoreDb::~SqliteStoreDb() { sqlite3_close(db_); }

void SqliteStoreDb::Exec(std::string_view sql) {
    std::lock_guard lock(mutex_);
    SqlExec(db_, std::string(sql).c_str());
}

SqlRows SqliteStoreDb::Run(std::string_view sql, std::initializer_list<SqlValue> params) {
    std::lock_guard lock(mutex_);
    return RunLocked(sql, params);
}

SqlRows SqliteStoreDb::RunLocked(std::string_view sql, std::initializer_list<SqlValue> params) {
    sqlite3_stmt* stmt = nullptr;
    // The length is passed because a string_view need not end in a zero byte. A failed prepare
    // leaves stmt null, so throwing before the guard below exists leaks nothing.
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("sqlite prepare: ") + sqlite3_errmsg(db_));
    struct Finalize {
        sqlite3_stmt* stmt;
        ~Finalize() { sqlite3_finalize(stmt); }
    } finalize{stmt};
    int number = 0;
    for (const SqlValue& value : params) {
        // $1, $2, ...: named parameters to SQLite, found by their names.
        int index = sqlite3_bind_parameter_index(stmt, ("$" + std::to_string(++number)).c_str());
        // A number the statement does not mention is passed over, yet still counts: with only $1
        // and $3 in the text, the second value is skipped and the third still binds to $3.
        if (index == 0) continue;
        if (const auto* text = std::get_if<std::string>(&value))
            sqlite3_bind_text(stmt, index, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
        else if (const auto* n = std::get_if<std::int64_t>(&value))
            sqlite3_bind_int64(stmt, index, *n);
        else
            sqlite3_bind_null(stmt, index);
    }
    SqlRows rows;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        auto& row = rows.rows.emplace_back();
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            if (sqlite3_column_type(stmt, c) == SQLITE_NULL) {
                row.emplace_back();
                continue;
            }
            // Asking for the blob first makes SQLite convert a number to its text, so the byte
            // count read afterwards is that of the text: the integer 42 arrives as "42".
            const void* bytes = sqlite3_column_blob(stmt, c);
            row.emplace_back(std::string(static_cast<const char*>(bytes), static_cast<std::size_t>(sqlite3_column_bytes(stmt, c))));
        }
    }
    if (rc != SQLITE_DONE) throw std::runtime_error(std::string("sqlite step: ") + sqlite3_errmsg(db_));
    rows.affected = sqlite3_changes(db_);
    return rows;
}

void SqliteStoreDb::InTransaction(const std::function<void(StoreTransaction&)>& body) {
    struct Within final : StoreTransaction {
        SqliteStoreDb& db;
        explicit Within(SqliteStoreDb& owner) : db(owner) {}
        SqlRows Run(std::string_view sql, std::initializer_list<SqlValue> params) override { return db.RunLocked(sql, params); }
    };
    std::lock_guard lock(mutex_);
    // Declared after the lock, so it is destroyed before the mutex is released. When body throws,
    // Commit is not reached.
    SqlTransaction transaction(db_);
    Within within(*this);
    body(within);
    transaction.Commit();
}

}  // namespace quabon::server
