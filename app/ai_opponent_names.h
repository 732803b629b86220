#pragma once

#include <array>
#include <string_view>

namespace quabon {

// Handles of the computer opponent; the avatar picture of the same index belongs with each.
extern const std::array<std::string_view, 100> kAIOpponentNames;

}  // namespace quabon
