#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/cloneable_dictionary.h"
#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/routine/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "social/player_info.h"
#include "online/photon_lobby.h"

namespace quabon {

// Other players' summaries by cloud user id, in the order the rows show them.
using OrderedSummaries = std::vector<std::pair<std::string, PlayerInfo>>;

// The friends tab: the player's social-network friends, cloud friends and players with a pending
// request from the player, their online state and the Play button of a friend game; the search
// by name with its Add buttons; and the badge of received requests.
class FriendsTabScript : public engine::Behaviour {
public:
    using Users = std::shared_ptr<CloneableDictionary<std::string, PlayerInfo>>;

    engine::Ref<engine::GameObject> AlreadyFriendsPanel, SuggestedFriendsPanel, playText, AddText;
    engine::Ref<engine::GameObject> AlreadyContent, SuggestedContent;
    // Builds one more friend row (set by the scene's builder); its Play button is wired here.
    std::function<void()> AddFriendRow;
    std::vector<engine::Ref<ui::Text>> AlreadyNames, PendingNames;
    std::vector<engine::Ref<ui::Image>> AlreadyImage, AlreadyMask, AlreadyHemlet;
    std::vector<engine::Ref<ui::Button>> Play;
    std::vector<engine::Ref<engine::GameObject>> OnlineFriendsIndicator;
    std::vector<engine::Ref<ui::Text>> SuggestedNames, SuggestedPendingNames;
    std::vector<engine::Ref<ui::Image>> SuggestedImage, SuggestedImageMasks, SuggestedImageHemlets;
    std::vector<engine::Ref<ui::Button>> Add;
    ui::Sprite PlayOn, PlayOff, PendingBg, NormalBg;
    engine::Ref<ui::InputField> Input;
    engine::Ref<engine::GameObject> EmptyIndicator, RequestIndicator;
    engine::Ref<ui::Text> RequestsCount;
    engine::Ref<engine::GameObject> OnlineMainUI, PlayVsFriend;

    OrderedSummaries FriendsInfo;
    std::vector<std::string> FriendsIds, FriendsIDS;
    int sizeOfFriends = 0;
    OrderedSummaries FullFiltered;
    std::string inputString;

    void ShowSuggestedFriends(bool IsSuggested);
    void InitilizeFriendsList();
    void SetFriendsStatus(const FriendStatusList& info);
    void PlayWithFriend(int index);
    void FinishTyping(std::string input);
    void ValueIsChanging(std::string input);
    void Exit(std::string input);
    void GetUsersToAddInfoHandler(Users users);
    void InitilizeSuggested(const OrderedSummaries& data, const std::vector<std::string>& sent);
    void AddPlayer(int Selected);
    void ShowRecievdRequestsIndicator(int count);
    engine::Routine DownloadImageForFacebookFriend(std::string FBID, std::string uri, engine::Ref<ui::Image> img);
    void SetupSprite();

    // Rows of social-network friends at the top of the list (they have no cloud id).
    int FacebookRows() const { return facebook_rows_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Unsubscribe();
    void WireFriendRow(int index);
    engine::GameObject* FriendRow(int row) const;
    engine::GameObject* ResultRow(int row) const;
    int facebook_rows_ = 0;
};

}  // namespace quabon
