/*
 * Answers requests with made-up results instead of using a network. A request goes through Later
 * with its arguments captured by value, and the queued step then changes the base class's room
 * state or notifies the callback targets. Conditions such as InRoom are therefore tested when the
 * answer runs, which may differ from the moment of the call.
 */
#include "services/multiplayer/local_multiplayer.h"

#include "services/later_frame.h"

namespace services {

namespace {
constexpr int kNoMatchFound = 32760;
constexpr int kGameDoesNotExist = 32758;
constexpr int kInvalidOperation = -2;
}  // namespace

LocalMultiplayer::LocalMultiplayer(std::string user_id, engine::MainThreadQueue& queue)
    : queue_(queue), user_id_(std::move(user_id)) {}

LocalMultiplayer::~LocalMultiplayer() { alive_.reset(); }

// The queued step holds only a weak reference to alive_, so it can tell that the object is gone.
// The fn passed in captures this and must not run after that.
void LocalMultiplayer::Later(std::function<void()> fn) {
    std::weak_ptr<bool> alive = alive_;
    post_in_later_frame(queue_, [alive, fn = std::move(fn)] {
        if (alive.lock()) fn();
    });
}

void LocalMultiplayer::ConnectUsingSettings(const std::string& nickname) {
    nickname_ = nickname;
    Later([this] {
        if (ready_) return;
        ready_ = true;
        Notify([](MultiplayerCallbacks& t) { t.OnConnectedToMaster(); });
    });
}

void LocalMultiplayer::JoinRandomRoom(int, int) {
    Later([this] {
        bool inside = InRoom();
        Notify([inside](MultiplayerCallbacks& t) {
            t.OnJoinRandomFailed(inside ? kInvalidOperation : kNoMatchFound, inside ? "already in a room" : "no match found");
        });
    });
}

void LocalMultiplayer::CreateRoom(const std::string& name, const RoomSettings& settings) {
    Later([this, name, open = settings.open] {
        if (InRoom()) {
            Notify([](MultiplayerCallbacks& t) { t.OnCreateRoomFailed(kInvalidOperation, "already in a room"); });
            return;
        }
        // Actor 1 is both the local player and the master, so IsMasterClient is true and a message
        // to Master comes back to this player.
        Joined(name, 1, 1, open, {RoomPlayer{1, user_id_, nickname_}});
    });
}

void LocalMultiplayer::JoinRoom(const std::string&) {
    Later([this] { Notify([](MultiplayerCallbacks& t) { t.OnJoinRoomFailed(kGameDoesNotExist, "no room of that name"); }); });
}

void LocalMultiplayer::LeaveRoom() {
    if (!InRoom()) return;
    // Two calls in one frame are both queued; testing InRoom again lets only the first report
    // OnLeftRoom.
    Later([this] {
        if (InRoom()) Left();
    });
}

void LocalMultiplayer::FindFriends(const std::vector<std::string>& user_ids) {
    Later([this, user_ids] {
        std::vector<FriendStatus> friends;
        for (const std::string& id : user_ids) friends.push_back({id, false});
        Notify([&friends](MultiplayerCallbacks& t) { t.OnFriendListUpdate(friends); });
    });
}

// Alone in the room, only a message to the master (this player) has a receiver.
void LocalMultiplayer::SendToRoom(const std::string& method, RoomTarget target, const RoomArgs& args) {
    if (target != RoomTarget::Master) return;
    Later([this, method, args] { Deliver(method, args, LocalActor()); });
}

}  // namespace services
