/*
 * Serves reads and batched writes of the tree over several connections to one SQLite file. A read
 * goes through WithReader, which picks the calling thread's connection and holds its mutex for the
 * whole call. A batch of writes enters at Apply, which runs ApplyOne on each inside one
 * transaction and falls back to a transaction per write when that fails, then publishes the new
 * version_. A background thread, started by the constructor and joined by the destructor,
 * checkpoints on its own connection. Apply takes no lock, so its callers must never overlap.
 */
#include "server/database/sqlite_tree_storage.h"

#include <sqlite3.h>

#include <algorithm>
#include <stdexcept>
#include <thread>

#include "server/core/request_log.h"

namespace quabon::server {
namespace {

using services::NodeTable;

// Each thread that reads gets a number once, and with it its reader.
std::size_t ThreadNumber() {
    // Numbers are handed out in the order threads first read and are not reused after a thread
    // ends, so WithReader takes them modulo the number of readers.
    static std::atomic<std::size_t> next{0};
    thread_local std::size_t mine = next++;
    return mine;
}

}  // namespace

// SQLite accepts this setting only before the library is initialized; a later call returns an
// error, which is dropped here, and leaves the statistics as they were.
void PrepareSqliteForThreads() { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); }

SqliteTreeStorage::SqliteTreeStorage(const std::filesystem::path& file) {
    auto writer = NodeTable::open(file, NodeTable::Sync::Normal, NodeTable::Access::ReadWrite, NodeTable::Checkpoints::Apart);
    if (!writer) throw std::runtime_error(writer.error().message);
    writer_ = std::move(*writer);
    auto checkpointer = NodeTable::open(file, NodeTable::Sync::Normal, NodeTable::Access::ReadWrite, NodeTable::Checkpoints::Apart);
    if (!checkpointer) throw std::runtime_error(checkpointer.error().message);
    checkpointer_ = std::move(*checkpointer);
    // Continues from the version the file already holds, so version() is right before the first
    // Apply.
    version_ = writer_->version();
    // Twice the cores: the server's threads, the committer and the few that notify seldom share one.
    std::size_t count = std::clamp<std::size_t>(2 * std::thread::hardware_concurrency(), 4, 64);
    // With 8 cores count is 16. hardware_concurrency may return 0 when it cannot tell, and the
    // clamp then gives 4, so the modulo in WithReader never divides by zero.
    for (std::size_t i = 0; i < count; ++i) {
        auto reader = std::make_unique<Reader>();
        auto table = NodeTable::open(file, NodeTable::Sync::Normal, NodeTable::Access::Read);
        if (!table) throw std::runtime_error(table.error().message);
        reader->table = std::move(*table);
        readers_.push_back(std::move(reader));
    }
    // Started last: the loop needs checkpointer_, and an exception thrown above while a joinable
    // thread existed would end the process.
    checkpoint_thread_ = std::thread([this] { CheckpointLoop(); });
}

SqliteTreeStorage::~SqliteTreeStorage() {
    {
        // The flag changes under the mutex so that the loop cannot miss it between testing the
        // predicate and going to sleep.
        std::lock_guard lock(checkpoint_mutex_);
        stopping_ = true;
    }
    checkpoint_wake_.notify_one();
    checkpoint_thread_.join();
}

void SqliteTreeStorage::CheckpointLoop() {
    constexpr auto kEvery = std::chrono::milliseconds(200);
    std::unique_lock lock(checkpoint_mutex_);
    // wait_for answers the predicate: false after 200 ms without a stop, which runs a checkpoint,
    // and true once stopping_ is set, which leaves the loop.
    while (!checkpoint_wake_.wait_for(lock, kEvery, [this] { return stopping_; })) {
        // Released during the checkpoint, so the destructor can set stopping_ meanwhile; its join
        // still waits for the checkpoint to end.
        lock.unlock();
        if (auto status = checkpointer_->checkpoint(); !status) LogError(status.error().message);
        lock.lock();
    }
    // One last checkpoint for commits made since the previous round. Its failure is ignored, as
    // the commits stay in the WAL.
    lock.unlock();
    (void)checkpointer_->checkpoint();
}

template <class Body>
auto SqliteTreeStorage::WithReader(Body body) const {
    // With 16 readers, threads 3 and 19 both get reader 3 and take turns on its mutex.
    Reader& reader = *readers_[ThreadNumber() % readers_.size()];
    std::lock_guard lock(reader.mutex);
    return body(*reader.table);
}

platform::Result<nlohmann::json> SqliteTreeStorage::Read(const services::DatabasePath& path) const {
    return WithReader([&](const NodeTable& table) { return table.read(path); });
}

platform::Result<VersionedValue> SqliteTreeStorage::ReadVersioned(const services::DatabasePath& path) const {
    return WithReader([&](const NodeTable& table) -> platform::Result<VersionedValue> {
        // The version first: each statement reads its own snapshot, and a value newer than its
        // version is only sent once more, where an older one would hide the change for good.
        auto version = table.version_of(path);
        if (!version) return version.error();
        auto value = table.read(path);
        if (!value) return value.error();
        return VersionedValue{std::move(*value), *version};
    });
}

platform::Result<std::optional<nlohmann::json>> SqliteTreeStorage::ReadLeaves(const services::DatabasePath& path,
                                                                              std::initializer_list<std::string_view> names) const {
    return WithReader([&](const NodeTable& table) { return table.read_leaves(path, names); });
}

platform::Status SqliteTreeStorage::ForEachLeaf(const services::DatabasePath& path,
                                                const std::function<void(std::string_view, std::string_view)>& visit) const {
    // visit runs while the reader's mutex is held. It must not call a reading method of this
    // storage, because the same thread would lock the same non-recursive mutex again.
    return WithReader([&](const NodeTable& table) { return table.for_each_leaf(path, visit); });
}

// Runs one write inside the transaction Apply has opened, and turns exceptions into a status so
// that Apply gets to roll back.
platform::Status SqliteTreeStorage::ApplyOne(NodeTable& table, TreeWrite& write) {
    // Reset because a Modify may run twice, once in the shared batch and again on its own; its
    // change function must therefore bear being called again with a freshly read value.
    write.wrote = false;
    try {
        switch (write.kind) {
            case TreeWrite::Kind::Set: return table.write(write.path, write.value);
            case TreeWrite::Kind::Update: return table.update(write.path, write.value);
            case TreeWrite::Kind::Remove: return table.erase(write.path);
            case TreeWrite::Kind::Modify: {
                // Inside the transaction: no other write comes between the read and the write.
                auto current = table.read(write.path);
                if (!current) return current.error();
                auto children = write.change(*current);
                // A change that answers nothing counts as success, with wrote left false and the
                // table untouched.
                if (!children) return {};
                write.value = std::move(*children);
                write.wrote = true;
                return table.update(write.path, write.value);
            }
        }
    } catch (const std::exception& e) {
        return platform::Error{std::string("cloud database: ") + e.what()};
    }
    return platform::Error{"cloud database: unknown change"};
}

void SqliteTreeStorage::Apply(std::span<TreeWrite* const> writes) {
    // Returns true only when the whole span was committed. Statuses set before a failure may say
    // success for writes that were rolled back; the retry below overwrites them.
    auto in_own_transaction = [this](std::span<TreeWrite* const> some) {
        if (auto begun = writer_->begin_batch(); !begun) {
            for (TreeWrite* write : some) write->status = begun;
            return false;
        }
        for (TreeWrite* write : some) {
            write->status = ApplyOne(*writer_, *write);
            if (!write->status) {
                // Stops at the first failure. If the second of three writes fails, the first is
                // undone and the third not tried; each then runs alone, so the first and third can
                // still commit. A batch of one is not retried.
                writer_->roll_back_batch();
                return false;
            }
        }
        platform::Status committed = writer_->commit_batch();
        if (!committed)
            for (TreeWrite* write : some) write->status = committed;
        return static_cast<bool>(committed);
    };
    // All in one transaction; when one of them fails, each again in its own, so it fails alone.
    if (!in_own_transaction(writes) && writes.size() > 1)
        for (TreeWrite* write : writes) in_own_transaction(std::span<TreeWrite* const>(&write, 1));
    // Stored after the commits, with release order to match the acquire in version(): whoever sees
    // the new number can also read the data behind it.
    version_.store(writer_->version(), std::memory_order_release);
}

}  // namespace quabon::server
