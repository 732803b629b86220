#pragma once

#include <filesystem>
#include <memory>

#include <nlohmann/json.hpp>

#include "platform/common/result.h"
#include "services/cloud/database_path.h"

struct sqlite3;

namespace services {

// The database tree in SQLite: nodes(path TEXT PRIMARY KEY, value TEXT) holding one row per leaf
// (a JSON string, number or boolean as JSON text). Objects exist only through their leaves, so an
// empty object is no node at all. Every statement takes its values as SQL parameters.
class NodeTable {
public:
    static platform::Result<std::unique_ptr<NodeTable>> open(const std::filesystem::path& file);
    ~NodeTable();
    NodeTable(const NodeTable&) = delete;
    NodeTable& operator=(const NodeTable&) = delete;

    // null when nothing is stored at or below the path.
    platform::Result<nlohmann::json> read(const DatabasePath& path) const;
    // Replaces the node (and any leaf above it) by the value, in one transaction. Member names must be
    // valid path segments; arrays are kept as objects keyed "0", "1", ...
    platform::Status write(const DatabasePath& path, const nlohmann::json& value);
    platform::Status erase(const DatabasePath& path);

private:
    explicit NodeTable(sqlite3* db) : db_(db) {}
    platform::Status exec(const char* sql);
    platform::Status erase_in_transaction(const DatabasePath& path);
    platform::Status insert_leaf(const std::string& path, const std::string& value);

    sqlite3* db_;
};

}  // namespace services
