#pragma once

#include <filesystem>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/common/result.h"
#include "services/cloud/database_path.h"

struct sqlite3;
struct sqlite3_stmt;

namespace services {

// A node as the leaves that store it: (full path, JSON text) for each string, number or boolean,
// arrays as objects keyed "0", "1", ...; an error for a member name that is no path segment.
using NodeLeaves = std::vector<std::pair<std::string, std::string>>;
platform::Status flatten_node(const nlohmann::json& value, const std::string& path, NodeLeaves& out);
// Builds the node at `path` from its leaves, one at a time in any order (null until the first).
class NodeAssembly {
public:
    explicit NodeAssembly(const DatabasePath& path) : path_(path) {}
    // False when the JSON text cannot be read.
    bool add(std::string_view leaf_path, std::string_view json_text);
    nlohmann::json take() { return std::move(node_); }

private:
    const DatabasePath& path_;
    nlohmann::json node_;
    bool whole_ = false;  // the path itself is a leaf
};

// The database tree in SQLite: nodes(path TEXT PRIMARY KEY, value TEXT) holding one row per leaf
// (a JSON string, number or boolean as JSON text). Objects exist only through their leaves, so an
// empty object is no node at all. Every change also stamps the changed path with the next number of
// a sequence (versions(path, seq)), so a watcher can tell whether a node changed since it last looked.
// Every statement takes its values as SQL parameters. Not thread-safe: callers hold one lock per table.
class NodeTable {
public:
    // How a commit reaches the disk: Full syncs every commit (survives a power cut); Normal syncs the
    // WAL at checkpoints only, so a commit survives the process being killed but maybe not a power cut.
    enum class Sync { Full, Normal };
    // Read opens a second connection to a table another one writes (WAL: its reads never wait for
    // the writer's transactions); it only reads.
    enum class Access { ReadWrite, Read };
    // Auto: a commit that finds the WAL long copies it back into the file (and waits for the disk).
    // Apart: this connection never does; another one calls checkpoint().
    enum class Checkpoints { Auto, Apart };
    static platform::Result<std::unique_ptr<NodeTable>> open(const std::filesystem::path& file, Sync sync = Sync::Full,
                                                            Access access = Access::ReadWrite,
                                                            Checkpoints checkpoints = Checkpoints::Auto);
    // Copies what the WAL holds back into the file, as far as no reader still needs it; never waits
    // for the writer or a reader.
    platform::Status checkpoint();
    ~NodeTable();
    NodeTable(const NodeTable&) = delete;
    NodeTable& operator=(const NodeTable&) = delete;

    // null when nothing is stored at or below the path.
    platform::Result<nlohmann::json> read(const DatabasePath& path) const;
    // The named children of the node that are leaves (an object child is left out), or nothing when
    // nothing is stored at or below the path: a few fields of a record without reading all of it.
    platform::Result<std::optional<nlohmann::json>> read_leaves(const DatabasePath& path,
                                                               std::initializer_list<std::string_view> names) const;
    // Every leaf strictly below the path, in path order: its full path text and its JSON text.
    platform::Status for_each_leaf(const DatabasePath& path,
                                   const std::function<void(std::string_view path, std::string_view value)>& visit) const;
    // Replaces the node (and any leaf above it) by the value, in one transaction. Member names must be
    // valid path segments; arrays are kept as objects keyed "0", "1", ...
    platform::Status write(const DatabasePath& path, const nlohmann::json& value);
    platform::Status erase(const DatabasePath& path);
    // Replaces each named child of the node (null removes it), all in one transaction; the other
    // children stay. `children` must be an object.
    platform::Status update(const DatabasePath& path, const nlohmann::json& children);

    // Several changes in one transaction, one commit for all: begin_batch(), the changes (each still
    // stamped with its own version), commit_batch(). A change that fails leaves the batch to be rolled
    // back whole.
    platform::Status begin_batch();
    platform::Status commit_batch();
    void roll_back_batch();

    // The sequence number of the last change anywhere (0 for none), and of the last change at, above
    // or below the path.
    std::uint64_t version() const { return version_; }
    platform::Result<std::uint64_t> version_of(const DatabasePath& path) const;

private:
    // Prepared once per connection, reset after each use.
    enum class Sql : std::size_t;
    class Statement;

    explicit NodeTable(sqlite3* db);
    platform::Status exec(const char* sql);
    Statement statement(Sql which) const;
    // Runs the change in the batch under way, or in a transaction of its own; it gets its version.
    platform::Status in_transaction(const std::function<platform::Status(std::uint64_t version)>& change);
    platform::Status erase_in_transaction(const DatabasePath& path);
    platform::Status insert_leaf(const std::string& path, const std::string& value);
    platform::Status replace_in_transaction(const DatabasePath& path, const nlohmann::json& value);
    platform::Status stamp(const std::string& path, std::uint64_t seq);

    sqlite3* db_;
    mutable std::vector<sqlite3_stmt*> prepared_;
    std::uint64_t version_ = 0;
    bool in_batch_ = false;
    std::uint64_t batch_version_ = 0;
};

}  // namespace services
