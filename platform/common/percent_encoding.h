#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// RFC 3986 percent-encoding: everything but unreserved characters (letters, digits, "-._~") is
// written as %XX, so a value can never add a query key, a path segment or a fragment.
std::string percent_encode(std::string_view text);

// key=value pairs joined by "&", keys and values percent-encoded, in the given order.
std::string encode_query(const std::vector<std::pair<std::string, std::string>>& pairs);

}  // namespace platform
