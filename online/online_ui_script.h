#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/cloneable_dictionary.h"
#include "online/choose_difficulty_script.h"
#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "online/streak_track.h"
#include "social/player_info.h"

namespace quabon {

class UI_Manageer;
class PagingController;
class LeaderBoardScript;
class FriendRequestsScript;

// The online page of the home screen: play against a friend or a random opponent, the friends
// panel and the leaderboard, the custom challenge builder, the player's name and picture, and the
// twelve-win streak track. It checks the stake put in on the word-length picker, takes it when the
// match is agreed, shows the matching screen and launches a match against the computer opponent.
class OnlineUIScript : public engine::Behaviour {
public:
    using Summaries = std::shared_ptr<CloneableDictionary<std::string, PlayerInfo>>;
    using OnlineLevelType = ChooseDifficultyScript::OnlineLevelType;

    // How the coming match is paid.
    enum class OnlineCardsPayment { FreeBlue = 0, PaidBlue = 1, FreePurple = 2, PaidPurplue = 3, Undefined = 4 };

    // State.
    OnlineCardsPayment Payment = OnlineCardsPayment::Undefined;
    OnlineLevelType LevelType = OnlineLevelType::Five;
    std::string type;  // pending destination while connecting: "Token", "Friend" or empty
    std::vector<std::string> Friends;
    std::string nameToFill;

    // Main panel.
    engine::Ref<ui::Button> FriendList, LeaderBoard, PlayVsFriend, PlayVSRandom, CustomBuilt, PlayerNameButton;
    engine::Ref<engine::GameObject> CompetitiveMainPanel;
    engine::Ref<ui::Text> HelloTxt, PlayerNameTxt;
    engine::Ref<engine::GameObject> CountParent;
    engine::Ref<ui::Text> CountTxt;
    engine::Ref<engine::GameObject> NavBar, TopBar, TokensTopBar, Swiper;
    engine::Ref<UI_Manageer> Manager;
    engine::Ref<engine::GameObject> NoInternetConnection;
    // Waiting panels.
    engine::Ref<engine::GameObject> CompetitiveVSFriend, CompetitiveVSRandom;
    engine::Ref<ui::Button> BackPlayVsFriend, BackPlayVsRandom;
    // Stake.
    engine::Ref<engine::GameObject> ChooseTokens;
    engine::Ref<ui::Image> Token, SpentToken;
    engine::Ref<engine::GameObject> TokenDestination;
    ui::Sprite BlueToken, PurpleToken;
    // Matching screen.
    engine::Ref<engine::GameObject> MatchingPlayersScreen, playerInMatchScreen, opponentInMatchScreen;
    engine::Ref<ui::Text> PlayerName, opponentName;
    engine::Ref<ui::Image> playerImg, opponentImg;
    engine::Ref<engine::GameObject> playerImgParent, opponentImgParent, playerHemlet, opponentHemlet;
    engine::Ref<ui::Graphic> vsLogo;
    // Name and picture popup.
    engine::Ref<engine::GameObject> SetNameObj, SetNameBG;
    engine::Ref<ui::Button> nextBtn, laterBtn, addImg;
    engine::Ref<ui::InputField> input;
    engine::Ref<ui::Text> playerField;
    engine::Ref<ui::Image> playerPic;
    engine::Ref<engine::GameObject> Mask, hemlet;
    engine::Ref<ui::Image> PersonalImg1, PersonalImg2;
    // Panels opened from the page.
    engine::Ref<engine::GameObject> LeaderboardPanel, FriendListPanel, FriendsToPickList, CustomBuiltUI;
    engine::Ref<FriendRequestsScript> Requests;
    // Streak track and its prize view.
    StreakTrack Track;
    engine::Ref<ui::Button> GreenBtn, RedBtn, BlueBtn;
    engine::Ref<engine::GameObject> PrizeObj, GreenRwd, RedRwd, BlueRwd;
    engine::Ref<ui::Button> ExitBtn;

    // Page buttons and panels.
    void ShowFriendList();
    void ShowLeaderBoard();
    void PlayVsFriendOnClick();
    void PlayVsRandomOnClick();
    void ShowCustomBuilt();
    void CancelPlayVsFriendOnClick();
    void CancelPlayVsRandomOnClick();

    // Connection and destinations.
    void CheckPhotonStatus(const std::string& destination);
    void ShowDestination();
    void FillFriendsList(Summaries slots);
    void FillRequests(Summaries slots);
    void FillTheLeaderBoard(Summaries slots);
    void UpdateFriendCount(int count);

    // Stake and match start.
    void CheckAvailability(OnlineLevelType type);
    void RoomNotMade();
    void AnimateToken(bool blue, bool Tutorial, bool isDrag);
    void PlayHandler();
    void SpendCardOrMoneyToPlay();
    void ShowMatchingScreen(bool isOpponent);
    // "Card", "Gems", or empty for Undefined.
    std::string GetPaymentType() const;

    // Name, picture and streak track.
    void SetPlayerName();
    void ShowData();
    void OnClickHandler();
    void Handler(ui::InputField* field);
    void FixLetters(ui::InputField* field);
    void SetNameNow();
    void LaterSetName();
    void SetImage();
    std::string GetLocalizedText() const;
    void SetStreakStatus(int streak);
    void ShowPrize(const std::string& type);
    void ExitReward();

    // The friend ids of a semicolon list, without empty entries and repeats, in their order.
    static std::vector<std::string> FriendIds(const std::string& list);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ShowNoInternet();
    void BarsShown(bool shown);
    void Refusal(OnlineLevelType type);
    void TakeStake(bool blue, OnlineCardsPayment card, OnlineCardsPayment coins);
    void PutTokenBack();
    void LoadComputerMatch();
    void ShowSide(const engine::Ref<ui::Image>& image, const engine::Ref<engine::GameObject>& frame,
                  const engine::Ref<engine::GameObject>& helmet);
    void Greet(const std::string& name);
    // The greeting row in the reading order of the app language.
    void LayOutGreeting();
    void OfferPlaceholderName();
    void ChangeAppLanguageHandler();
    int language_listener_ = 0;
    void WireStreakChests(int streak);
    void EndNameEditing(std::string) {
        Handler(input.get());
        FixLetters(input.get());
    }
    void Subscribe();
    void Unsubscribe();
    void CancelSearch();
};

}  // namespace quabon
