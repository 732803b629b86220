#include "server/analytics/analytics_store.h"

#include <chrono>

#include "server/auth/sqlite_db.h"

namespace quabon::server {

AnalyticsStore::AnalyticsStore(const std::filesystem::path& file) {
    db_ = SqlOpen(file.string());
    SqlExec(db_,
            "CREATE TABLE IF NOT EXISTS events(id INTEGER PRIMARY KEY, at INTEGER NOT NULL, uid TEXT NOT NULL,"
            " name TEXT NOT NULL, parameters TEXT NOT NULL)");
}

AnalyticsStore::~AnalyticsStore() { sqlite3_close(db_); }

void AnalyticsStore::Add(const std::string& uid, const nlohmann::json& event) {
    nlohmann::json parameters = event;
    parameters.erase("name");
    auto now = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::lock_guard lock(mutex_);
    Sql(db_, "INSERT INTO events(at, uid, name, parameters) VALUES (?1, ?2, ?3, ?4)")
        .Bind(1, static_cast<std::int64_t>(now))
        .Bind(2, uid)
        .Bind(3, event["name"].get<std::string>())
        .Bind(4, parameters.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))
        .Step();
}

}  // namespace quabon::server
