/*
 * Shows the pending friend requests as pooled rows and applies the player's answers. GetRequests
 * pairs the ids in PendingRequests with the given summaries in RequestsInfo, and the layout fills
 * the rows in that order. The row number ties the parts together: click handlers hold it, and
 * Answer uses it to find both the id in RequestsInfo and the row under Content. An answer changes
 * the local lists first, then goes to FirebaseScript, and the row is dismissed last.
 */
#include "social/friend_requests_script.h"

#include "app/app_language.h"
#include "app/game_manager_script.h"
#include "engine/transform.h"
#include "social/firebase_script.h"
#include "social/id_list.h"
#include "social/row_pool.h"

namespace quabon {

void FriendRequestsScript::Awake() {
    maxCount = Content ? Content->transform()->childCount() : 0;
    for (int j = 0; j < static_cast<int>(Accept.size()); ++j) WireRequestRow(j);
}

// The handlers keep the row number, not an id, so a row refilled with another requester answers
// for the one it now shows.
void FriendRequestsScript::WireRequestRow(int index) {
    if (auto* accept = RowPart(Accept, index))
        accept->onClick().AddListener(this, "Accept" + std::to_string(index), [this, index] { AcceptFriendRequest(index); });
    if (auto* refuse = RowPart(Refuse, index))
        refuse->onClick().AddListener(this, "Refuse" + std::to_string(index), [this, index] { RefuseFriendRequest(index); });
}

void FriendRequestsScript::OnEnable() {
    if (Content) Content->transform()->SetLocalPosition({0, -6500, 0});
}

void FriendRequestsScript::GetRequests(const Summaries& database) {
    auto* game = GameManagerScript::Instance.get();
    if (!game || game->PendingRequests.empty()) return;
    RequestsInfo.clear();
    // An id repeated in PendingRequests gives one entry; an id without a summary gives none but
    // stays pending.
    for (const auto& id : DistinctIds(game->PendingRequests))
        if (database)
            if (auto it = database->find(id); it != database->end()) RequestsInfo.emplace_back(id, it->second);
    if (!RequestsInfo.empty()) InitilizeFriendRequestsLayout(RequestsInfo);
}

void FriendRequestsScript::InitilizeFriendRequestsLayout(const OrderedSummaries& data) {
    maxCount = Content ? Content->transform()->childCount() : 0;
    int filled = LayOutRowPool(Content, static_cast<int>(data.size()), [this] {
        if (!AddRequestRow) return;
        AddRequestRow();
        // The new row's parts come last in the lists: with five Accept buttons after the call, the
        // index is 4. Awake wired only the rows present then.
        WireRequestRow(static_cast<int>(Accept.size()) - 1);
    });
    maxCount = Content ? Content->transform()->childCount() : 0;
    for (int i = 0; i < filled; ++i) {
        const auto& [id, info] = data[i];
        Content->transform()->GetChild(i)->SetLocalScale({1, 1, 1});
        if (auto* name = RowPart(PlayersNames, i)) name->SetText(PlainShaping(info.PlayerName.empty() ? "Player1" : info.PlayerName));
        if (FirebaseScript::Instance)
            FirebaseScript::Instance->GetUserImage(info.PlayerImage, id, RowPart(ProfileImages, i), RowPart(ProfileMasks, i),
                                                   RowPart(ProfileHemlets, i));
    }
}

void FriendRequestsScript::AcceptFriendRequest(int index) { Answer(index, true); }
void FriendRequestsScript::RefuseFriendRequest(int index) { Answer(index, false); }

// The answer goes to the requester the row shows, also when two requesters share a name.
void FriendRequestsScript::Answer(int index, bool accept) {
    auto* game = GameManagerScript::Instance.get();
    if (!game || index < 0 || index >= static_cast<int>(RequestsInfo.size()) || !Content ||
        index >= Content->transform()->childCount())
        return;
    std::string id = RequestsInfo[index].first;
    auto pending = DistinctIds(game->PendingRequests);
    // With a, b and a pending, answering a leaves just b, whether it was accepted or refused.
    std::erase(pending, id);
    game->PendingRequests = JoinIds(pending);
    if (accept) {
        game->PlayerFriends += id + ";";
        if (auto cloud = FirebaseScript::Instance) cloud->AddFriend(id);
    } else {
        if (auto cloud = FirebaseScript::Instance) cloud->RemoveFriendRequest(id);
    }
    DismissRow(*this, Content->transform()->GetChild(index)->gameObject());
}

}  // namespace quabon
