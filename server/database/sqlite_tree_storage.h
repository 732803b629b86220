#pragma once

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "server/database/tree_storage.h"
#include "services/cloud/node_table.h"

namespace quabon::server {

// The tree in one SQLite file (WAL, synchronous=NORMAL: a commit survives a killed process): one
// connection writes, and each reading thread has a connection of its own, so a read never waits for
// a transaction. Statements are prepared once per connection.
class SqliteTreeStorage final : public TreeStorage {
public:
    explicit SqliteTreeStorage(const std::filesystem::path& file);  // throws std::runtime_error
    ~SqliteTreeStorage() override;

    platform::Result<nlohmann::json> Read(const services::DatabasePath& path) const override;
    platform::Result<VersionedValue> ReadVersioned(const services::DatabasePath& path) const override;
    platform::Result<std::optional<nlohmann::json>> ReadLeaves(const services::DatabasePath& path,
                                                               std::initializer_list<std::string_view> names) const override;
    platform::Status ForEachLeaf(const services::DatabasePath& path,
                                 const std::function<void(std::string_view, std::string_view)>& visit) const override;
    void Apply(std::span<TreeWrite* const> writes) override;
    std::uint64_t version() const override { return version_.load(std::memory_order_acquire); }

private:
    struct Reader {
        std::mutex mutex;  // taken only by the threads that share this reader, seldom more than one
        std::unique_ptr<services::NodeTable> table;
    };
    // The calling thread's reader, held while `read` runs.
    template <class Body>
    auto WithReader(Body body) const;
    static platform::Status ApplyOne(services::NodeTable& table, TreeWrite& write);

    void CheckpointLoop();

    std::unique_ptr<services::NodeTable> writer_;  // only Apply uses it
    // The WAL goes back into the file from a thread of its own, so no commit waits for the disk.
    std::unique_ptr<services::NodeTable> checkpointer_;
    std::mutex checkpoint_mutex_;
    std::condition_variable checkpoint_wake_;
    bool stopping_ = false;
    std::thread checkpoint_thread_;
    std::vector<std::unique_ptr<Reader>> readers_;
    std::atomic<std::uint64_t> version_{0};
};

// Before the process opens its first SQLite connection: SQLite's memory statistics off, since they
// take one lock shared by every connection for each allocation.
void PrepareSqliteForThreads();

}  // namespace quabon::server
