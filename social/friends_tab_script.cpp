/*
 * Runs the friends tab: it lists friends and sent requests, searches for players to add and
 * invites a friend to a game. On enabling, the list is rebuilt from the id lists and player
 * details held by GameManagerScript, and online states follow through a PhotonLobby event. A
 * finished search text goes to FirebaseScript, whose answer comes back as an event and is filtered
 * into FullFiltered. Row numbers tie everything together: social-network friends fill the first
 * facebook_rows_ rows, and entry k of FriendsInfo belongs to row facebook_rows_ + k.
 */
#include "social/friends_tab_script.h"

#include <algorithm>
#include <cctype>

#include "app/app_language.h"
#include "app/audio_manager_script.h"
#include "app/game_manager_script.h"
#include "app/game_platform.h"
#include "app/local_storage_manager.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "engine/tween/tweens.h"
#include "platform/image/image.h"
#include "social/facebook_data.h"
#include "social/facebook_friend_picture.h"
#include "social/firebase_script.h"
#include "social/id_list.h"
#include "social/row_pool.h"

namespace quabon {

namespace {

constexpr float kInviteSeconds = 0.25f;

// Both overloads skip a null part, so callers can pass the result of RowPart without checking it.
void SetShown(engine::Component* part, bool shown) {
    if (part) part->gameObject()->SetActive(shown);
}
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
void SetBackground(engine::GameObject* row, const ui::Sprite& sprite) {
    if (!row) return;
    if (auto image = row->GetComponent<ui::Image>()) image->SetSprite(sprite);
}
// Makes names comparable by trimming white space at both ends and lowering the case: "  Anna "
// becomes "anna". Text made of white space alone becomes empty.
std::string Folded(std::string_view text) {
    auto begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string_view::npos) return "";
    auto end = text.find_last_not_of(" \t\r\n");
    std::string folded(text.substr(begin, end - begin + 1));
    std::transform(folded.begin(), folded.end(), folded.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return folded;
}
void ShowName(ui::Text* text, const std::string& name) {
    if (text) text->SetText(PlainShaping(name));
}

}  // namespace

// Wires the rows that exist by now. Friend rows added later are wired by InitilizeFriendsList as
// it creates them.
void FriendsTabScript::Awake() {
    for (int j = 0; j < static_cast<int>(Add.size()); ++j) {
        if (Add[j]) Add[j]->onClick().AddListener(this, "AddPlayer" + std::to_string(j), [this, j] { AddPlayer(j); });
    }
    for (int j = 0; j < static_cast<int>(Play.size()); ++j) WireFriendRow(j);
    if (Input) {
        Input->onEndEdit().AddListener(this, &FriendsTabScript::FinishTyping);
        Input->onValueChanged().AddListener(this, &FriendsTabScript::ValueIsChanging);
        Input->onDeselect().AddListener(this, &FriendsTabScript::Exit);
    }
    // OnEnable removes this registration before it adds the handler again, so the two do not add
    // up.
    FirebaseScript::OnFriendRequestReceived.Add(this, &FriendsTabScript::ShowRecievdRequestsIndicator);
}

// The index is captured by value and is the row's number in the whole list, social-network rows
// included; PlayWithFriend subtracts those.
void FriendsTabScript::WireFriendRow(int index) {
    if (auto* play = RowPart(Play, index))
        play->onClick().AddListener(this, "PlayWithFriend" + std::to_string(index), [this, index] { PlayWithFriend(index); });
}

void FriendsTabScript::OnEnable() {
    // A friend game started from this tab scaled it away; it shows at full size again.
    if (transform()->childCount() > 0) transform()->GetChild(0)->SetLocalScale({1, 1, 1});
    // Has to come before the list is filled: SetupSprite tests activeInHierarchy, which is false
    // for every label while the friends panel is hidden.
    ShowSuggestedFriends(false);
    InitilizeFriendsList();
    // Scrolls both lists back to the top. The 6500 is the start_y with which the builder made
    // them, and the two must change together.
    for (const auto* content : {&AlreadyContent, &SuggestedContent})
        if (*content) (*content)->transform()->SetLocalPosition({0, -6500, 0});
    if (Input) Input->SetText("");
    // Clears earlier registrations first, so enabling the tab again does not leave a handler
    // registered twice.
    Unsubscribe();
    PhotonLobby::OnListIsReady.Add(this, &FriendsTabScript::SetFriendsStatus);
    FirebaseScript::OnUsersToAddIsLoaded.Add(this, &FriendsTabScript::GetUsersToAddInfoHandler);
    FirebaseScript::OnFriendRequestReceived.Add(this, &FriendsTabScript::ShowRecievdRequestsIndicator);
    // Zero carries no count of its own; it makes the handler count the stored requests.
    ShowRecievdRequestsIndicator(0);
}

void FriendsTabScript::OnDisable() { Unsubscribe(); }
void FriendsTabScript::OnDestroy() { Unsubscribe(); }

// Mirrors the additions in OnEnable. A handler added there but not removed here would go on being
// called while the tab is hidden.
void FriendsTabScript::Unsubscribe() {
    PhotonLobby::OnListIsReady.Remove(this, &FriendsTabScript::SetFriendsStatus);
    FirebaseScript::OnUsersToAddIsLoaded.Remove(this, &FriendsTabScript::GetUsersToAddInfoHandler);
    FirebaseScript::OnFriendRequestReceived.Remove(this, &FriendsTabScript::ShowRecievdRequestsIndicator);
}

// Goes from the name text to its parent, which relies on the builder making the name a direct
// child of the row. Gives null when the name or its parent is missing.
engine::GameObject* FriendsTabScript::FriendRow(int row) const {
    auto* name = RowPart(AlreadyNames, row);
    return name && name->transform()->parent() ? name->transform()->parent()->gameObject() : nullptr;
}

engine::GameObject* FriendsTabScript::ResultRow(int row) const {
    auto* name = RowPart(SuggestedNames, row);
    return name && name->transform()->parent() ? name->transform()->parent()->gameObject() : nullptr;
}

// Switches between friend list and search results together with their captions. It can turn the
// empty notice on but not off, so callers that need it gone hide it themselves.
void FriendsTabScript::ShowSuggestedFriends(bool IsSuggested) {
    SetShown(SuggestedFriendsPanel, IsSuggested);
    SetShown(AddText, IsSuggested);
    SetShown(AlreadyFriendsPanel, !IsSuggested);
    SetShown(playText, !IsSuggested);
    if (!IsSuggested && sizeOfFriends == 0) SetShown(EmptyIndicator, true);
}

// Rebuilds the rows in the order social-network friends, friends, sent requests. With 2, 3 and 1
// of them, n is 6: rows 0 and 1 are social, 2 to 4 are friends and row 5 is pending.
void FriendsTabScript::InitilizeFriendsList() {
    auto* game = GameManagerScript::Instance.get();
    if (!game) return;
    std::vector<std::string> sent = DistinctIds(game->SentRequests);
    std::vector<std::string> friends = DistinctIds(game->PlayerFriends);
    // Without a dictionary an empty one stands in, so the lookups below find nothing and need no
    // null check.
    auto details = game->UsersDetails ? game->UsersDetails->Clone()
                                      : std::make_shared<CloneableDictionary<std::string, PlayerInfo>>();
    FriendsInfo.clear();
    FriendsIds.clear();
    FriendsIDS.clear();
    // An id without stored details is left out, so the list can be shorter than the player's
    // friends.
    for (const auto& id : friends)
        if (auto it = details->find(id); it != details->end()) FriendsInfo.emplace_back(id, it->second);
    // A request whose receiver is now a friend is no longer pending. Dropping it here also keeps
    // that player from getting two rows.
    std::erase_if(sent, [&](const std::string& id) { return HasId(friends, id); });
    for (const auto& id : sent)
        if (auto it = details->find(id); it != details->end()) FriendsInfo.emplace_back(id, it->second);
    // Stores the shortened list, so the requests dropped above are gone from the saved data as
    // well.
    game->SentRequests = JoinIds(sent);
    LocalStorageManager::Save();

    const int F = game->FacebookFriends ? static_cast<int>(game->FacebookFriends->size()) : 0;
    int n = F + static_cast<int>(FriendsInfo.size());
    if (n > 0) SetShown(EmptyIndicator, false);
    int filled = LayOutRowPool(AlreadyContent, n, [this] {
        if (!AddFriendRow) return;
        AddFriendRow();
        // AddFriendRow has just appended a Play button, so the last index is the new row. Awake
        // has already run by then, which is why the click is wired here.
        WireFriendRow(static_cast<int>(Play.size()) - 1);
    });
    // Social-network friends first, by their position in the network's answer.
    if (game->FacebookFriends) {
        auto copy = game->FacebookFriends->Clone();
        // Copied into a vector because std::sort needs random access; the integer key is the
        // position to sort by.
        std::vector<std::pair<int, FacebookData>> ordered(copy->begin(), copy->end());
        std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        // Bounded by both counts, since fewer rows may have been filled than there are friends.
        for (int q = 0; q < std::min(F, filled); ++q) {
            const FacebookData& friend_data = ordered[q].second;
            ShowName(RowPart(AlreadyNames, q), friend_data.name.empty() ? "Player" + std::to_string(q) : friend_data.name);
            engine::Ref<ui::Image> image = RowPart(AlreadyImage, q);
            // A picture already held for this friend is used at once; otherwise a routine fetches
            // it while the list is being shown.
            if (auto cached = game->FacebookFriendsSprites.find(friend_data.id);
                cached != game->FacebookFriendsSprites.end()) {
                if (image) {
                    image->SetSprite(cached->second);
                    image->gameObject()->SetActive(true);
                }
            } else {
                StartRoutine(DownloadImageForFacebookFriend(friend_data.id, friend_data.image, image));
            }
            // These rows have no request behind them, so a label left over from the row's previous
            // use must go.
            SetShown(RowPart(PendingNames, q), false);
            SetShown(RowPart(Play, q), true);
        }
    }
    // Set before the status request below, because SetFriendsStatus uses it to turn an entry's
    // position into a row.
    facebook_rows_ = F;

    // Keeps the order of FriendsInfo, so the same k gives PlayWithFriend the id of the player
    // shown in the row.
    for (const auto& entry : FriendsInfo) FriendsIds.push_back(entry.first);

    for (int k = 0; F + k < filled; ++k) {
        int r = F + k;
        const auto& [id, info] = FriendsInfo[k];
        // Photon ids are collected in row order, because SetFriendsStatus matches the answer by
        // position.
        FriendsIDS.push_back(info.PhotonID);
        ShowName(RowPart(AlreadyNames, r), info.PlayerName.empty() ? "Player" + std::to_string(r) : info.PlayerName);
        bool pending = HasId(sent, id);
        SetShown(RowPart(PendingNames, r), pending);
        SetShown(RowPart(Play, r), !pending);
        if (FirebaseScript::Instance)
            FirebaseScript::Instance->GetUserImage(info.PlayerImage, id, RowPart(AlreadyImage, r), RowPart(AlreadyMask, r),
                                                   RowPart(AlreadyHemlet, r));
    }

    sizeOfFriends = n;
    if (n > 0 && PhotonLobby::Instance) PhotonLobby::Instance->GetFriendsStatus(FriendsIDS);
    else SetShown(EmptyIndicator, true);
    SetupSprite();
}

// Must run after the pending labels are set, as it reads their visibility to choose the
// background. Rows not in use get the normal one.
void FriendsTabScript::SetupSprite() {
    if (!AlreadyContent) return;
    for (int r = 0; r < AlreadyContent->transform()->childCount(); ++r) {
        auto* pending = RowPart(PendingNames, r);
        SetBackground(FriendRow(r), pending && pending->gameObject()->activeInHierarchy() ? PendingBg : NormalBg);
    }
}

// Entry k of the answer is checked against entry k of FriendsInfo and skipped if the ids differ,
// so a status cannot land on another player. With two social-network rows, k = 1 updates row 3.
void FriendsTabScript::SetFriendsStatus(const FriendStatusList& info) {
    int m = AlreadyContent ? AlreadyContent->transform()->childCount() : 0;
    for (int k = 0; k < static_cast<int>(info.size()); ++k) {
        if (k >= static_cast<int>(FriendsInfo.size())) break;
        if (FriendsInfo[k].second.PhotonID != info[k].first) continue;
        int r = facebook_rows_ + k;
        if (r >= m) break;
        ShowOnlineState(info[k].second, FriendRow(r), RowPart(OnlineFriendsIndicator, r), RowPart(AlreadyNames, r),
                        RowPart(Play, r), PlayOn, PlayOff);
    }
}

void FriendsTabScript::PlayWithFriend(int index) {
    auto* audio = AudioManagerScript::Instance.get();
    int k = index - facebook_rows_;
    // A social-network friend's row has no cloud id to invite: it answers like an offline friend.
    auto* row = FriendRow(index);
    // With two social-network rows, a click on row 1 gives k = -1 and is refused. The upper bound
    // covers rows without an entry.
    if (k < 0 || k >= static_cast<int>(FriendsIds.size()) || !row || row->tag() == "Offline") {
        if (audio) audio->PlayInGameEffects("Wrong");
        return;
    }
    std::string id = FriendsIds[k];
    if (auto cloud = FirebaseScript::Instance) cloud->SendInvitationRequest(id);
    // The animation ends later, when the tab may be gone, so the callback tests this reference
    // before using it.
    engine::Ref<FriendsTabScript> self(this);
    auto done = [self] {
        if (!self) return;
        auto* game = GameManagerScript::Instance.get();
        if (game) game->Sender = true;
        SetShown(self->OnlineMainUI, false);
        SetShown(self->PlayVsFriend, true);
        if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayOnlineBG("player_waiting");
        if (PhotonLobby::Instance) PhotonLobby::Instance->PlayWithFriend();
        if (game) game->SaveDataLocally();
        // The panel's parent is the root of the friends screen. Hiding it comes last, as that
        // takes this tab away too.
        if (auto* parent = self->transform()->parent()) parent->gameObject()->SetActive(false);
    };
    // With nothing to animate, the game starts at once.
    if (transform()->childCount() == 0) return done();
    // Shrinks the body that holds the tab's content; OnEnable restores its scale the next time the
    // tab opens.
    engine::Tweens::Scale(transform()->GetChild(0), 0, kInviteSeconds).SetTarget(this).OnComplete(done);
}

// While text is being typed the friend list gives way to the Add caption, but the results panel
// waits for FinishTyping. Clearing the text brings the friends back.
void FriendsTabScript::ValueIsChanging(std::string input) {
    SetShown(EmptyIndicator, false);
    if (input.empty()) return ShowSuggestedFriends(false);
    SetShown(AlreadyFriendsPanel, false);
    SetShown(playText, false);
    SetShown(AddText, true);
}

// Leaving the field with text in it keeps the search results on view.
void FriendsTabScript::Exit(std::string input) {
    if (input.empty()) ShowSuggestedFriends(false);
}

void FriendsTabScript::FinishTyping(std::string input) {
    ShowSuggestedFriends(true);
    SetShown(EmptyIndicator, false);
    int m = SuggestedContent ? SuggestedContent->transform()->childCount() : 0;
    for (int i = 0; i < m; ++i) {
        engine::Transform* row = SuggestedContent->transform()->GetChild(i);
        // Blanks the rows of the last search before the new answer arrives. The scale is reset
        // too, so a reused row shows at full size.
        row->gameObject()->SetActive(false);
        row->SetLocalScale({1, 1, 1});
        if (auto* name = RowPart(SuggestedNames, i)) name->SetText("");
    }
    // Emptied along with the rows, so that AddPlayer finds no entry from the previous search.
    FullFiltered.clear();
    if (input.empty()) return;
    // Kept because the answer arrives in a separate call, which filters by this text.
    inputString = input;
    if (auto cloud = FirebaseScript::Instance) cloud->GetUsersByNameFromRealTimeDataBase(input);
}

void FriendsTabScript::GetUsersToAddInfoHandler(Users users) {
    auto* game = GameManagerScript::Instance.get();
    if (!users || !game) return;
    std::vector<std::string> sent = DistinctIds(game->SentRequests);
    std::vector<std::string> excluded = DistinctIds(game->PlayerFriends);
    // Players with a request open in either direction are left out as well as friends, and the
    // player's own id follows below.
    for (auto list : {DistinctIds(game->PendingRequests), sent}) excluded.insert(excluded.end(), list.begin(), list.end());
    if (FirebaseScript::Instance) excluded.push_back(FirebaseScript::Instance->FirebaseID);
    // Matches the start of the name regardless of case: "an" finds "Anna" but not "Joanna".
    std::string prefix = Folded(inputString);
    FullFiltered.clear();
    for (const auto& [id, info] : *users)
        if (!HasId(excluded, id) && Folded(info.PlayerName).starts_with(prefix)) FullFiltered.emplace_back(id, info);
    // With no match the rows stay hidden, as FinishTyping left them.
    if (!FullFiltered.empty()) InitilizeSuggested(FullFiltered, sent);
}

// Puts entry i into row i. AddPlayer reads FullFiltered with the same index, so the order must not
// change between the two.
void FriendsTabScript::InitilizeSuggested(const OrderedSummaries& data, const std::vector<std::string>&) {
    int filled = LayOutRowPool(SuggestedContent, static_cast<int>(data.size()));
    for (int i = 0; i < filled; ++i) {
        const auto& [id, info] = data[i];
        ShowName(RowPart(SuggestedNames, i), info.PlayerName);
        SetShown(RowPart(SuggestedPendingNames, i), false);
        SetBackground(ResultRow(i), NormalBg);
        if (FirebaseScript::Instance)
            FirebaseScript::Instance->GetUserImage(info.PlayerImage, id, RowPart(SuggestedImage, i),
                                                   RowPart(SuggestedImageMasks, i), RowPart(SuggestedImageHemlets, i));
    }
}

// The row's own player gets the request, also when another result carries the same name.
void FriendsTabScript::AddPlayer(int Selected) {
    auto* game = GameManagerScript::Instance.get();
    if (!game || Selected < 0 || Selected >= static_cast<int>(FullFiltered.size())) return;
    std::string id = FullFiltered[Selected].first;
    // Ids are stored as one string, each new one followed by ";". Recording it here leaves the
    // player out of the next search and lists the request as pending.
    game->SentRequests += id + ";";
    if (auto cloud = FirebaseScript::Instance) cloud->SendFriendRequest(id);
    // The row goes but its entry stays in FullFiltered, because erasing it would shift the indexes
    // of the rows below.
    DismissRow(*this, ResultRow(Selected));
}

// A positive count is shown as given; zero or less means counting PendingRequests instead, so 0
// with three stored ids shows 3. The badge is hidden when the result is still 0.
void FriendsTabScript::ShowRecievdRequestsIndicator(int count) {
    int shown = count;
    if (shown <= 0 && GameManagerScript::Instance)
        shown = static_cast<int>(DistinctIds(GameManagerScript::Instance->PendingRequests).size());
    if (RequestsCount) RequestsCount->SetText(std::to_string(shown));
    SetShown(RequestIndicator, shown > 0);
}

engine::Routine FriendsTabScript::DownloadImageForFacebookFriend(std::string FBID, std::string uri,
                                                                 engine::Ref<ui::Image> img) {
    return DownloadFacebookFriendPicture(std::move(FBID), std::move(uri), std::move(img));
}

}  // namespace quabon
