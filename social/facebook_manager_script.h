#pragma once

#include <memory>
#include <string>

#include "app/cloneable_dictionary.h"
#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/ref.h"
#include "engine/routine/routine.h"
#include "services/social/social_network.h"
#include "social/facebook_data.h"

namespace quabon {

class SocialLoginDialog;

// The social-network connection: the log-in (our own small dialog stands where the network's
// screen would be), the cloud sign-in with its access token, the profile name, the player's picture
// link and the friends map that the friends lists show first.
class FacebookManagerScript : public engine::Behaviour {
public:
    using FriendsList = std::shared_ptr<CloneableDictionary<int, FacebookData>>;

    // How a log-in through the dialog ended.
    struct LoginResult {
        bool cancelled = false;
        std::string error;  // empty on success
    };

    static inline engine::Ref<FacebookManagerScript> Instance;
    static inline engine::Event<FriendsList> OnFriendsListLoaded;
    static inline std::string fbUserPictureLink;
    static inline std::string FacebookUserID;
    static inline std::string FacebookUserName;
    static inline bool FacebookIsConnected = false;
    // The one friends map: cleared and refilled by each answer, never replaced.
    static inline const FriendsList friendsDetails = std::make_shared<CloneableDictionary<int, FacebookData>>();
    static const std::string& FBUserPictureLink() { return fbUserPictureLink; }

    static constexpr float LogoutPollSeconds = 0.5f;

    // The dialog the log-in opens (built by BuildSocialLoginDialog).
    engine::Ref<SocialLoginDialog> LoginDialog;

    void Initialize();
    bool IsInitialized() const { return initialized_; }
    bool IsLoggedInToFacebook() const;
    // The connection's state for callers that may run before it exists.
    static bool LoggedIn() { return Instance && Instance->IsLoggedInToFacebook(); }

    static void LogIn();
    void OnLogIn(const LoginResult& result);
    void GetFacebookDetails(const services::SocialNetwork::GraphAnswer& result);
    static void GetFacebookFriendsDetails();
    static void FacebookLogout();
    engine::Routine checkForLogout();

    void Awake() override;
    void OnDestroy() override;

private:
    static void ParseFriends(const services::SocialNetwork::GraphAnswer& answer);
    bool initialized_ = false;
};

}  // namespace quabon
