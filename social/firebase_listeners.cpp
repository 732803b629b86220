// The own-record listeners of the cloud account, the start-time read of the friend keys, and the
// push-messaging token.
#include <set>
#include <string_view>

#include "app/game_manager_script.h"
#include "app/local_storage_manager.h"
#include "app/profile_keys.h"
#include "engine/log.h"
#include "social/cloud_services.h"
#include "social/firebase_script.h"

namespace quabon {
namespace {

// The stored text of a listened value, or nothing for an error, a missing value or "".
std::optional<std::string> TextOf(const services::CloudDatabase::ValueResult& value) {
    // The error test comes first because the value may be looked at only after a successful read.
    // A null leaves the text empty and so ends as nothing, while a number such as 5 gives "5".
    if (!value) return std::nullopt;
    std::string text;
    if (value->is_string()) text = value->get<std::string>();
    else if (!value->is_null()) text = value->dump();
    if (text.empty()) return std::nullopt;
    return text;
}

// Splits at ';' and drops empty pieces, so ";a;;b;" gives a and b. For "a;b" the start moves from
// 0 to 2 and then to 4, past the size of 3, which ends the loop.
std::vector<std::string> Pieces(const std::string& text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(';', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

// The set removes repeats, so "a;b;a" counts as 2.
int DistinctIds(const std::string& list) {
    auto pieces = Pieces(list);
    return static_cast<int>(std::set<std::string>(pieces.begin(), pieces.end()).size());
}

}  // namespace

void FirebaseScript::AttachOwnRecordListeners() {
    services::CloudDatabase* database = CloudServices::Database();
    // Calling again for the same id changes nothing, so the listeners are not doubled. An empty id
    // or no database leaves the present ones attached.
    if (!database || FirebaseID.empty() || listened_id_ == FirebaseID) return;
    // Moved to the record in use after a previous-data choice or a fresh start.
    RemoveOwnRecordListeners();
    // Set after the removal, which clears it, and before the listeners are added, because their
    // callback drops every report whose id differs from this one.
    listened_id_ = FirebaseID;
    std::string base = "users/" + FirebaseID + "/";
    engine::Ref<FirebaseScript> self(this);
    using Handler = void (FirebaseScript::*)(const services::CloudDatabase::ValueResult&);
    // The keys are spelled as they stand in the record. The member pointers let one callback serve
    // all four.
    const std::pair<std::string_view, Handler> table[] = {
        {"ReceivedInvitation", &FirebaseScript::InvitationReceivedHandler},
        {"InvitationReponse", &FirebaseScript::InvitationReponseHandler},
        {"PendingRequests", &FirebaseScript::FriendRequestReceived},
        {"PlayerFriends", &FirebaseScript::FriendRequestAccepted},
    };
    for (const auto& [key, handler] : table) {
        // The callback outlives this call and FirebaseID can change, so it keeps its own copies of
        // the id and the key.
        std::string id = FirebaseID;
        std::string member(key);
        auto listener = database->add_value_listener(
            base + member, [self, handler, id, member](const services::CloudDatabase::ValueResult& value) {
                // A late report for a record that is no longer listened to ends here.
                if (!self || self->listened_id_ != id) return;
                // A write elsewhere in the record reports this key again unchanged: only changes count.
                if (value) {
                    // The first report of a key is inserted and passed on; later ones pass only
                    // when they differ. Of "a", "a", "a;b" the handler gets the first and the
                    // third.
                    auto [last, fresh] = self->last_reported_.try_emplace(member, *value);
                    if (!fresh && last->second == *value) return;
                    last->second = *value;
                }
                // A missing key stays unknown, so a record not yet written is still written whole.
                if (value && !value->is_null()) self->NoteCloudCopy(id, nlohmann::json{{member, *value}});
                (self.get()->*handler)(value);
            });
        if (listener) listeners_.push_back(listener);
    }
}

void FirebaseScript::RemoveOwnRecordListeners() {
    if (auto* database = CloudServices::Database())
        for (auto id : listeners_) database->remove_value_listener(id);
    // All three are cleared even without a database. Forgetting the last reports makes the first
    // one after a new attachment count as a change again.
    listeners_.clear();
    listened_id_.clear();
    last_reported_.clear();
}

void FirebaseScript::InvitationReceivedHandler(const services::CloudDatabase::ValueResult& value) {
    auto text = TextOf(value);
    auto game = GameManagerScript::Instance;
    if (!text || !game) return;
    // Only the last id is announced: "a;b" raises b. A text made of separators alone holds no id,
    // and the handler leaves without clearing or saving anything.
    auto pieces = Pieces(*text);
    if (pieces.empty()) return;
    if (OnInvitationReceived.HasHandlers()) OnInvitationReceived.Raise(pieces.back());
    game->ReceivedInvitation = "";
    game->SaveDataLocally();
}

void FirebaseScript::InvitationReponseHandler(const services::CloudDatabase::ValueResult& value) {
    auto text = TextOf(value);
    auto game = GameManagerScript::Instance;
    // Only the exact text "no" is acted on; any other answer leaves the profile as it is.
    if (!text || *text != "no" || !game) return;
    if (OnResponseReceived.HasHandlers()) OnResponseReceived.Raise();
    game->InvitationReponse = "";
    game->SaveDataLocally();
}

void FirebaseScript::FriendRequestReceived(const services::CloudDatabase::ValueResult& value) {
    auto text = TextOf(value);
    auto game = GameManagerScript::Instance;
    if (!text || !game) return;
    // The list is stored before the event is raised, so a handler that reads the profile sees the
    // same requests that were counted.
    game->PendingRequests = *text;
    int count = DistinctIds(*text);
    if (OnFriendRequestReceived.HasHandlers()) OnFriendRequestReceived.Raise(count);
    game->SaveDataLocally();
}

void FirebaseScript::FriendRequestAccepted(const services::CloudDatabase::ValueResult& value) {
    auto text = TextOf(value);
    auto game = GameManagerScript::Instance;
    if (!text || !game) return;
    // The new list replaces the old one whole and is saved without an event.
    game->PlayerFriends = *text;
    game->SaveDataLocally();
}

void FirebaseScript::GetUserRemotelyChangedData() {
    services::CloudDatabase* database = CloudServices::Database();
    if (FirebaseID.empty() || !database) return;
    database->get_value("users/" + FirebaseID)->then([](const services::CloudDatabase::ValueResult& value) {
        auto game = GameManagerScript::Instance;
        if (!value || !value->is_object() || !game) return;
        // Unlike TextOf above, this takes "" as a value, so a list emptied in the record is
        // emptied in the profile too. A missing key or one that is not a string leaves the
        // profile's list alone.
        auto text = [&](const char* key) -> std::optional<std::string> {
            auto it = value->find(key);
            if (it == value->end() || !it->is_string()) return std::nullopt;
            return it->get<std::string>();
        };
        if (auto pending = text("PendingRequests")) game->PendingRequests = *pending;
        if (auto friends = text("PlayerFriends")) game->PlayerFriends = *friends;
    });
}

void FirebaseScript::SubscribeToPush() {
    services::PushMessaging* push = CloudServices::Push();
    // A filled list means the handlers are already registered, so a second call adds none.
    // OnDestroy removes them by these ids.
    if (!push || !push_handlers_.empty()) return;
    engine::Ref<FirebaseScript> self(this);
    push_handlers_.push_back(push->add_token_handler([self](const std::string& token) {
        if (self) self->OnTokenReceived(token);
    }));
    // Incoming messages are not used by the game.
    push_handlers_.push_back(push->add_message_handler([](const services::PushMessage&) {}));
}

void FirebaseScript::OnTokenReceived(const std::string& token) {
    if (auto game = GameManagerScript::Instance) game->NotificationsToken = token;
    // Stored locally even when there is no game object to hold the token.
    LocalStorageManager::SetString(keys::NotificationsToken, token);
    // The record carries it at the next push.
}

}  // namespace quabon
