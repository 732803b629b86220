#pragma once

#include <filesystem>
#include <mutex>

#include "server/store_db/store_db.h"

struct sqlite3;

namespace quabon::server {

// A store's SQLite file (WAL, synchronous=NORMAL: a commit survives the process being killed). One
// connection; a transaction holds it from BEGIN IMMEDIATE to COMMIT.
class SqliteStoreDb final : public StoreDb {
public:
    explicit SqliteStoreDb(const std::filesystem::path& file);  // throws std::runtime_error
    ~SqliteStoreDb() override;

    Kind kind() const override { return Kind::Sqlite; }
    void Exec(std::string_view sql) override;
    SqlRows Run(std::string_view sql, std::initializer_list<SqlValue> params = {}) override;
    void InTransaction(const std::function<void(StoreTransaction&)>& body) override;
    sqlite3* raw() { return db_; }

private:
    SqlRows RunLocked(std::string_view sql, std::initializer_list<SqlValue> params);
    std::recursive_mutex mutex_;
    sqlite3* db_ = nullptr;
};

}  // namespace quabon::server
