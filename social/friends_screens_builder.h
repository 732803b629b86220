#pragma once

#include <string>

#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace quabon {

class FriendsListScript;
class LeaderBoardScript;
class LocalizationInMain;

// The friends screen (shell, friends tab, requests tab), hidden at full size under popups; its
// fixed texts are handed to the main scene's text filler.
engine::Ref<FriendsListScript> BuildFriendsScreen(engine::Transform* popups, LocalizationInMain& texts);

// The leaderboard screen with its pool of 100 rows, hidden and scaled to 0 under popups.
engine::Ref<LeaderBoardScript> BuildLeaderboardScreen(engine::Transform* popups, LocalizationInMain& texts);

// The parts of the player lists, shared with the friend picker of a friend match.
namespace friend_rows {
// A clipped vertical list whose content hangs from the view's top edge when placed at local
// (0, -start_y); returns the content, a one-column grid of cells of the given size.
engine::Ref<engine::GameObject> ScrollList(engine::Transform* parent, const std::string& name, float center_y,
                                           float start_y, engine::Vector2 cell, float spacing);
struct PictureSlot {
    engine::Ref<ui::Image> image, mask, hemlet;
};
// A round picture: the helmet placeholder, or the mask with the picture inside it.
PictureSlot Picture(engine::Transform* row, float x, float size);
// A hidden label over the row's right-hand button place ("Pending").
engine::Ref<ui::Text> PendingLabel(engine::Transform* row);
}  // namespace friend_rows

}  // namespace quabon
