#pragma once

#include <memory>

#include "app/cloneable_dictionary.h"
#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/ref.h"
#include "social/facebook_data.h"

namespace quabon {

// The smallest social-network connection the start-up calls: nobody is logged in and nothing is
// asked of the network until the social sign-in arrives.
class FacebookManagerScript : public engine::Behaviour {
public:
    using FriendsList = std::shared_ptr<CloneableDictionary<int, FacebookData>>;

    static inline engine::Ref<FacebookManagerScript> Instance;
    static inline engine::Event<FriendsList> OnFriendsListLoaded;

    void Initialize();
    bool IsInitialized() const { return initialized_; }
    bool IsLoggedInToFacebook() const { return false; }
    // Asks for the player's friends; with nobody logged in there is nothing to ask.
    static void GetFacebookFriendsDetails() {}

    void Awake() override;
    void OnDestroy() override;

private:
    bool initialized_ = false;
};

}  // namespace quabon
