#pragma once

#include <string>

namespace quabon {

// Another player's summary, as the leaderboard, searches and friends lists show it.
struct PlayerInfo {
    int PlayerScore = 0;
    std::string PlayerName;
    std::string PlayerImage;
    std::string PlayerFriends;
    std::string PendingRequests;
    std::string SentRequests;
    std::string PhotonID;
    bool operator==(const PlayerInfo&) const = default;
};

}  // namespace quabon
