#pragma once

#include <cstddef>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform::json {

// How deep JSON read from outside may nest. Every value the game and its server exchange is a few
// levels deep; a deeper one is refused before it is parsed, since copying, dumping or comparing it
// recurses once per level and a few hundred thousand levels overflow the stack.
inline constexpr std::size_t kMaxJsonDepth = 64;

// Whether the arrays and objects of the text nest at most `max_depth` deep. Exact for valid JSON
// (brackets inside strings do not count); text that is not JSON is refused by the parser anyway.
inline bool nesting_within(std::string_view text, std::size_t max_depth = kMaxJsonDepth) {
    std::size_t depth = 0;
    bool in_string = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (in_string) {
            if (c == '\\') ++i;
            else if (c == '"') in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            if (++depth > max_depth) return false;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return true;
}

// The text's value, or a discarded value when it is not JSON or nests deeper than `max_depth`.
inline nlohmann::json parse_bounded(std::string_view text, std::size_t max_depth = kMaxJsonDepth) {
    if (!nesting_within(text, max_depth)) return nlohmann::json(nlohmann::json::value_t::discarded);
    return nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
}

}  // namespace platform::json
