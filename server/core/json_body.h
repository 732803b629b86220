#pragma once

#include <cstddef>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/json/bounded_parse.h"

#include "server/core/router.h"

namespace quabon::server {

// The request's body as a JSON object when it is one and no larger than `max_bytes`; nothing
// otherwise (the caller refuses the request whole).
inline std::optional<nlohmann::json> JsonObjectBody(const Request& request, std::size_t max_bytes) {
    if (request.body.size() > max_bytes) return std::nullopt;
    auto value = platform::json::parse_bounded(request.body);
    if (value.is_discarded() || !value.is_object()) return std::nullopt;
    return value;
}

}  // namespace quabon::server
