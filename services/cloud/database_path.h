#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/common/result.h"

namespace services {

// A path in the cloud database, such as "users/Ab3x/PlayerFriends". Paths are built from game code
// and user ids, so each is checked before it reaches storage: one or more segments joined by "/",
// each segment 1 to 128 characters of A-Z, a-z, 0-9, "_" and "-". That leaves no ".", no empty
// segment and no separator inside a segment, so a path cannot step outside its tree.
class DatabasePath {
public:
    static platform::Result<DatabasePath> parse(std::string_view text);
    static bool valid_segment(std::string_view segment);

    const std::string& text() const { return text_; }
    std::vector<std::string_view> segments() const;
    // Whether `other` is this path or lies below it.
    bool contains(const DatabasePath& other) const;

private:
    explicit DatabasePath(std::string text) : text_(std::move(text)) {}
    std::string text_;
};

}  // namespace services
