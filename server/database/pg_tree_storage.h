#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/database/tree_storage.h"
#include "server/postgres/pg_bus.h"

namespace quabon::server {

// The tree in PostgreSQL, shared by every server process on the database: tree_nodes(path, value)
// one row per leaf and tree_versions(path, seq) as in SQLite (paths compared byte by byte), and
// tree_clock, the one row whose counter gives each change its version. A batch of writes locks the
// records it touches (an advisory lock per record, so two processes never change one record at
// once, and a read-modify-write sees every write before it), then takes the clock last and holds it
// to its commit: versions are committed in their order, so a listener that has seen a version has
// seen every change before it. Each batch raises, in its own transaction, the changed paths on the
// bus's tree channel. Readers share a few connections of their own.
class PgTreeStorage final : public TreeStorage {
public:
    static constexpr const char* kChannel = "quabon_tree";

    // Creates the tables when missing; throws pg::Error when the database cannot be reached.
    PgTreeStorage(const std::string& url, const pg::Bus& bus);
    ~PgTreeStorage() override;

    platform::Result<nlohmann::json> Read(const services::DatabasePath& path) const override;
    platform::Result<VersionedValue> ReadVersioned(const services::DatabasePath& path) const override;
    platform::Result<std::optional<nlohmann::json>> ReadLeaves(const services::DatabasePath& path,
                                                               std::initializer_list<std::string_view> names) const override;
    platform::Status ForEachLeaf(const services::DatabasePath& path,
                                 const std::function<void(std::string_view, std::string_view)>& visit) const override;
    void Apply(std::span<TreeWrite* const> writes) override;
    std::uint64_t version() const override { return version_.load(std::memory_order_acquire); }

    // News from another process: its version, and the paths it changed. Nothing when the payload
    // is not the tree's.
    struct Heard {
        std::uint64_t version = 0;
        std::vector<services::DatabasePath> changed;
    };
    static std::optional<Heard> ParseNews(std::string_view payload);
    // The version heard of elsewhere, so later reads are known to see it.
    void Saw(std::uint64_t version);
    // The clock as stored (after a lost connection: what may have been missed).
    std::uint64_t StoredVersion() const;

private:
    struct Reader {
        std::mutex mutex;
        std::unique_ptr<pg::Connection> connection;
    };
    template <class Body>
    auto WithReader(Body body) const;
    // The write inside the open transaction; its changed paths added to `changed`.
    platform::Status ApplyOne(TreeWrite& write, std::vector<std::string>& changed);
    void Replace(const services::DatabasePath& path, const nlohmann::json& value);
    bool InOneTransaction(std::span<TreeWrite* const> writes);

    const pg::Bus& bus_;
    std::unique_ptr<pg::Connection> writer_;  // only Apply uses it
    std::vector<std::unique_ptr<Reader>> readers_;
    std::atomic<std::uint64_t> version_{0};
};

}  // namespace quabon::server
