/*
 * Looks up response headers whatever their letter case and gives each failure kind a short fixed
 * name.
 */
#include "platform/http/http_types.h"

#include <strings.h>

namespace platform {

// Lengths are compared first because strncasecmp over name.size() characters alone would accept
// "content" for "content-type". With duplicate headers the first to arrive wins.
std::optional<std::string> HttpResponse::header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (key.size() == name.size() && strncasecmp(key.data(), name.data(), name.size()) == 0) return value;
    }
    return std::nullopt;
}

std::string_view to_string(HttpFailure failure) {
    switch (failure) {
        case HttpFailure::None: return "none";
        case HttpFailure::InvalidUrl: return "invalid url";
        case HttpFailure::Offline: return "offline";
        case HttpFailure::Connect: return "connect";
        case HttpFailure::Timeout: return "timeout";
        case HttpFailure::TooLarge: return "too large";
        case HttpFailure::Transport: return "transport";
    }
    return "?";
}

}  // namespace platform
