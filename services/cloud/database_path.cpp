/*
 * Checks and takes apart the paths of the cloud database. The constructor is private and parse is
 * what calls it, so a DatabasePath holds text that passed the checks, and segments and contains
 * rely on that without checking again.
 */
#include "services/cloud/database_path.h"

namespace services {
namespace {

constexpr std::size_t max_segment = 128;
constexpr std::size_t max_depth = 32;

// Plain ASCII ranges do not depend on the locale, and they refuse the bytes of non-ASCII letters.
bool allowed(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

}  // namespace

bool DatabasePath::valid_segment(std::string_view segment) {
    if (segment.empty() || segment.size() > max_segment) return false;
    for (char c : segment)
        if (!allowed(c)) return false;
    return true;
}

platform::Result<DatabasePath> DatabasePath::parse(std::string_view text) {
    std::size_t depth = 0;
    std::size_t start = 0;
    while (true) {
        std::size_t slash = text.find('/', start);
        std::string_view segment = text.substr(start, slash == std::string_view::npos ? slash : slash - start);
        // "", "/a", "a//b" and "a/" each yield an empty segment and are refused here, as is a 33rd
        // segment.
        if (!valid_segment(segment) || ++depth > max_depth)
            return platform::Error{"invalid database path \"" + std::string(text.substr(0, 200)) + "\""};
        if (slash == std::string_view::npos) break;
        // After a trailing slash start equals the text's size, which substr still accepts.
        start = slash + 1;
    }
    return DatabasePath(std::string(text));
}

// The views point into text_, so they must not outlive this path.
std::vector<std::string_view> DatabasePath::segments() const {
    std::vector<std::string_view> out;
    std::string_view rest = text_;
    while (true) {
        std::size_t slash = rest.find('/');
        out.push_back(rest.substr(0, slash));
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    return out;
}

bool DatabasePath::contains(const DatabasePath& other) const {
    const std::string& o = other.text_;
    if (o.size() < text_.size() || o.compare(0, text_.size(), text_) != 0) return false;
    // The match must end at a segment border: "users/Ab" contains "users/Ab/x" but not
    // "users/Abc".
    return o.size() == text_.size() || o[text_.size()] == '/';
}

}  // namespace services
