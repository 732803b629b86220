/*
 * Turns a picked or supplied picture into a sprite to show and a PNG to keep. A gallery pick goes
 * through reading and decoding before it reaches SavePlayerPicture, where a picture from elsewhere
 * enters directly. A failed step ends the chain with an empty optional, so the callback is not
 * called.
 */
#include "engine/core.h"
#include "app/player_picture.h"

#include <memory>
#include <string>

#include "app/game_manager_script.h"
#include "app/game_platform.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "platform/files/file_io.h"
#include "platform/image/image.h"

namespace quabon {

namespace {

constexpr int kPictureMaxSide = 512;
const std::string kPickedSprite = "Runtime/PickedPlayerPicture";

}  // namespace

void PickPlayerPicture(std::function<void(const ui::Sprite&)> shown) {
    auto* services = GamePlatform::GetOrNull();
    if (!services) return;
    services->device().pick_gallery_picture({"Select an image for your account", "image/png"})->then(
        [shown = std::move(shown)](const std::optional<std::filesystem::path>& path) {
            if (!path) return;
            // Saving runs before shown is tested, so an empty callback still saves the picture.
            if (auto sprite = SavePickedPicture(*path); sprite && shown) shown(*sprite);
        });
}

std::optional<ui::Sprite> SavePickedPicture(const std::filesystem::path& path) {
    auto bytes = platform::read_file(path);
    if (!bytes) return std::nullopt;
    auto decoded = platform::decode_image(*bytes);
    if (!decoded) {
        engine::Log::warning("the chosen picture cannot be read: " + decoded.error().message);
        return std::nullopt;
    }
    return SavePlayerPicture(*decoded);
}

std::optional<ui::Sprite> SavePlayerPicture(const platform::Image& image) {
    auto picture = std::make_shared<const platform::Image>(platform::scale_down(image, kPictureMaxSide));
    // Encoding comes before registering, so a picture that cannot be encoded leaves the registered
    // sprite and the saved picture untouched.
    auto png = platform::encode_png(*picture);
    if (!png) return std::nullopt;
    engine::Resources::Register<platform::Sprite>(kPickedSprite, std::make_shared<const platform::Sprite>(
                                                                     platform::make_sprite(picture, 0, 0)));
    // Without a game manager the sprite is still returned: the picture can be shown but is not
    // saved.
    if (GameManagerScript::Instance) GameManagerScript::Instance->SavePlayerImage(*png);
    return ui::Sprite(kPickedSprite);
}

}  // namespace quabon
