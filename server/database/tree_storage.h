#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/common/result.h"
#include "services/cloud/database_path.h"

namespace quabon::server {

// A value with the version of the last change at, above or below its path.
struct VersionedValue {
    nlohmann::json value;
    std::uint64_t version = 0;
};

inline constexpr const char* kAccountGone = "cloud database: the writing account is deleted";

// One change of the tree on its way to storage, and what became of it.
struct TreeWrite {
    enum class Kind { Set, Update, Remove, Modify };
    using Change = std::function<std::optional<nlohmann::json>(const nlohmann::json& current)>;
    TreeWrite(Kind kind, services::DatabasePath path, nlohmann::json value = nullptr, Change change = nullptr,
              std::string account = {})
        : kind(kind), path(std::move(path)), value(std::move(value)), change(std::move(change)), account(std::move(account)) {}
    Kind kind;
    services::DatabasePath path;
    nlohmann::json value;  // Set: the value; Update: the children to replace
    Change change;         // Modify: the children to replace, read from the current node, or none
    // The account whose own write this is, when it is one: a storage shared by several processes
    // refuses it (kAccountGone) once the account is deleted or while its deletion is under way.
    std::string account;
    // Filled by the storage.
    platform::Status status;
    bool wrote = false;  // Modify: whether the change answered children
};

// What the cloud tree keeps its nodes in: SQLite now (SqliteTreeStorage); another database fits behind
// the same calls. Reads come from any thread at once and never wait for writes. Writes come from one
// thread at a time, several at once: each stands or fails alone, and none is answered before it is
// committed.
class TreeStorage {
public:
    virtual ~TreeStorage() = default;

    // null when nothing is stored at or below the path.
    virtual platform::Result<nlohmann::json> Read(const services::DatabasePath& path) const = 0;
    // The value with a version no newer than it: a change that lands between the two is sent again.
    virtual platform::Result<VersionedValue> ReadVersioned(const services::DatabasePath& path) const = 0;
    // The named leaf children of the node, or nothing when nothing is stored at or below it.
    virtual platform::Result<std::optional<nlohmann::json>> ReadLeaves(const services::DatabasePath& path,
                                                                       std::initializer_list<std::string_view> names) const = 0;
    // Every leaf strictly below the path, in path order.
    virtual platform::Status ForEachLeaf(const services::DatabasePath& path,
                                         const std::function<void(std::string_view path, std::string_view value)>& visit) const = 0;

    // Applies the writes in their order, committed together where they can be, filling in each one's
    // status. Every change gets the next version.
    virtual void Apply(std::span<TreeWrite* const> writes) = 0;
    // The version of the last committed change.
    virtual std::uint64_t version() const = 0;
};

}  // namespace quabon::server
