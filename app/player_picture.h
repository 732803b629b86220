#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include "engine/ui/sprite.h"

namespace platform {
struct Image;
}  // namespace platform

namespace quabon {

// The player's picture from the gallery: the picker opens; a picked file is shown at most 512
// pixels on its longer side and saved as the player's PNG (file, profile, upload). `shown` gets
// the sprite to show; a cancelled pick or a file that cannot be read calls nothing.
void PickPlayerPicture(std::function<void(const ui::Sprite&)> shown);
std::optional<ui::Sprite> SavePickedPicture(const std::filesystem::path& path);
// The same for a picture from elsewhere (the social network's): shown at most 512 pixels on its
// longer side and saved; nothing when it cannot be encoded.
std::optional<ui::Sprite> SavePlayerPicture(const platform::Image& image);

}  // namespace quabon
