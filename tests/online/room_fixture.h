#pragma once

// The game on quabon-server (or on no server) as one player of a match, and a second player: a
// client of the same multiplayer service over its own cloud connection, driven by the test.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "../app/game_fixture.h"
#include "../server/cloud_client.h"
#include "../server/server_process.h"
#include "app/game_manager_script.h"
#include "engine/log.h"
#include "online/multiplayer_service.h"
#include "online/photon_lobby.h"
#include "online/photon_room.h"
#include "platform/device/secure_store.h"
#include "services/cloud/cloud_backend.h"
#include "services/multiplayer/remote_multiplayer.h"
#include "social/firebase_script.h"

namespace quabon::testing {

// What the second player's service reported, in order.
struct Heard : services::MultiplayerCallbacks {
    struct Message {
        std::string method;
        services::RoomArgs args;
    };
    bool connected = false;
    bool joined = false;
    std::optional<int> join_failed;  // the service's code
    std::vector<Message> messages;
    void OnConnectedToMaster() override { connected = true; }
    void OnJoinedRoom() override { joined = true; }
    void OnJoinRoomFailed(int code, const std::string&) override { join_failed = code; }
    void OnRoomMessage(const std::string& method, const services::RoomArgs& args, const services::RoomPlayer&) override {
        messages.push_back({method, args});
    }
    const Message* Last(const std::string& method) const {
        for (auto it = messages.rbegin(); it != messages.rend(); ++it)
            if (it->method == method) return &*it;
        return nullptr;
    }
};

class SecondPlayer {
public:
    SecondPlayer(const std::filesystem::path& dir, const ServerProcess& server)
        : secure_(*platform::SecureStore::open(dir / "second_secure.json")) {
        http_ = std::make_unique<platform::HttpClient>();
        cloud_ = services::CloudBackend::open_remote(server.url(), *http_, secure_);
        CloudClient signing(server.port());
        if (!signing.SignIn()) throw std::runtime_error("sign-in failed");
        uid = signing.uid;
        token = signing.token;
        (void)cloud_.connection->set_session({signing.uid, signing.token, true});
        service = std::make_unique<services::RemoteMultiplayer>(*cloud_.connection);
        service->AddCallbackTarget(&heard);
    }
    ~SecondPlayer() {
        service.reset();
        cloud_ = services::CloudBackend{};
    }
    void Drop() { cloud_.connection->live().drop_connection(); }

    std::string uid;
    std::string token;  // its cloud sign-in, for calls to the server's cloud as this player
    Heard heard;
    std::unique_ptr<services::RemoteMultiplayer> service;

private:
    platform::SecureStore secure_;
    std::unique_ptr<platform::HttpClient> http_;
    services::CloudBackend cloud_;
};

// Every warning the game logs, for the length of one test.
class WarningLog {
public:
    WarningLog() {
        id_ = engine::Log::add_sink([this](engine::LogLevel level, std::string_view message) {
            if (level >= engine::LogLevel::Warning) lines.emplace_back(message);
        });
    }
    ~WarningLog() { engine::Log::remove_sink(id_); }
    bool Has(const std::string& part) const {
        for (const auto& line : lines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;

private:
    int id_ = 0;
};

class MatchFixture : public ::testing::Test {
protected:
    // The game on the server (or on no server), at the home screen, signed in.
    void StartGame(bool with_server) {
        if (with_server) {
            server_ = std::make_unique<ServerProcess>();
            setenv("QUABON_SETTING_CLOUD_HOST", server_->url().c_str(), 1);
        }
        run_ = std::make_unique<GameRun>(dir_.path(), "http://127.0.0.1:9", with_server ? "server" : "local");
        unsetenv("QUABON_SETTING_CLOUD_HOST");
        run_->Start();
        // A new player signs in and starts on the first level; the online page is on the home screen.
        ASSERT_TRUE(RunFor([] {
            return FirebaseScript::Instance && !FirebaseScript::Instance->FirebaseID.empty() &&
                   engine::SceneManager::GetActiveScene().name() == "InGame";
        }, 60)) << "signed in, on the first level";
        game().Current_Level = 10;
        game().StartRoutine(game().LoadScene("MainScene"));
        ASSERT_TRUE(RunFor([] {
            return PhotonLobby::Instance && engine::SceneManager::GetActiveScene().name() == "MainScene";
        }, 60)) << "the home screen with a signed-in player: lobby " << bool(PhotonLobby::Instance) << ", scene "
                 << engine::SceneManager::GetActiveScene().name() << ", uid "
                 << (FirebaseScript::Instance ? FirebaseScript::Instance->FirebaseID : "none");
        GameManagerScript& g = game();
        g.PlayerName = "Ann";
        g.onlineLevelType = "blue";
        g.OnlineLevelLettersCount = 5;
        g.OnlineLevelWheel = 5;
        g.IsFriend = false;
    }

    // Frames until the condition holds or `seconds` of real time have passed.
    bool RunFor(const std::function<bool()>& condition, double seconds = 20) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            if (condition()) return true;
            run_->runner->Step();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return condition();
    }

    GameManagerScript& game() { return *GameManagerScript::Instance; }

    void TearDown() override {
        PhotonRoom::OnMatchingPlayers.Remove(this, "test");
        PhotonRoom::OnRematching.Remove(this, "test");
    }

    TempDir dir_;
    std::unique_ptr<ServerProcess> server_;
    std::unique_ptr<GameRun> run_;
};

// The game on the server and Bo: a second player with a cloud client of his own and a stored
// record, whose friend list names the game's player when `knows_player`.
class FriendOnServerFixture : public MatchFixture {
protected:
    void StartWithFriend(bool knows_player) {
        StartGame(true);
        const std::string bo_friends = knows_player ? FirebaseScript::Instance->FirebaseID + ";" : "";
        second_ = std::make_unique<SecondPlayer>(dir_.path(), *server_);
        second_->service->ConnectUsingSettings("Bo");
        ASSERT_TRUE(RunFor([&] { return second_->heard.connected; }));
        friend_ = std::make_unique<CloudClient>(server_->port());
        friend_->uid = second_->uid;
        friend_->token = second_->token;
        nlohmann::json record = {{"PlayerName", "Bo"},       {"PlayerCredit", 0},        {"PlayerFriends", bo_friends},
                                 {"PendingRequests", ""},    {"SentRequests", ""},       {"ImageURL", ""},
                                 {"PhotonID", second_->uid}, {"ReceivedInvitation", ""}, {"InvitationReponse", ""},
                                 {"coinsCount", 50}};
        ASSERT_EQ(friend_->Post("/cloud/db/set", {{"path", "users/" + second_->uid}, {"value", record}}).status, 200);
    }
    void TearDown() override {
        second_.reset();
        MatchFixture::TearDown();
    }

    std::unique_ptr<SecondPlayer> second_;
    std::unique_ptr<CloudClient> friend_;
};

}  // namespace quabon::testing
