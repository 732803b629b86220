#pragma once

#include <array>
#include <string_view>

namespace quabon {

// Handles of the computer opponent; the avatar picture of the same index belongs with each.
extern const std::array<std::string_view, 100> kAIOpponentNames;

// The folder of the computer opponents' pictures: object 0 is the sheet, objects 1 to 100 the
// pictures in the handles' order.
inline constexpr std::string_view kAIAvatarsFolder = "Compressed_Sprites/Online/aVATARS-Ai";
// Puts the sheet and the 100 pictures into the resources (once; later calls do nothing).
void SupplyAIOpponentAvatars();

}  // namespace quabon
