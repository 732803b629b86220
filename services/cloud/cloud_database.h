#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/async_result.h"
#include "platform/common/result.h"

namespace services {

// An ordered query over the children of a node, as the leaderboard and the name search ask it:
// children ordered by the value of one of their own children (`order_by_child`; children without it
// come first, then false, true, numbers ascending, strings in byte order, equal values by key), from
// `start_at` on (inclusive) when set, then the first or the last `limit` of them (0: no limit).
struct ChildQuery {
    std::string order_by_child;
    std::optional<nlohmann::json> start_at;
    std::size_t limit = 0;
    bool limit_to_last = false;
};

// The cloud realtime database: one JSON tree addressed by paths (see DatabasePath). Every answer
// arrives on the main thread in a later frame; calls fail without the internet, and a path or a
// member name outside the allowed characters is refused.
class CloudDatabase {
public:
    // The node's value; null when nothing is stored there.
    using ValueResult = platform::Result<nlohmann::json>;
    using ValueListener = std::function<void(const ValueResult&)>;
    using ListenerId = std::uint64_t;
    // A query's children in the query's order: (child key, child value).
    using Children = std::vector<std::pair<std::string, nlohmann::json>>;
    using ChildrenResult = platform::Result<Children>;

    virtual ~CloudDatabase() = default;

    virtual engine::AsyncResultPtr<ValueResult> get_value(std::string_view path) = 0;
    // Sets the node to the value, replacing the whole node: members not in it disappear. null or an
    // empty object removes the node.
    virtual engine::AsyncResultPtr<platform::Status> set_value(std::string_view path, const nlohmann::json& value) = 0;
    // The same with the value as JSON text.
    virtual engine::AsyncResultPtr<platform::Status> set_raw_json(std::string_view path, std::string_view json) = 0;
    // Sets only the children named in the object, each replaced whole (null removes it); the node's
    // other children stay as they are. The whole update applies or nothing does.
    virtual engine::AsyncResultPtr<platform::Status> update_children(std::string_view path,
                                                                     const nlohmann::json& children) = 0;
    virtual engine::AsyncResultPtr<platform::Status> remove(std::string_view path) = 0;
    virtual engine::AsyncResultPtr<ChildrenResult> query_children(std::string_view path, const ChildQuery& query) = 0;

    // Value-changed listeners: called with the node's value once when added and after every change
    // at or below the path, on the main thread. Returns 0 for a refused path.
    virtual ListenerId add_value_listener(std::string_view path, ValueListener listener) = 0;
    virtual void remove_value_listener(ListenerId id) = 0;
};

}  // namespace services
