// The online page's buttons and panels, the connection with its pending destination, and the
// page's subscriptions.
#include "engine/core.h"
#include "online/online_ui_script.h"

#include <algorithm>
#include <sstream>
#include <utility>

#include "app/app_language.h"
#include "app/audio_manager_script.h"
#include "app/game_manager_script.h"
#include "app/no_internet_connection.h"
#include "app/paging_controller.h"
#include "app/ui_loading.h"
#include "app/ui_manageer.h"
#include "app/ui_manageer_parts.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"
#include "online/online_tutorial.h"
#include "online/photon_lobby.h"
#include "online/photon_room.h"
#include "platform/device/network_status.h"
#include "social/cloud_services.h"
#include "social/firebase_script.h"
#include "social/friend_requests_script.h"
#include "social/leader_board_script.h"

namespace quabon {

namespace {

using namespace menu_parts;

constexpr float kPanelSeconds = 0.25f;

GameManagerScript* Game() { return GameManagerScript::Instance.get(); }
// Asked anew at each press, so a connection lost since the page opened is noticed.
bool Online() { return platform::NetworkStatus::shared().reachable(); }
void Planets(bool state, float value) {
    if (Game() && Game()->Loader) Game()->Loader->PlayPlanets(state, value);
}

}  // namespace

// Splits at semicolons, drops empty parts and repeats, and keeps the order of first appearance:
// "a;;b;a" gives a and b. An empty string gives an empty list, which PlayVsFriendOnClick takes as
// having no friends.
std::vector<std::string> OnlineUIScript::FriendIds(const std::string& list) {
    std::vector<std::string> ids;
    std::stringstream in(list);
    std::string id;
    while (std::getline(in, id, ';'))
        if (!id.empty() && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    return ids;
}

void OnlineUIScript::Awake() {
    Payment = OnlineCardsPayment::Undefined;
    // Removing the same handler first means a button wired twice still answers a press once.
    auto wire = [this](const engine::Ref<ui::Button>& button, void (OnlineUIScript::*handler)()) {
        if (!button) return;
        button->onClick().RemoveListener(this, handler);
        button->onClick().AddListener(this, handler);
    };
    wire(FriendList, &OnlineUIScript::ShowFriendList);
    wire(LeaderBoard, &OnlineUIScript::ShowLeaderBoard);
    wire(PlayVsFriend, &OnlineUIScript::PlayVsFriendOnClick);
    wire(PlayVSRandom, &OnlineUIScript::PlayVsRandomOnClick);
    wire(CustomBuilt, &OnlineUIScript::ShowCustomBuilt);
    wire(PlayerNameButton, &OnlineUIScript::ShowData);
    wire(BackPlayVsFriend, &OnlineUIScript::CancelPlayVsFriendOnClick);
    wire(BackPlayVsRandom, &OnlineUIScript::CancelPlayVsRandomOnClick);
    wire(nextBtn, &OnlineUIScript::SetNameNow);
    wire(laterBtn, &OnlineUIScript::LaterSetName);
    wire(addImg, &OnlineUIScript::SetImage);
    wire(ExitBtn, &OnlineUIScript::ExitReward);
    Subscribe();
    SetStreakStatus(Game() ? Game()->playerStreakCount : 0);
}

// Joins the page to events raised by the cloud, the tutorial and the lobby; the methods that start
// a request return at once and the answer arrives here. Each Remove before its Add keeps a second
// call from doubling a handler.
void OnlineUIScript::Subscribe() {
    FirebaseScript::OnLeaderboardIsLoaded.Remove(this, &OnlineUIScript::FillTheLeaderBoard);
    FirebaseScript::OnLeaderboardIsLoaded.Add(this, &OnlineUIScript::FillTheLeaderBoard);
    FirebaseScript::OnUsersDetailsAreLoaded.Remove(this, &OnlineUIScript::FillFriendsList);
    FirebaseScript::OnUsersDetailsAreLoaded.Add(this, &OnlineUIScript::FillFriendsList);
    // The same event feeds two handlers: one opens the friends panel, the other passes the details
    // to the requests list.
    FirebaseScript::OnUsersDetailsAreLoaded.Remove(this, &OnlineUIScript::FillRequests);
    FirebaseScript::OnUsersDetailsAreLoaded.Add(this, &OnlineUIScript::FillRequests);
    OnlineTutorial::OnTutorialFinished.Remove(this, &OnlineUIScript::SetPlayerName);
    OnlineTutorial::OnTutorialFinished.Add(this, &OnlineUIScript::SetPlayerName);
    // The second half of CheckPhotonStatus, which stores where to go before it asks for the
    // connection.
    PhotonLobby::OnConnectedToServer.Remove(this, &OnlineUIScript::ShowDestination);
    PhotonLobby::OnConnectedToServer.Add(this, &OnlineUIScript::ShowDestination);
    PhotonLobby::OnFriendsCountIsReady.Remove(this, &OnlineUIScript::UpdateFriendCount);
    PhotonLobby::OnFriendsCountIsReady.Add(this, &OnlineUIScript::UpdateFriendCount);
    PhotonLobby::OnRoomNotMade.Remove(this, &OnlineUIScript::RoomNotMade);
    PhotonLobby::OnRoomNotMade.Add(this, &OnlineUIScript::RoomNotMade);
}

// Also removes the two PhotonRoom handlers and the language listener added in OnEnable. The events
// are static and outlive the page, so a handler left behind would be called on a page that is
// gone. OnDisable and OnDestroy both come here; a second pass finds nothing to remove.
void OnlineUIScript::Unsubscribe() {
    FirebaseScript::OnLeaderboardIsLoaded.Remove(this, &OnlineUIScript::FillTheLeaderBoard);
    FirebaseScript::OnUsersDetailsAreLoaded.Remove(this, &OnlineUIScript::FillFriendsList);
    FirebaseScript::OnUsersDetailsAreLoaded.Remove(this, &OnlineUIScript::FillRequests);
    OnlineTutorial::OnTutorialFinished.Remove(this, &OnlineUIScript::SetPlayerName);
    PhotonLobby::OnConnectedToServer.Remove(this, &OnlineUIScript::ShowDestination);
    PhotonLobby::OnRoomNotMade.Remove(this, &OnlineUIScript::RoomNotMade);
    PhotonLobby::OnFriendsCountIsReady.Remove(this, &OnlineUIScript::UpdateFriendCount);
    PhotonRoom::OnLoadingOnline.Remove(this, &OnlineUIScript::SpendCardOrMoneyToPlay);
    PhotonRoom::OnMatchingPlayers.Remove(this, &OnlineUIScript::ShowMatchingScreen);
    UnsubscribeLanguageChanged(language_listener_);
}

void OnlineUIScript::OnEnable() {
    // The old handle goes in and the new one is kept, because Unsubscribe needs it to end the
    // subscription.
    language_listener_ = SubscribeLanguageChanged(language_listener_, [self = engine::Ref<OnlineUIScript>(this)] {
        if (self) self->ChangeAppLanguageHandler();
    });
    PhotonRoom::OnLoadingOnline.Remove(this, &OnlineUIScript::SpendCardOrMoneyToPlay);
    PhotonRoom::OnLoadingOnline.Add(this, &OnlineUIScript::SpendCardOrMoneyToPlay);
    PhotonRoom::OnMatchingPlayers.Remove(this, &OnlineUIScript::ShowMatchingScreen);
    PhotonRoom::OnMatchingPlayers.Add(this, &OnlineUIScript::ShowMatchingScreen);
    // Keyed listeners: enabling the page again does not add them twice.
    if (input)
        input->onEndEdit().AddListener(this, "EndNameEditing", [self = engine::Ref<OnlineUIScript>(this)](std::string text) {
            if (self) self->EndNameEditing(std::move(text));
        });
}

void OnlineUIScript::OnDisable() { Unsubscribe(); }
void OnlineUIScript::OnDestroy() { Unsubscribe(); }

// The three are switched together, so a panel that covers the page and the cancel that brings it
// back cannot leave one of them behind.
void OnlineUIScript::BarsShown(bool shown) {
    SetShown(NavBar, shown);
    SetShown(TopBar, shown);
    SetShown(Swiper, shown);
}

static void StopSwiping(const engine::Ref<engine::GameObject>& swiper) {
    if (!swiper) return;
    if (auto pages = swiper->GetComponent<PagingController>()) pages->CanMove = false;
}

void OnlineUIScript::ShowNoInternet() {
    if (!NoInternetConnection) return;
    NoInternetConnection->SetActive(true);
    auto popup = NoInternetConnection->GetComponent<quabon::NoInternetConnection>();
    if (auto layer = NoInternetConnection->GetComponent<ui::Image>())
        ui::UITweens::Fade(layer.get(), 1, kPanelSeconds).SetTarget(this);
    // Prefers the panel the popup's script names and falls back to the object's first child, so
    // the popup opens even without that script.
    engine::Transform* panel = popup && popup->Popup ? popup->Popup->transform() : FirstChild(NoInternetConnection);
    if (panel) engine::Tweens::Scale(panel, 1, kPanelSeconds).SetTarget(this);
}

void OnlineUIScript::ShowFriendList() {
    Click();
    StopSwiping(Swiper);
    // The panel does not open here: the request goes through the connection, then ShowDestination,
    // then FillFriendsList.
    if (Online()) CheckPhotonStatus("Friend");
    else ShowNoInternet();
}

void OnlineUIScript::ShowLeaderBoard() {
    Click();
    StopSwiping(Swiper);
    if (!Online()) return ShowNoInternet();
    // A leaderboard loaded earlier is shown at once without asking the cloud again.
    if (Game() && Game()->Leaderboard) return FillTheLeaderBoard(Game()->Leaderboard);
    if (!FirebaseScript::Instance || !CloudServices::Database()) {
        // No cloud to ask: the list opens empty rather than never.
        FillTheLeaderBoard(std::make_shared<CloneableDictionary<std::string, PlayerInfo>>());
        return;
    }
    // Answered through OnLeaderboardIsLoaded, which calls FillTheLeaderBoard with the result.
    FirebaseScript::Instance->GetLeaderboardData();
}

void OnlineUIScript::PlayVsFriendOnClick() {
    if (Game()) Game()->IsFriend = true;
    StopSwiping(Swiper);
    if (!Online()) return ShowNoInternet();
    // Read again at each press, so friends added since the last one count. Without a manager the
    // list is empty and the player goes to the friends panel.
    Friends = FriendIds(Game() ? Game()->PlayerFriends : "");
    // A player without friends is sent to the friends panel first.
    CheckPhotonStatus(Friends.empty() ? "Friend" : "Token");
}

void OnlineUIScript::PlayVsRandomOnClick() {
    if (Game()) Game()->IsFriend = false;
    StopSwiping(Swiper);
    if (Online()) CheckPhotonStatus("Token");
    else ShowNoInternet();
}

// Hides two of the bars by hand and not through BarsShown, because the top bar stays visible here.
void OnlineUIScript::ShowCustomBuilt() {
    SetShown(CustomBuiltUI, true);
    SetShown(NavBar, false);
    SetShown(Swiper, false);
}

// The shared way back from a search, used by both cancel buttons and by RoomNotMade. It shows the
// main panel, hides the search's panels and the picker, gives the bars back and then cancels the
// game in the lobby.
void OnlineUIScript::CancelSearch() {
    Click();
    if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayOnlineBG("online_main");
    SetShown(CompetitiveMainPanel, true);
    for (const auto* panel : {&CompetitiveVSRandom, &CompetitiveVSFriend, &MatchingPlayersScreen, &ChooseTokens})
        SetShown(*panel, false);
    BarsShown(true);
    // Nothing was taken yet, so nothing is given back.
    if (PhotonLobby::Instance) PhotonLobby::Instance->CancelOnLineGame();
}

// The search's room could not be made: back to the page, and the player is told.
void OnlineUIScript::RoomNotMade() {
    CancelSearch();
    if (Manager) Manager->ShowMessage("RoomNotMadeTitle", "RoomNotMade");
}

void OnlineUIScript::CancelPlayVsFriendOnClick() { CancelSearch(); }
void OnlineUIScript::CancelPlayVsRandomOnClick() { CancelSearch(); }

void OnlineUIScript::CheckPhotonStatus(const std::string& destination) {
    Planets(true, 0.5f);
    // Has to be stored before the connection is asked for: if the answer came during that call,
    // ShowDestination would find no destination and return.
    type = destination;
    if (PhotonLobby::Instance) PhotonLobby::Instance->ConnectToOnline();
    BarsShown(false);
}

// Runs when the lobby is connected and uses up the stored destination; clearing it keeps a later
// connection from opening the same panel again. If the users' details are missing they are
// requested here, and the loader stays on until FillFriendsList turns it off.
void OnlineUIScript::ShowDestination() {
    if (type.empty()) return;  // a connection started elsewhere
    const bool loaded = Game() && Game()->UsersDetails;
    if (loaded) {
        Planets(false, 1);
    } else {
        Planets(true, 0.75f);
        if (FirebaseScript::Instance) FirebaseScript::Instance->GetUsersDetails();
    }
    if (type == "Token") {
        type.clear();
        SetShown(TokensTopBar, true);
        SetShown(ChooseTokens, true);
    } else if (type == "Friend") {
        type.clear();
        // Without the details nothing opens yet; their arrival calls FillFriendsList through
        // OnUsersDetailsAreLoaded.
        if (loaded) FillFriendsList(Game()->UsersDetails);
    }
}

void OnlineUIScript::FillFriendsList(Summaries) {
    // Comes before the returns below, so the loader also stops for a player who is on the way to
    // the picker. The check on `type` covers details that arrive before ShowDestination has opened
    // it.
    Planets(false, 1);
    // Details that arrive once the picker is open leave the picker in front.
    if (type == "Token" || (ChooseTokens && ChooseTokens->activeSelf())) return;
    if (!FriendListPanel) return;
    FriendListPanel->SetActive(true);
    engine::Tweens::Scale(FriendListPanel->transform(), 1, kPanelSeconds).SetTarget(this);
}

void OnlineUIScript::FillRequests(Summaries slots) {
    if (Requests) Requests->GetRequests(slots);
}

void OnlineUIScript::FillTheLeaderBoard(Summaries slots) {
    // Null means no data and leaves the page as it is, bars included; an empty list still opens
    // the panel. That is why ShowLeaderBoard passes an empty dictionary when there is no cloud.
    if (!slots) return;
    BarsShown(false);
    if (!LeaderboardPanel) return;
    LeaderboardPanel->SetActive(true);
    if (auto board = LeaderboardPanel->GetComponent<LeaderBoardScript>()) board->FillTheLeaderBoard(slots);
}

// At zero or below the badge is hidden and its text left alone, so a 0 is not shown.
void OnlineUIScript::UpdateFriendCount(int count) {
    SetShown(CountParent, count > 0);
    if (count > 0 && CountTxt) CountTxt->SetText(std::to_string(count));
}

}  // namespace quabon
