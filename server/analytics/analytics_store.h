#pragma once

#include <filesystem>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

struct sqlite3;

namespace quabon::server {

// The analytics sink: events(id, at, uid, name, parameters) in analytics.db (WAL), for the operator.
class AnalyticsStore {
public:
    static constexpr const char* kFileName = "analytics.db";

    explicit AnalyticsStore(const std::filesystem::path& file);  // throws std::runtime_error
    ~AnalyticsStore();
    AnalyticsStore(const AnalyticsStore&) = delete;
    AnalyticsStore& operator=(const AnalyticsStore&) = delete;

    // The event as checked by AnalyticsEventProblem.
    void Add(const std::string& uid, const nlohmann::json& event);

private:
    std::mutex mutex_;
    sqlite3* db_ = nullptr;
};

}  // namespace quabon::server
