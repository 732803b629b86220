/*
 * Connects the player to the social network and keeps the resulting profile data in static
 * members. A log-in runs from the dialog to OnLogIn, which records the user id, asks for the
 * profile name and passes the access token to FirebaseScript. Friends are requested separately and
 * parsed into one shared map. Initialize has to run before LogIn or IsLoggedInToFacebook can
 * succeed, and log-out is confirmed by polling.
 */
#include "social/facebook_manager_script.h"

#include <nlohmann/json.hpp>

#include "app/game_manager_script.h"
#include "engine/log.h"
#include "platform/json/bounded_parse.h"
#include "social/cloud_services.h"
#include "social/firebase_script.h"
#include "social/social_login_dialog.h"

namespace quabon {
namespace {

constexpr const char* kFriendsRequest = "me/friends?fields=id,name,picture.height(150).width(150)";

// Reads a member as text whatever its JSON type: the number 42 becomes "42", while a missing or
// null member, or a parent that is not an object, gives an empty string.
std::string TextMember(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) return "";
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return "";
    return it->is_string() ? it->get<std::string>() : it->dump();
}

}  // namespace

void FacebookManagerScript::Awake() {
    // The first instance stays and a later duplicate destroys its whole game object.
    if (Instance && Instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
}

void FacebookManagerScript::OnDestroy() {
    // A destroyed duplicate must not clear the pointer to the surviving instance, hence the
    // comparison.
    if (Instance.get() == this) Instance = nullptr;
}

void FacebookManagerScript::Initialize() {
    // The network's client is built in and needs no start; activating the app is nothing here.
    initialized_ = CloudServices::Social() != nullptr;
}

bool FacebookManagerScript::IsLoggedInToFacebook() const {
    services::SocialNetwork* network = CloudServices::Social();
    return initialized_ && network && network->logged_in();
}

void FacebookManagerScript::LogIn() {
    auto self = Instance;
    // Without an initialized instance the call ends silently and no dialog opens.
    if (!self || !self->initialized_) return;
    if (!self->LoginDialog) {
        engine::Log::warning("the social-network log-in has no dialog in this scene");
        return;
    }
    engine::Ref<FacebookManagerScript> manager = self;
    self->LoginDialog->Show([manager](const LoginResult& result) {
        if (manager) manager->OnLogIn(result);
    });
}

void FacebookManagerScript::OnLogIn(const LoginResult& result) {
    services::SocialNetwork* network = CloudServices::Social();
    // A result without an error is not enough: the network itself must report a session, since the
    // token is read from it next.
    if (result.cancelled || !result.error.empty() || !network || !network->logged_in()) return;
    auto token = network->current_token();
    // The id is set first because the picture link and the cloud sign-in below both use it.
    FacebookUserID = token.user_id;
    FacebookIsConnected = true;
    engine::Ref<FacebookManagerScript> self(this);
    // The name arrives later, and the cloud sign-in does not wait for it. The Ref guards against
    // this component being gone when the answer comes.
    network->graph_request("me?fields=name,gender")->then([self](const services::SocialNetwork::GraphAnswer& answer) {
        if (self) self->GetFacebookDetails(answer);
    });
    fbUserPictureLink = network->graph_base() + FacebookUserID + "/picture?type=large";
    if (auto firebase = FirebaseScript::Instance)
        firebase->SignInFacebookToFirebase(services::SocialCredential{"facebook", token.token, ""}, FacebookUserID);
}

void FacebookManagerScript::GetFacebookDetails(const services::SocialNetwork::GraphAnswer& result) {
    if (!result.error.empty()) return;
    auto body = platform::json::parse_bounded(result.raw);
    // An answer without a text name changes nothing, so the previous player name stays.
    if (!body.is_object() || !body.contains("name") || !body["name"].is_string()) return;
    FacebookUserName = body["name"].get<std::string>();
    if (auto game = GameManagerScript::Instance) {
        game->PlayerName = FacebookUserName;
        game->SaveDataLocally();
    }
}

void FacebookManagerScript::GetFacebookFriendsDetails() {
    if (services::SocialNetwork* network = CloudServices::Social())
        network->graph_request(kFriendsRequest)->then(&FacebookManagerScript::ParseFriends);
    // Handed over before the answer: the holder sees the friends once the parser fills the map.
    if (OnFriendsListLoaded.HasHandlers()) OnFriendsListLoaded.Raise(friendsDetails);
}

void FacebookManagerScript::ParseFriends(const services::SocialNetwork::GraphAnswer& answer) {
    if (!answer.error.empty()) return;
    auto body = platform::json::parse_bounded(answer.raw);
    if (!body.is_object() || !body.contains("data") || !body["data"].is_array()) return;
    // Cleared only once the answer has proved usable, so a failed request keeps the earlier
    // friends. The map is changed in place because holders share it.
    friendsDetails->clear();
    const auto& data = body["data"];
    // The key is the position in the answer, not a running count: if the second of three friends
    // has no name, the keys are 0 and 2. Code walking the map must expect gaps.
    for (std::size_t k = 0; k < data.size(); ++k) {
        const auto& friend_object = data[k];
        std::string id = TextMember(friend_object, "id");
        std::string name = TextMember(friend_object, "name");
        std::string image;
        if (friend_object.is_object() && friend_object.contains("picture")) {
            const auto& picture = friend_object["picture"];
            // The address is nested as picture, data, url. A friend lacking it is still kept, with
            // an empty image.
            if (picture.is_object() && picture.contains("data")) image = TextMember(picture["data"], "url");
        }
        if (id.empty() || name.empty()) continue;  // its position stays without an entry
        friendsDetails->emplace(static_cast<int>(k), FacebookData{id, name, image});
    }
}

void FacebookManagerScript::FacebookLogout() {
    services::SocialNetwork* network = CloudServices::Social();
    auto self = Instance;
    if (!network || !self || !network->logged_in()) return;
    (void)network->log_out();
    // FacebookIsConnected is not lowered here; the routine does that once the network reports the
    // session closed.
    self->StartRoutine(self->checkForLogout());
}

engine::Routine FacebookManagerScript::checkForLogout() {
    services::SocialNetwork* network = CloudServices::Social();
    if (network && network->logged_in()) {
        co_await engine::WaitForSecondsRealtime{LogoutPollSeconds};
        // Each check that still finds a session waits half a second, starts a fresh copy of the
        // routine and ends. There is no limit on the number of checks, and a missing network
        // client counts as logged out.
        StartRoutine(checkForLogout());
        co_return;
    }
    FacebookIsConnected = false;
}

}  // namespace quabon
