#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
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
    // Reads the node and, when `change` answers children to replace, updates them, all under one
    // lock, so no other write comes between the read and the write. Answers whether it wrote.
    using Change = std::function<std::optional<nlohmann::json>(const nlohmann::json& current)>;
    platform::Result<bool> Modify(const services::DatabasePath& path, const Change& change);
    // Every leaf below the path (see NodeTable::for_each_leaf), under the lock.
    platform::Status ForEachLeaf(const services::DatabasePath& path,
                                 const std::function<void(std::string_view path, std::string_view value)>& visit) const;

    // Each observer hears every committed change, in the order added.
    void AddObserver(Observer observer) { observers_.push_back(std::move(observer)); }

private:
    void Notify(std::vector<services::DatabasePath> changed) const;

    mutable std::mutex mutex_;
    std::unique_ptr<services::NodeTable> table_;
    std::vector<Observer> observers_;
};

}  // namespace quabon::server
