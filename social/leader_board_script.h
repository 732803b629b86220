#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/cloneable_dictionary.h"
#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "social/player_info.h"

namespace quabon {

// The leaderboard screen: the cloud's top players by online score, one row per player, in the order
// the board map holds them. Rows are a fixed pool in the scene; the rank labels are the scene's.
class LeaderBoardScript : public engine::Behaviour {
public:
    using Board = std::shared_ptr<CloneableDictionary<std::string, PlayerInfo>>;

    std::vector<engine::Ref<ui::Text>> names, ids, counts;
    // Each row's picture slot: the picture, its round mask and the helmet shown without one.
    std::vector<engine::Ref<ui::Image>> images, masks, hemlets;
    engine::Ref<engine::GameObject> Content;
    engine::Ref<ui::Button> BackButton;
    engine::Ref<engine::GameObject> NavBar, TopBar, Swiper;
    int maxCount = 0;
    // Called when the screen has closed; the opener gives the home screen's bars back through it.
    std::function<void()> onClosed;

    void FillTheLeaderBoard(const Board& data);
    void InitializeTheLeaderboardLayout(const Board& data);
    void BackButtonOnClick();

    void Awake() override;

private:
    void ShowPicture(int row, const std::string& id, const PlayerInfo& entry);
};

}  // namespace quabon
