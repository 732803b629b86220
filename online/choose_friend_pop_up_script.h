#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/cloneable_dictionary.h"
#include "engine/core.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "online/photon_lobby.h"
#include "social/player_info.h"

namespace quabon {

// The friend picker of a friend match: the player's friends (name, picture, online state, play
// button), then the players with a pending friend request from the player. Play on an online
// friend sends the game invitation and opens the friend room named by the player's own id.
class ChooseFriendPopUpScript : public engine::Behaviour {
public:
    static constexpr float kCloseSeconds = 0.25f;

    // Row slots, one element per row, in row order.
    std::vector<engine::Ref<ui::Image>> Images, Masks, Hemlets;
    std::vector<engine::Ref<ui::Button>> PlayVsFriend;  // a button's parent is the row
    std::vector<engine::Ref<ui::Text>> FriendName;
    std::vector<engine::Ref<ui::Text>> PendingNames;  // a label's parent holds the row background
    std::vector<engine::Ref<engine::GameObject>> OnlineFriendsIndicator;
    engine::Ref<engine::GameObject> Content;
    // Builds one more row of the list (set by the scene's builder); its button is wired here.
    std::function<void()> AddRow;
    engine::Transform* contentTransform = nullptr;
    int maxCount = 0;
    ui::Sprite PlayOn, PlayOff, PendingBg, NormalBg;
    engine::Ref<engine::GameObject> PlayVSFriend, ChooseToken, OnlineMainUI, NavBar, TopBar, TokensTopBar, Swiper;
    engine::Ref<ui::Button> BackBtn;

    std::vector<std::string> Friends;
    CloneableDictionary<std::string, PlayerInfo> FriendsInfo;
    std::vector<std::string> FriendsIDS;
    int maxLoop = 0;

    void InitializeFriendList();
    void InitializeFriendsLayout(const std::vector<std::string>& requests);
    void SetupSprite();
    void SetFriendsStatus(const FriendStatusList& info);
    void PlayWithFriend(int index);
    void BackOnClick();
    engine::Routine DownloadImageForFacebookFriend(std::string FBID, std::string uri, engine::Ref<ui::Image> img);

    // Rows of social-network friends at the top (they have no cloud id).
    int FacebookRows() const { return facebook_rows_; }
    engine::GameObject* Row(int index) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Unsubscribe();
    void WireRow(int index);
    void DetailsLoaded(std::shared_ptr<CloneableDictionary<std::string, PlayerInfo>>) { InitializeFriendList(); }
    void Close(std::function<void()> then);
    int facebook_rows_ = 0;
    bool inviting_ = false;
};

}  // namespace quabon
