#pragma once

#include "engine/ref.h"
#include "engine/transform.h"

namespace quabon {

class UI_Manageer;
class ChooseDifficultyScript;
class ChooseFriendPopUpScript;

// The online page's word-length picker ("ChooseDifficulty", the page's ChooseTokens) with its top
// bar, its card, the card's flying copy and the slot; hidden under popups. The home screen's
// online page must be built first.
engine::Ref<ChooseDifficultyScript> BuildChooseDifficulty(engine::Transform* popups, UI_Manageer& menu);

// The friend picker of a friend match ("FriendsToPickList"), over the word-length picker; its
// waiting panel is the online page's CompetitiveVSFriend.
engine::Ref<ChooseFriendPopUpScript> BuildFriendPicker(engine::Transform* popups, UI_Manageer& menu);

}  // namespace quabon
