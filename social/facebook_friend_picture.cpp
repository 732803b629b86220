/*
 * Fetches one friend's picture, registers it as a runtime sprite named after the friend's id, then
 * shows it and caches it in the game manager.
 */
#include "social/facebook_friend_picture.h"

#include <memory>

#include "app/game_manager_script.h"
#include "app/game_platform.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "platform/image/image.h"

namespace quabon {

// The strings are taken by value because the routine suspends during the download and references
// could dangle.
engine::Routine DownloadFacebookFriendPicture(std::string FBID, std::string uri, engine::Ref<ui::Image> img) {
    // Without a picture the friend shows a blank 1 by 1 one for the rest of the run.
    auto blank = std::make_shared<platform::Image>();
    blank->width = blank->height = 1;
    // One RGBA pixel is four bytes, here opaque white.
    blank->rgba.assign(4, 255);
    std::shared_ptr<const platform::Image> texture = blank;
    if (auto* services = GamePlatform::GetOrNull()) {
        auto picture = co_await services->pictures().download(uri);
        if (picture && picture->image) texture = picture->image;
    }
    std::string name = "Runtime/FacebookFriend/" + FBID;
    engine::Resources::Register<platform::Sprite>(
        name, std::make_shared<const platform::Sprite>(platform::make_sprite(texture)));
    ui::Sprite sprite(name);
    // The image may vanish during the download; the cache is filled regardless.
    if (img) {
        img->SetSprite(sprite);
        img->gameObject()->SetActive(true);
    }
    if (GameManagerScript::Instance) GameManagerScript::Instance->FacebookFriendsSprites[FBID] = sprite;
}

}  // namespace quabon
