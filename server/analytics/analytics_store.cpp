#include "server/analytics/analytics_store.h"

#include <chrono>

#include "server/store_db/sqlite_store_db.h"

namespace quabon::server {

AnalyticsStore::AnalyticsStore(const std::filesystem::path& file) : AnalyticsStore(std::make_unique<SqliteStoreDb>(file)) {}

AnalyticsStore::AnalyticsStore(std::unique_ptr<StoreDb> db) : db_(std::move(db)) {
    db_->Exec(db_->kind() == StoreDb::Kind::Sqlite
                  ? "CREATE TABLE IF NOT EXISTS events(id INTEGER PRIMARY KEY, at INTEGER NOT NULL, uid TEXT NOT NULL,"
                    " name TEXT NOT NULL, parameters TEXT NOT NULL)"
                  : "CREATE TABLE IF NOT EXISTS events(id BIGSERIAL PRIMARY KEY, at BIGINT NOT NULL, uid TEXT NOT NULL,"
                    " name TEXT NOT NULL, parameters TEXT NOT NULL)");
}

AnalyticsStore::~AnalyticsStore() = default;

void AnalyticsStore::Add(const std::string& uid, const nlohmann::json& event) {
    nlohmann::json parameters = event;
    parameters.erase("name");
    auto now = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    db_->Run("INSERT INTO events(at, uid, name, parameters) VALUES ($1, $2, $3, $4)",
             {static_cast<std::int64_t>(now), uid, event["name"].get<std::string>(),
              parameters.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)});
}

}  // namespace quabon::server
