/*
 * Fills a pooled list with Facebook friends on top and the entries of FriendsInfo below them, and
 * turns a press on a row into a game invitation. Enabling the object runs InitializeFriendList,
 * which gathers the details and passes on to InitializeFriendsLayout; that asks PhotonLobby for
 * the online states, and SetFriendsStatus paints them when OnListIsReady fires. The rows have no
 * record of their own: row r stands for entry r - facebook_rows_ of FriendsInfo, so layout, status
 * and press must all use the same offset and the same FriendsInfo. Every way out goes through
 * Close, which shrinks the panel before it deactivates the object.
 */
#include "online/choose_friend_pop_up_script.h"

#include <algorithm>

#include "app/app_language.h"
#include "app/audio_manager_script.h"
#include "app/game_manager_script.h"
#include "app/local_storage_manager.h"
#include "social/facebook_data.h"
#include "social/facebook_friend_picture.h"
#include "social/firebase_script.h"
#include "social/id_list.h"
#include "social/row_pool.h"

namespace quabon {

namespace {

// A null part is skipped, so a row that lacks an optional piece can be filled like the others.
template <typename T>
void Show(T* part, bool shown) {
    if (part) part->gameObject()->SetActive(shown);
}
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
// An empty name falls back to the row number: row 3 without a name reads "Player3".
void Name(ui::Text* text, const std::string& name, int row) {
    if (text) text->SetText(PlainShaping(name.empty() ? "Player" + std::to_string(row) : name));
}
// The first child is the part that shrinks on closing. Null means there is nothing to animate, and
// Close then finishes at once.
engine::Transform* Panel(engine::Transform* picker) { return picker->childCount() > 0 ? picker->GetChild(0) : nullptr; }

}  // namespace

void ChooseFriendPopUpScript::Awake() {
    if (Content) {
        contentTransform = Content->transform();
        maxCount = contentTransform->childCount();
    }
    // Wires the buttons present at this moment; rows added later are wired by the callback in
    // InitializeFriendsLayout.
    for (int i = 0; i < static_cast<int>(PlayVsFriend.size()); ++i) WireRow(i);
    if (BackBtn) BackBtn->onClick().AddListener(this, &ChooseFriendPopUpScript::BackOnClick);
}

void ChooseFriendPopUpScript::OnEnable() {
    // The previous closing left the panel at scale 0 and may have left inviting_ set, so both are
    // reset here; otherwise a reopened picker would be invisible or refuse to invite.
    inviting_ = false;
    if (auto* panel = Panel(transform())) panel->SetLocalScale({1, 1, 1});
    InitializeFriendList();
    // Removing first keeps one subscription per event however often the object is enabled.
    Unsubscribe();
    PhotonLobby::OnListIsReady.Add(this, &ChooseFriendPopUpScript::SetFriendsStatus);
    FirebaseScript::OnUsersDetailsAreLoaded.Add(this, &ChooseFriendPopUpScript::DetailsLoaded);
}

void ChooseFriendPopUpScript::OnDisable() { Unsubscribe(); }
void ChooseFriendPopUpScript::OnDestroy() { Unsubscribe(); }

void ChooseFriendPopUpScript::Unsubscribe() {
    PhotonLobby::OnListIsReady.Remove(this, &ChooseFriendPopUpScript::SetFriendsStatus);
    FirebaseScript::OnUsersDetailsAreLoaded.Remove(this, &ChooseFriendPopUpScript::DetailsLoaded);
}

void ChooseFriendPopUpScript::WireRow(int index) {
    // The index is captured by value, so each button goes on reporting its own row. A slot without
    // a button is left alone.
    if (auto* play = RowPart(PlayVsFriend, index))
        play->onClick().AddListener(this, "PlayWithFriend" + std::to_string(index), [this, index] { PlayWithFriend(index); });
}

engine::GameObject* ChooseFriendPopUpScript::Row(int index) const {
    auto* play = RowPart(PlayVsFriend, index);
    return play && play->transform()->parent() ? play->transform()->parent()->gameObject() : nullptr;
}

void ChooseFriendPopUpScript::InitializeFriendList() {
    auto* game = GameManagerScript::Instance.get();
    if (!game) return;
    Friends = DistinctIds(game->PlayerFriends);
    std::vector<std::string> requests = DistinctIds(game->SentRequests);
    FriendsInfo.clear();
    // The friends' details are asked for when the search is set up; until they come the list
    // stays open and empty, and fills when they arrive.
    if (!game->UsersDetails) {
        LayOutRowPool(Content, 0);
        return;
    }
    // Works on a clone, so the lookups below don't depend on later changes to the shared
    // dictionary.
    auto details = game->UsersDetails->Clone();
    // A friend without loaded details gets no row but stays in Friends. With friends a, b, c and
    // details for a and c, only a and c are listed.
    for (const auto& id : Friends)
        if (auto it = details->find(id); it != details->end()) FriendsInfo.emplace(id, it->second);
    // A request to someone who is now a friend is no longer pending. With friends {a} and requests
    // {a, b}, only b is kept and written back to SentRequests below. This needs the details to be
    // loaded, since the early return above leaves SentRequests as it was.
    std::erase_if(requests, [&](const std::string& id) { return HasId(Friends, id); });
    for (const auto& id : requests)
        if (auto it = details->find(id); it != details->end()) FriendsInfo.emplace(id, it->second);
    game->SentRequests = JoinIds(requests);
    LocalStorageManager::Save();
    if (!FriendsInfo.empty()) return InitializeFriendsLayout(requests);
    // Nobody to invite: the picker closes and the word-length picker stays with its stake.
    Close(nullptr);
}

void ChooseFriendPopUpScript::InitializeFriendsLayout(const std::vector<std::string>& requests) {
    auto* game = GameManagerScript::Instance.get();
    if (!game) return;
    std::vector<std::pair<int, FacebookData>> facebook;
    if (game->FacebookFriends) {
        auto copy = game->FacebookFriends->Clone();
        facebook.assign(copy->begin(), copy->end());
        // Sorting by the number key gives the Facebook rows the same order on each layout,
        // whatever order the dictionary yields.
        std::sort(facebook.begin(), facebook.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    }
    const int F = static_cast<int>(facebook.size());
    const int entries = F + static_cast<int>(FriendsInfo.size());
    // The callback relies on AddRow having appended its button to PlayVsFriend, which makes the
    // new row the last index. Both loops below stop at maxLoop, so entries beyond the rows the
    // pool could provide are not shown.
    maxLoop = LayOutRowPool(Content, entries, [this] {
        if (!AddRow) return;
        AddRow();
        WireRow(static_cast<int>(PlayVsFriend.size()) - 1);
    });
    if (contentTransform) maxCount = contentTransform->childCount();
    for (int i = 0; i < std::min(F, maxLoop); ++i) {
        const FacebookData& person = facebook[i].second;
        Name(RowPart(FriendName, i), person.name, i);
        engine::Ref<ui::Image> image = RowPart(Images, i);
        if (auto cached = game->FacebookFriendsSprites.find(person.id); cached != game->FacebookFriendsSprites.end()) {
            if (image) image->SetSprite(cached->second);
            Show(image.get(), true);
        } else {
            StartRoutine(DownloadFacebookFriendPicture(person.id, person.image, image));
        }
        // Rows are reused, so both parts are set each time; a row that was pending in an earlier
        // layout would otherwise keep its label and hide its button.
        Show(RowPart(PendingNames, i), false);
        Show(RowPart(PlayVsFriend, i), true);
    }
    // Stores the full count F because the rows below start at F. With 2 Facebook friends and 3
    // entries, the entries take rows 2 to 4.
    facebook_rows_ = F;

    FriendsIDS.clear();
    int k = 0;
    for (const auto& [id, info] : FriendsInfo) {
        const int r = F + k++;
        if (r >= maxLoop) break;
        Name(RowPart(FriendName, r), info.PlayerName, r);
        // Friends were removed from requests earlier, so only a player who isn't a friend yet
        // shows the label instead of the play button.
        const bool pending = HasId(requests, id);
        Show(RowPart(PendingNames, r), pending);
        Show(RowPart(PlayVsFriend, r), !pending);
        if (FirebaseScript::Instance)
            FirebaseScript::Instance->GetUserImage(info.PlayerImage, id, RowPart(Images, r), RowPart(Masks, r),
                                                   RowPart(Hemlets, r));
        FriendsIDS.push_back(info.PhotonID);
    }
    // Must follow both loops, because it picks each background from the label's active state that
    // they set.
    SetupSprite();
    if (PhotonLobby::Instance) PhotonLobby::Instance->GetFriendsStatus(FriendsIDS);
}

void ChooseFriendPopUpScript::SetupSprite() {
    for (int r = 0; r < static_cast<int>(PendingNames.size()); ++r) {
        auto* label = RowPart(PendingNames, r);
        auto* row = Row(r);
        if (!label || !row) continue;
        if (auto background = row->GetComponent<ui::Image>())
            background->SetSprite(label->gameObject()->activeSelf() ? PendingBg : NormalBg);
    }
}

void ChooseFriendPopUpScript::SetFriendsStatus(const FriendStatusList& info) {
    for (int i = 0; i < static_cast<int>(info.size()) && i < static_cast<int>(FriendsInfo.size()); ++i) {
        // Answers are matched by position and by PhotonID, so one that belongs to an earlier list
        // is ignored. With facebook_rows_ 2, a matching info[1] updates row 3.
        if ((FriendsInfo.begin() + i)->second.PhotonID != info[i].first) continue;
        const int r = facebook_rows_ + i;
        ShowOnlineState(info[i].second, Row(r), RowPart(OnlineFriendsIndicator, r), RowPart(FriendName, r),
                        RowPart(PlayVsFriend, r), PlayOn, PlayOff);
    }
}

void ChooseFriendPopUpScript::PlayWithFriend(int index) {
    auto* audio = AudioManagerScript::Instance.get();
    // With 2 Facebook rows, index 1 gives -1 and is refused, while index 4 gives entry 2.
    const int k = index - facebook_rows_;
    auto* row = Row(index);
    // A social-network friend's row has no cloud id to invite: it answers like an offline friend.
    if (k < 0 || k >= static_cast<int>(FriendsInfo.size()) || !row || row->tag() == "Offline") {
        if (audio) audio->PlayInGameEffects("Wrong");
        return;
    }
    // One invitation per opening: a second press while the picker closes sends no other.
    if (inviting_) return;
    inviting_ = true;
    // The invitation takes the dictionary key, not the PhotonID that the status request uses.
    if (FirebaseScript::Instance) FirebaseScript::Instance->SendInvitationRequest((FriendsInfo.begin() + k)->first);
    engine::Ref<ChooseFriendPopUpScript> self(this);
    Close([self] {
        auto* game = GameManagerScript::Instance.get();
        if (game) game->Sender = true;
        Show(self->OnlineMainUI, false);
        Show(self->PlayVSFriend, true);
        if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayOnlineBG("player_waiting");
        if (PhotonLobby::Instance) PhotonLobby::Instance->PlayWithFriend();
        if (game) game->SaveDataLocally();
    });
}

void ChooseFriendPopUpScript::BackOnClick() {
    engine::Ref<ChooseFriendPopUpScript> self(this);
    // These panels change only after the shrink has ended. When the picker closes itself because
    // there is nobody to list, this step doesn't run.
    Close([self] {
        Show(self->ChooseToken, false);
        for (const auto* bar : {&self->NavBar, &self->TopBar, &self->Swiper}) Show(*bar, true);
        Show(self->TokensTopBar, false);
    });
}

// Runs `then` while the object is still active, then deactivates it, which leads to OnDisable and
// drops the subscriptions. The work happens after kCloseSeconds, or immediately when there is no
// panel, so callers can't count on either timing. The self test covers a picker destroyed while
// the tween was running.
void ChooseFriendPopUpScript::Close(std::function<void()> then) {
    engine::Ref<ChooseFriendPopUpScript> self(this);
    auto done = [self, then = std::move(then)] {
        if (!self) return;
        if (then) then();
        self->gameObject()->SetActive(false);
    };
    auto* panel = Panel(transform());
    if (!panel) return done();
    engine::Tweens::Scale(panel, 0, kCloseSeconds).SetTarget(this).OnComplete(done);
}

engine::Routine ChooseFriendPopUpScript::DownloadImageForFacebookFriend(std::string FBID, std::string uri,
                                                                        engine::Ref<ui::Image> img) {
    return DownloadFacebookFriendPicture(std::move(FBID), std::move(uri), std::move(img));
}

}  // namespace quabon
