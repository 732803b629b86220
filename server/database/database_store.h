#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/common/result.h"
#include "server/database/tree_storage.h"
#include "services/cloud/database_path.h"

namespace quabon::server {

// The cloud database's path tree (cloud.db in the data folder by default). Reads go straight to the
// storage and never wait for writes. Writes are group-committed: one thread commits, and the writes
// that arrive while it does go together into its next transaction; each call returns once its own
// write is committed, so what is acknowledged is stored. Every change stamps its paths with the next
// version, so a listener can tell what it has not seen yet. The observers hear of each committed
// change on the writer's thread. Safe from any thread.
class CloudTree {
public:
    static constexpr const char* kFileName = "cloud.db";
    using Observer = std::function<void(const std::vector<services::DatabasePath>& changed)>;
    using Versioned = VersionedValue;

    explicit CloudTree(const std::filesystem::path& file);  // SQLite; throws std::runtime_error
    explicit CloudTree(std::unique_ptr<TreeStorage> storage);
    ~CloudTree();
    CloudTree(const CloudTree&) = delete;
    CloudTree& operator=(const CloudTree&) = delete;

    platform::Result<nlohmann::json> Read(const services::DatabasePath& path) const { return storage_->Read(path); }
    platform::Result<Versioned> ReadVersioned(const services::DatabasePath& path) const { return storage_->ReadVersioned(path); }
    // The named leaf children of the node, or nothing when nothing is stored there.
    platform::Result<std::optional<nlohmann::json>> ReadLeaves(const services::DatabasePath& path,
                                                               std::initializer_list<std::string_view> names) const {
        return storage_->ReadLeaves(path, names);
    }
    // Every leaf below the path (see NodeTable::for_each_leaf).
    platform::Status ForEachLeaf(const services::DatabasePath& path,
                                 const std::function<void(std::string_view path, std::string_view value)>& visit) const {
        return storage_->ForEachLeaf(path, visit);
    }
    // The version of the last committed change: a read begun after this call sees at least that.
    std::uint64_t version() const { return storage_->version(); }

    // `account`: the account whose own write it is (see TreeWrite::account).
    platform::Status Set(const services::DatabasePath& path, const nlohmann::json& value, std::string account = {});
    platform::Status Update(const services::DatabasePath& path, const nlohmann::json& children, std::string account = {});
    platform::Status Remove(const services::DatabasePath& path, std::string account = {});
    // Reads the node and, when `change` answers children to replace, updates them, in one
    // transaction, so no other write comes between the read and the write. Answers whether it wrote.
    // `change` runs on the committing thread: it only computes.
    using Change = TreeWrite::Change;
    platform::Result<bool> Modify(const services::DatabasePath& path, const Change& change);

    // Each observer hears every committed change, in the order added. Before the first write.
    void AddObserver(Observer observer) { observers_.push_back(std::move(observer)); }
    // Changes another process committed to the same storage, told to the observers as if made here.
    void HeardElsewhere(const std::vector<services::DatabasePath>& changed) const { Notify(changed); }

private:
    struct Pending;
    // Queues the write for the next transaction and waits until it is committed.
    void Commit(TreeWrite& write);
    void CommitLoop();
    void Notify(const std::vector<services::DatabasePath>& changed) const;

    std::unique_ptr<TreeStorage> storage_;
    std::vector<Observer> observers_;
    std::mutex queue_mutex_;  // held only to queue or take writes, never while committing
    std::condition_variable queued_;
    std::vector<Pending*> queue_;
    bool stopping_ = false;
    std::thread committer_;
};

}  // namespace quabon::server
