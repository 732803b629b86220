#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace quabon::server {

// "%XX" decoded and "+" read as a space, as form-encoded queries mean it; nothing for a broken "%".
std::optional<std::string> PercentDecode(std::string_view text);

// The query's keys and values, decoded. Nothing when the text is broken or names a key twice, since
// a request that says two things at once is refused rather than guessed at.
std::optional<std::map<std::string, std::string, std::less<>>> ParseQuery(std::string_view raw_query);

}  // namespace quabon::server
