#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/common/result.h"
#include "services/cloud/database_path.h"
#include "services/cloud/node_table.h"

namespace quabon::server {

// The cloud database's path tree in SQLite (cloud.db in the data folder, WAL): one transaction per
// write, acknowledged only once committed (synchronous=NORMAL: a commit survives a killed process). Every change stamps its paths with the next version, so a
// listener can tell what it has not seen yet. The observer hears of each committed change, outside
// the lock. Safe from any thread.
class CloudTree {
public:
    static constexpr const char* kFileName = "cloud.db";
    using Observer = std::function<void(const std::vector<services::DatabasePath>& changed)>;

    explicit CloudTree(const std::filesystem::path& file);  // throws std::runtime_error

    struct Versioned {
        nlohmann::json value;
        std::uint64_t version = 0;
    };
    platform::Result<nlohmann::json> Read(const services::DatabasePath& path) const;
    platform::Result<Versioned> ReadVersioned(const services::DatabasePath& path) const;

    platform::Status Set(const services::DatabasePath& path, const nlohmann::json& value);
    platform::Status Update(const services::DatabasePath& path, const nlohmann::json& children);
    platform::Status Remove(const services::DatabasePath& path);

    void SetObserver(Observer observer) { observer_ = std::move(observer); }

private:
    void Notify(std::vector<services::DatabasePath> changed) const;

    mutable std::mutex mutex_;
    std::unique_ptr<services::NodeTable> table_;
    Observer observer_;
};

}  // namespace quabon::server
