#pragma once

// STAND-INS until the friends backend lands: the cloud and social-network calls that the friends
// screens and the main menu make, under the names those components will have. Each call is only
// recorded; the social-network login state is whatever a test sets.

#include <string>
#include <vector>

namespace quabon {

struct FriendsBackend {
    // What the screens asked for, in order ("SendFriendRequest id", ...).
    static inline std::vector<std::string> Calls;
    static inline bool LoggedInToFacebook = false;

    // FirebaseScript's friend and invitation writes.
    static void SendFriendRequest(const std::string& playerId) { Calls.push_back("SendFriendRequest " + playerId); }
    static void AddFriend(const std::string& playerId) { Calls.push_back("AddFriend " + playerId); }
    static void RemoveFriendRequest(const std::string& playerId) { Calls.push_back("RemoveFriendRequest " + playerId); }
    static void SendInvitationRequest(const std::string& id) { Calls.push_back("SendInvitationRequest " + id); }
    // FirebaseScript's name search; its answer comes through FirebaseScript::OnUsersToAddIsLoaded.
    static void GetUsersByNameFromRealTimeDataBase(const std::string& name) {
        Calls.push_back("GetUsersByNameFromRealTimeDataBase " + name);
    }
    // FacebookManagerScript's login state and login.
    static bool IsLoggedInToFacebook() { return LoggedInToFacebook; }
    static void LogIn() { Calls.push_back("LogIn"); }

    static void Reset() {
        Calls.clear();
        LoggedInToFacebook = false;
    }
};

}  // namespace quabon
