#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/async_result.h"
#include "platform/common/result.h"

namespace services {

// The cloud realtime database: one JSON tree addressed by paths (see DatabasePath). Every answer
// arrives on the main thread in a later frame; calls fail without the internet, and a path or a
// member name outside the allowed characters is refused.
class CloudDatabase {
public:
    // The node's value; null when nothing is stored there.
    using ValueResult = platform::Result<nlohmann::json>;
    using ValueListener = std::function<void(const ValueResult&)>;
    using ListenerId = std::uint64_t;

    virtual ~CloudDatabase() = default;

    virtual engine::AsyncResultPtr<ValueResult> get_value(std::string_view path) = 0;
    // Sets the node to the JSON text as one value, replacing the whole node: members not in the
    // text disappear. null or an empty object removes the node.
    virtual engine::AsyncResultPtr<platform::Status> set_raw_json(std::string_view path, std::string_view json) = 0;
    virtual engine::AsyncResultPtr<platform::Status> remove(std::string_view path) = 0;

    // Value-changed listeners: called with the node's value once when added and after every change
    // at or below the path, on the main thread. Returns 0 for a refused path.
    virtual ListenerId add_value_listener(std::string_view path, ValueListener listener) = 0;
    virtual void remove_value_listener(ListenerId id) = 0;
};

}  // namespace services
