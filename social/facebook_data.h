#pragma once

#include <string>

namespace quabon {

// One friend from the social network: id, display name and picture address.
struct FacebookData {
    std::string id;
    std::string name;
    std::string image;
    bool operator==(const FacebookData&) const = default;
};

}  // namespace quabon
