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
#include "social/friends_tab_script.h"
#include "social/player_info.h"

namespace quabon {

// The requests tab: the friend requests the player has received, each with Accept and Refuse.
class FriendRequestsScript : public engine::Behaviour {
public:
    using Summaries = std::shared_ptr<CloneableDictionary<std::string, PlayerInfo>>;

    std::vector<engine::Ref<ui::Button>> Accept, Refuse;
    std::vector<engine::Ref<ui::Image>> ProfileImages, ProfileMasks, ProfileHemlets;
    std::vector<engine::Ref<ui::Text>> PlayersNames;
    engine::Ref<engine::GameObject> Content;
    // Builds one more row at the end of Content with its parts (set by the screen's builder); the
    // tab asks for rows when the requests outnumber the rows it has.
    std::function<void()> AddRequestRow;
    int maxCount = 0;
    OrderedSummaries RequestsInfo;

    void GetRequests(const Summaries& database);
    void InitilizeFriendRequestsLayout(const OrderedSummaries& data);
    void AcceptFriendRequest(int index);
    void RefuseFriendRequest(int index);

    void Awake() override;
    void OnEnable() override;

private:
    void WireRequestRow(int index);
    void Answer(int index, bool accept);
};

}  // namespace quabon
