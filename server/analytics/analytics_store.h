#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "server/store_db/store_db.h"

namespace quabon::server {

// The analytics sink: events(id, at, uid, name, parameters) in analytics.db (WAL) or PostgreSQL, for
// the operator.
class AnalyticsStore {
public:
    static constexpr const char* kFileName = "analytics.db";

    explicit AnalyticsStore(const std::filesystem::path& file);  // throws std::runtime_error
    explicit AnalyticsStore(std::unique_ptr<StoreDb> db);
    ~AnalyticsStore();
    AnalyticsStore(const AnalyticsStore&) = delete;
    AnalyticsStore& operator=(const AnalyticsStore&) = delete;

    // The event as checked by AnalyticsEventProblem.
    void Add(const std::string& uid, const nlohmann::json& event);

private:
    std::unique_ptr<StoreDb> db_;
};

}  // namespace quabon::server
