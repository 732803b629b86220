/*
 * Accepts an address by its characters and its scheme, in either letter case; the rest is not
 * parsed.
 */
#include "platform/common/web_url.h"

#include <cctype>

namespace platform {
namespace {

bool starts_with_nocase(std::string_view text, std::string_view prefix) {
    if (text.size() <= prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool is_web_url(std::string_view url) {
    for (char c : url) {
        // Control characters and spaces never belong in an address.
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F) return false;
    }
    return starts_with_nocase(url, "http://") || starts_with_nocase(url, "https://");
}

}  // namespace platform
