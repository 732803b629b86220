#pragma once

// STAND-INS until the multiplayer rooms land: the lobby and room calls and events that the friends
// screens and the main menu use. Calls are only recorded; tests raise the events themselves.

#include <string>
#include <utility>
#include <vector>

#include "engine/event.h"

namespace quabon {

// Online state by multiplayer user id, in the order the ids were asked.
using FriendsStatus = std::vector<std::pair<std::string, bool>>;

struct PhotonLobby {
    static inline engine::Event<FriendsStatus> OnListIsReady;
    static inline std::vector<std::string> Calls;

    static void GetFriendsStatus(const std::vector<std::string>& ids) {
        std::string call = "GetFriendsStatus";
        for (const auto& id : ids) call += " " + id;
        Calls.push_back(call);
    }
    static void PlayWithFriend() { Calls.push_back("PlayWithFriend"); }
    static void CancelOnLineGame() { Calls.push_back("CancelOnLineGame"); }
};

struct PhotonRoom {
    static inline engine::Event<> OnFriendTimeOut;
    static inline engine::Event<> OnInvitationIsCancelled;
};

}  // namespace quabon
