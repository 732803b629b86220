// The room service over three players' live connections. Each line is one client frame: its first
// byte picks the player (by value modulo 3), the rest is the frame ("~" and a player closes that
// player's connection). Every frame the server sends is a JSON object with an event; a match message
// reaches only players of the sender's room, with the sender's number and a checked method and
// arguments; its sender hears it back only as the master; a room holds at most two players; nothing
// is sent to a closed connection; when all have gone no room is left.
#include <array>

#include "fuzz/cloud_server.h"
#include "server/friends/invitation_store.h"
#include "server/rooms/match_messages.h"
#include "server/rooms/room_hub.h"

namespace {

using quabon::server::RoomHub;

struct Socket final : quabon::server::LiveSocket {
    bool closed = false;
    std::string room;  // as the player was told
    int actor = 0;
    int master = 0;
    std::vector<nlohmann::json> relayed;  // match messages heard since the last frame
    void Send(std::string text) override {
        if (closed) std::abort();
        auto event = nlohmann::json::parse(text, nullptr, false);
        if (!event.is_object() || !event.contains("event") || !event["event"].is_string()) std::abort();
        const std::string& name = event["event"].get_ref<const std::string&>();
        if (name == "room.joined") {
            room = event.at("room").get<std::string>();
            actor = event.at("actor").get<int>();
            master = event.at("master").get<int>();
            if (event.at("players").size() > RoomHub::kMaxPlayers) std::abort();
        } else if (name == "room.player_left") {
            master = event.at("master").get<int>();
        } else if (name == "room.left") {
            room.clear();
        } else if (name == "room.rpc") {
            relayed.push_back(std::move(event));
        }
    }
    void Close() override { closed = true; }
};

struct Rooms {
    quabon::server::InvitationStore invitations;
    quabon::server::CloudRoomAccess access;
    RoomHub hub;
    quabon::server::LiveHub live;
    quabon::server::Router router;
    quabon::server::CloudSession third;

    explicit Rooms(fuzzing::CloudServer& server)
        : invitations(server.folder / quabon::server::InvitationStore::kFileName),
          access(*server.tree, invitations),
          hub(access),
          live(*server.tree) {
        live.AddService("room.", hub);
        quabon::server::AddLiveService(router, *server.auth, live);
        third = server.auth->CreateAnonymous();
    }
};

bool KnownMatchMessage(const nlohmann::json& event) {
    if (!event.contains("method") || !event["method"].is_string() || !event.contains("args")) return false;
    auto args = services::DecodeArgs(event["args"]);
    if (!args) return false;
    const std::string& method = event["method"].get_ref<const std::string&>();
    // The relayed event does not carry the target: one of the three must be the message's own.
    for (auto target : {services::RoomTarget::Others, services::RoomTarget::All, services::RoomTarget::Master})
        if (quabon::server::MatchMessageProblem(method, target, *args).empty()) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    auto& server = fuzzing::Server();
    static Rooms rooms(server);
    const std::array<const quabon::server::CloudSession*, 3> players{&server.me, &server.other, &rooms.third};
    std::array<std::shared_ptr<Socket>, 3> sockets;
    std::array<std::shared_ptr<quabon::server::LiveSession>, 3> sessions;
    for (std::size_t k = 0; k < 3; ++k) {
        sockets[k] = std::make_shared<Socket>();
        quabon::server::Request request = server.Post(quabon::server::LiveHub::kPath, "");
        request.method = "GET";
        request.headers = {{"Authorization", "Bearer " + players[k]->token}};
        quabon::server::Response refusal;
        sessions[k] = (*rooms.router.FindLive(quabon::server::LiveHub::kPath))(request, sockets[k], refusal);
        if (!sessions[k]) std::abort();
    }
    auto close = [&](std::size_t k) {
        if (!sessions[k]) return;
        sockets[k]->closed = true;
        sessions[k]->OnClose();
        sessions[k].reset();
    };
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    while (!rest.empty()) {
        std::size_t cut = rest.find('\n');
        std::string_view line = rest.substr(0, cut);
        rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
        if (line.empty()) continue;
        if (line[0] == '~') {
            if (line.size() > 1) close(static_cast<unsigned char>(line[1]) % 3);
            continue;
        }
        std::size_t from = static_cast<unsigned char>(line[0]) % 3;
        if (!sessions[from]) continue;
        std::string frame = server.WithIds(line.substr(1));
        for (std::size_t at = frame.find("@third"); at != std::string::npos; at = frame.find("@third", at))
            frame.replace(at, 6, rooms.third.uid);
        const std::string room = sockets[from]->room;
        const int actor = sockets[from]->actor;
        for (auto& socket : sockets) socket->relayed.clear();
        sessions[from]->OnMessage(frame);
        for (std::size_t k = 0; k < 3; ++k) {
            for (const auto& event : sockets[k]->relayed) {
                if (room.empty() || sockets[k]->room != room || event.value("sender", -1) != actor ||
                    !KnownMatchMessage(event))
                    std::abort();
                if (k == from && sockets[k]->master != actor) std::abort();
            }
            if (sockets[k]->closed) close(k);
        }
        for (std::size_t k = 0; k < 3; ++k) {
            std::size_t together = 0;
            for (std::size_t j = 0; j < 3; ++j)
                together += !sockets[k]->room.empty() && sessions[j] && sockets[j]->room == sockets[k]->room;
            if (sessions[k] && together > RoomHub::kMaxPlayers) std::abort();
        }
    }
    for (std::size_t k = 0; k < 3; ++k) close(k);
    if (rooms.hub.rooms() != 0 || rooms.live.connections() != 0) std::abort();
    return 0;
}
