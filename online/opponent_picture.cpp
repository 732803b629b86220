/*
 * Registers the opponent's received bytes as a sprite under one fixed name and points the image at
 * that name; each refusal comes before the image is touched.
 */
#include "online/opponent_picture.h"

#include "app/game_manager_script.h"
#include "engine/game_object.h"

namespace quabon {

bool ShowOpponentPicture(ui::Image* image) {
    auto gm = GameManagerScript::Instance;
    if (!gm || !image || gm->OpponentSprite.empty()) return false;
    const std::string name = "Runtime/OpponentAvatar";
    if (!RegisterPictureSprite(name, gm->OpponentSprite)) return false;
    image->SetSprite(ui::Sprite(name));
    image->gameObject()->SetActive(true);
    return true;
}

}  // namespace quabon
