#pragma once

#include "engine/ref.h"
#include "engine/transform.h"

namespace quabon {

class FriendsListScript;
class LeaderBoardScript;
class LocalizationInMain;

// The friends screen (shell, friends tab, requests tab), hidden at full size under popups; its
// fixed texts are handed to the main scene's text filler.
engine::Ref<FriendsListScript> BuildFriendsScreen(engine::Transform* popups, LocalizationInMain& texts);

// The leaderboard screen with its pool of 100 rows, hidden and scaled to 0 under popups.
engine::Ref<LeaderBoardScript> BuildLeaderboardScreen(engine::Transform* popups, LocalizationInMain& texts);

}  // namespace quabon
