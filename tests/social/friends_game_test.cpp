// Friends, invitations, the leaderboard, the search and the social-network connection, played by
// game runs against a real quabon-server. Each player has a data folder of its own; the game runs
// one player at a time (its components are single instances), the others act through their own
// cloud clients, as their devices would.
#include <chrono>
#include <filesystem>
#include <iostream>
#include <random>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>

#include "app/game_manager_script.h"
#include "app/game_platform.h"
#include "app/local_storage_manager.h"
#include "engine/game_object.h"
#include "engine/headless_runner.h"
#include "engine/main_thread_queue.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "platform/platform_services.h"
#include "services/cloud/cloud_backend.h"
#include "services/cloud/friend_lists.h"
#include "services/social/remote_social_network.h"
#include "social/analytic_manager.h"
#include "social/cloud_services.h"
#include "social/cloud_sync_marker.h"
#include "social/connection_retry_popup_builder.h"
#include "social/facebook_coins_animation.h"
#include "social/facebook_manager_script.h"
#include "social/firebase_script.h"
#include "social/previous_data_popup_builder.h"
#include "social/social_login_dialog.h"
#include "tests/server/server_process.h"

namespace quabon::testing {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// Skipping the inherited start gives a run the manager's data and saves alone. Whatever that start
// would subscribe has to be added by the test that needs it.
class QuietGameManager : public GameManagerScript {
public:
    void Start() override {}
};

// One server lasts for the whole test while StartRun moves from player to player. What a player
// keeps between runs lies in its folder under root_ and in the server's records; the components,
// platform and clients are built anew.
class FriendsGame : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        root_ = std::filesystem::temp_directory_path() / ("quabon-friends-game-" + std::to_string(rd()));
        // Reachability is forced so that the outcome does not depend on the machine's own network.
        // TearDown hands the decision back with nullopt, since the status object is shared by the
        // whole process.
        platform::NetworkStatus::shared().force(platform::Reachability::Network);
    }
    void TearDown() override {
        EndRun();
        // Prints the last 6000 characters at most: a log of 10000 starts at 4000, a shorter one at
        // 0.
        if (HasFailure()) std::cerr << "server log:\n" << server_.Log().substr(server_.Log().size() > 6000 ? server_.Log().size() - 6000 : 0);
        platform::NetworkStatus::shared().force(std::nullopt);
        // With an error code, a folder that cannot be removed does not throw out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    // Opens the game on the player's data folder and waits for its profile.
    void StartRun(const std::string& player) {
        // The former player's run ends first, since the static pointers set below still lead to
        // its platform and clients.
        EndRun();
        runner_ = std::make_unique<engine::HeadlessRunner>();
        platform::PlatformOptions options;
        options.data_dir = root_ / player;
        options.assets_dir = std::filesystem::path(QUABON_SOURCE_DIR) / "data";
        options.headless = true;
        auto opened = platform::PlatformServices::open(options);
        ASSERT_TRUE(opened.ok()) << opened.error().message;
        platform_ = std::move(*opened);
        GamePlatform::Set(platform_.get());
        // The cloud and social clients work through this platform's http and secure store, so they
        // are made after it and must be gone before it. EndRun keeps that order.
        cloud_ = services::CloudBackend::open_remote(server_.url(), platform_->http(), platform_->secure_store());
        social_ = std::make_unique<services::RemoteSocialNetwork>(server_.url(), platform_->http(), platform_->secure_store());
        CloudServices::Set(cloud_.auth.get(), cloud_.database.get());
        CloudServices::SetOthers(cloud_.files.get(), cloud_.push.get(), cloud_.analytics.get(), nullptr);
        CloudServices::SetSocial(cloud_.friends.get(), social_.get());
        // The flag is static and would carry over from the previous player's run, whereas a real
        // start begins with it false.
        FirebaseScript::IsFirebaseInitialized = false;

        auto manager = engine::GameObject::Create("GameManager");
        auto facebook = manager->AddComponent<FacebookManagerScript>();
        auto firebase = manager->AddComponent<FirebaseScript>();
        manager->AddComponent<AnalyticManager>();
        manager->AddComponent<QuietGameManager>();
        // The popups and the dialog are built onto the components before either is initialized,
        // because a start may need to show them.
        BuildConnectionRetryPopup(*firebase, *manager);
        BuildPreviousDataPopup(*firebase, *manager);
        BuildSocialLoginDialog(*facebook, *manager);
        facebook->Initialize();
        firebase->InitFirebase();
        // Both conditions are awaited because the tests use the id as soon as this returns.
        ASSERT_TRUE(Until([&] { return firebase->ProfileSettled() && !firebase->FirebaseID.empty(); })) << "no profile";
    }
    void EndRun() {
        if (!runner_) return;
        // The order matters. The runner goes first, while the platform and clients that its
        // components use still exist. Draining the queue then keeps work of this run from reaching
        // the next one. The static pointers are cleared before the objects behind them are
        // destroyed, and the platform goes last because the clients use it.
        runner_.reset();
        engine::MainThreadQueue::instance().drain();
        CloudServices::Set(nullptr, nullptr);
        CloudServices::SetOthers(nullptr, nullptr, nullptr, nullptr);
        CloudServices::SetSocial(nullptr, nullptr);
        social_.reset();
        cloud_ = services::CloudBackend{};
        GamePlatform::Set(nullptr);
        platform_.reset();
    }
    // Frames, with real time passing for the network, until the condition holds (10 s at most).
    bool Until(const std::function<bool()>& condition, std::chrono::milliseconds limit = 10s) {
        auto deadline = std::chrono::steady_clock::now() + limit;
        // The condition is tested before a frame is stepped, so one that already holds costs no
        // frame. Running out of time returns false instead of failing, which lets a caller also
        // expect that something does not happen.
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            runner_->Step();
            // The server is another process, so real time has to pass between frames for its
            // answers to arrive.
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    // Until this run's calls have all been answered.
    void Settle() {
        // No call in flight means the answers have come, but the game may not have handled them
        // yet, and the extra frames give it the chance.
        ASSERT_TRUE(Until([&] { return platform_->http().in_flight() == 0; }));
        runner_->RunFrames(3);
    }
    // A player's first run: its name, saved so the record exists; answers its cloud id.
    std::string NewPlayer(const std::string& player, const std::string& name, int credit = 0) {
        StartRun(player);
        game().PlayerName = name;
        game().PlayerCredit = credit;
        game().SaveDataLocally();
        std::string uid = firebase().FirebaseID;
        // The save returns before the server has the record, so the name is awaited there. The
        // tests that follow can then rely on other players finding this one.
        EXPECT_TRUE(Until([&] { return Public(uid, "PlayerName") == name; })) << name << "'s record never arrived";
        return uid;
    }
    // A public field of any record, read by an onlooker of its own.
    json Public(const std::string& uid, const std::string& field) {
        // With a token at hand the field is read directly over HTTP, apart from the game's own
        // clients, so the result shows what the server holds and not what a device remembers.
        if (!onlooker_token_.empty()) {
            httplib::Client http("127.0.0.1", server_.port());
            httplib::Headers headers{{"Authorization", "Bearer " + onlooker_token_}};
            json body = {{"path", "users/" + uid + "/" + field}};
            auto answer = http.Post("/cloud/db/get", headers, body.dump(), "application/json");
            if (answer && answer->status == 200) return json::parse(answer->body)["value"];
            // A failed read gives null, which equals neither a name nor an empty string. A wait
            // for an empty list therefore cannot be met by a request that failed.
            return nullptr;
        }
        httplib::Client http("127.0.0.1", server_.port());
        auto answer = http.Post("/cloud/auth/anonymous", "{}", "application/json");
        // The first call signs the onlooker in and then calls itself once. The token is set by
        // then, so the second pass takes the branch above.
        onlooker_token_ = json::parse(answer->body)["token"];
        return Public(uid, field);
    }
    std::string AddSocialAccount(const std::string& name, const std::string& password) {
        httplib::Client http("127.0.0.1", server_.port());
        httplib::Headers admin{{"Authorization", "Bearer " + server_.AdminToken()}};
        auto answer = http.Post("/social/admin/add-user", admin, json{{"name", name}, {"password", password}}.dump(), "application/json");
        EXPECT_TRUE(answer && answer->status == 200);
        // The id is what the friends list later carries for this account. Without an answer an
        // empty string is returned and the expectation above has already failed.
        return answer ? json::parse(answer->body).value("id", "") : "";
    }
    void AddSocialFriends(const std::string& a, const std::string& b) {
        httplib::Client http("127.0.0.1", server_.port());
        httplib::Headers admin{{"Authorization", "Bearer " + server_.AdminToken()}};
        auto answer = http.Post("/social/admin/add-friend", admin, json{{"a", a}, {"b", b}}.dump(), "application/json");
        EXPECT_TRUE(answer && answer->status == 200);
    }
    // Types into the log-in dialog and presses "Log in".
    void LogInWithDialog(const std::string& name, const std::string& password) {
        FacebookManagerScript::LogIn();
        auto dialog = FacebookManagerScript::Instance->LoginDialog;
        // The dialog has to be open as soon as LogIn returns, since no frame is stepped before the
        // fields are filled.
        ASSERT_TRUE(dialog && dialog->IsOpen());
        dialog->NameField->SetText(name);
        dialog->PasswordField->SetText(password);
        dialog->LogInOnClick();
    }

    GameManagerScript& game() { return *GameManagerScript::Instance; }
    FirebaseScript& firebase() { return *FirebaseScript::Instance; }

    // Declared first among the members and so destroyed last, after the clients that talk to it.
    ServerProcess server_;
    std::filesystem::path root_;
    std::unique_ptr<engine::HeadlessRunner> runner_;
    std::unique_ptr<platform::PlatformServices> platform_;
    services::CloudBackend cloud_;
    std::unique_ptr<services::SocialNetwork> social_;
    // Kept across StartRun, so one onlooker account serves the whole test whichever player is
    // running.
    std::string onlooker_token_;
};

TEST_F(FriendsGame, ARequestIsCountedAcceptedAndBothFriendListsHoldEachOtherAfterARestart) {
    // Bo is made first, so his id is known and Ana's run is the one still open when the request is
    // sent.
    std::string bo = NewPlayer("b", "Bo");
    std::string ana = NewPlayer("a", "Ana");
    // Ana's friends screen keeps the request in her own record, then asks the server to deliver it.
    game().SentRequests = services::WithId(game().SentRequests, bo);
    game().SaveDataLocally();
    firebase().SendFriendRequest(bo);
    // A friend list is a string of ids, each closed by a semicolon, so one request from Ana reads
    // as her id and ";".
    ASSERT_TRUE(Until([&] { return Public(bo, "PendingRequests") == ana + ";"; }));
    ASSERT_TRUE(Until([&] { return Public(ana, "SentRequests") == bo + ";"; }));

    std::vector<int> counts;
    // Subscribed before Bo's run starts, because the count may be raised while StartRun is still
    // waiting for the profile.
    FirebaseScript::OnFriendRequestReceived.Add(static_cast<const void*>(this), "test", [&](int n) { counts.push_back(n); });
    StartRun("b");
    ASSERT_TRUE(Until([&] { return !counts.empty(); })) << "Bo's listener raised nothing";
    EXPECT_EQ(counts.front(), 1);
    EXPECT_EQ(game().PendingRequests, ana + ";");
    // Bo's screen moves Ana to his friends, then the server adds him to hers.
    game().PendingRequests = "";
    game().PlayerFriends = services::WithId(game().PlayerFriends, ana);
    game().SaveDataLocally();
    // Bo's save changes his own record only. Ana's changes through this call, which both adds him
    // to her friends and takes him off her sent requests.
    firebase().AddFriend(ana);
    ASSERT_TRUE(Until([&] { return Public(ana, "PlayerFriends") == bo + ";"; }));
    EXPECT_EQ(Public(ana, "SentRequests"), "");
    FirebaseScript::OnFriendRequestReceived.Remove(static_cast<const void*>(this), "test");

    // Ana's device last saved her record before Bo accepted, so finding him here shows that the
    // start took the server's newer list over the device's own.
    StartRun("a");
    EXPECT_TRUE(Until([&] { return services::ListHolds(game().PlayerFriends, bo); })) << game().PlayerFriends;
    StartRun("b");
    EXPECT_TRUE(Until([&] { return services::ListHolds(game().PlayerFriends, ana); })) << game().PlayerFriends;
}

// The sender's stored name, whatever it holds, reaches the friend as the name of one invitation.
class InvitationRoad : public FriendsGame, public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(InvitationRoad, TheFriendSeesTheSendersNameAndTypeDeclinesAndTheSenderHearsNo) {
    // The first value is the name Ana stores, the second is the form in which Bo must receive it.
    auto [name, shown] = GetParam();
    std::string ana = NewPlayer("a", name);
    std::string bo = NewPlayer("b", "Bo");
    game().PlayerFriends = services::WithId("", ana);
    game().SaveDataLocally();
    ASSERT_TRUE(Until([&] { return Public(bo, "PlayerFriends") == ana + ";"; }));

    StartRun("a");
    game().OnlineLevelLettersCount = 7;
    firebase().SendInvitationRequest(bo);
    // Seven letters must give the type purple. It is set during the call and then travels as the
    // last part of the invitation.
    EXPECT_EQ(game().onlineLevelType, "purple");
    Settle();

    std::vector<std::string> invitations;
    FirebaseScript::OnInvitationReceived.Add(static_cast<const void*>(this), "test",
                                             [&](std::string id) { invitations.push_back(id); });
    StartRun("b");
    ASSERT_TRUE(Until([&] { return !invitations.empty(); })) << "no invitation reached Bo";
    FirebaseScript::OnInvitationReceived.Remove(static_cast<const void*>(this), "test");
    ASSERT_EQ(invitations.size(), 1u);
    // An invitation is the sender's id, the name and the type joined by hyphens. The name must
    // therefore reach Bo without a plain hyphen or semicolon of its own, or the parts could no
    // longer be told apart.
    EXPECT_EQ(invitations[0], ana + "-" + shown + "-purple");
    firebase().RejectFriendRequest(ana);
    // The refusal must have left before Bo's run ends. Ana has no run open at this moment, so the
    // server has to keep the answer until her next start.
    Settle();

    int answers = 0;
    FirebaseScript::OnResponseReceived.Add(static_cast<const void*>(this), "test", [&] { ++answers; });
    StartRun("a");
    EXPECT_TRUE(Until([&] { return answers == 1; })) << "Ana never heard the answer";
    FirebaseScript::OnResponseReceived.Remove(static_cast<const void*>(this), "test");
}

// A run whose last save never reached the cloud pushes it at the next start, without writing back
// its old copy of what the server changed in the record meanwhile: with the copy of the record the
// device kept, and without one (a device that never heard an answer of the cloud).
TEST_F(FriendsGame, AStartWithAnUnpushedSaveKeepsWhatTheServerWroteMeanwhile) {
    for (bool kept_copy : {true, false}) {
        SCOPED_TRACE(kept_copy ? "with the kept copy" : "without a kept copy");
        // The server keeps its records through both rounds, so each round uses players and folders
        // of its own.
        const std::string suffix = kept_copy ? "1" : "2";
        std::string bo = NewPlayer("b" + suffix, "Bo");
        std::string ana = NewPlayer("a" + suffix, "Ana");
        game().SentRequests = services::WithId(game().SentRequests, bo);
        game().SaveDataLocally();
        firebase().SendFriendRequest(bo);
        ASSERT_TRUE(Until([&] { return Public(bo, "PendingRequests") == ana + ";"; }));
        ASSERT_TRUE(Until([&] { return Public(ana, "SentRequests") == bo + ";"; }));
        Settle();
        platform::NetworkStatus::shared().force(platform::Reachability::None);
        game().PlayerCredit = 77;  // earned while the network was gone: saved on the device only
        game().SaveDataLocally();
        // Anything but a well-formed copy for this player reads as no copy, so an empty value puts
        // the device in the state of one that has not heard from the cloud.
        if (!kept_copy) platform_->store().set_string(CloudSyncMarker::SyncedCopyKey, "");
        // The next run of this player opens the folder anew, so the offline save and its mark must
        // be on disk before this run ends.
        ASSERT_TRUE(platform_->store().save());
        // The network returns for Bo's sake. StartRun ends Ana's run before it steps another
        // frame, so her save is still unpushed when he refuses.
        platform::NetworkStatus::shared().force(platform::Reachability::Network);

        StartRun("b" + suffix);
        ASSERT_TRUE(Until([&] { return game().PendingRequests == ana + ";"; }));
        game().PendingRequests = "";
        game().SaveDataLocally();
        // Takes Bo off Ana's sent requests on the server, while her device still holds the old
        // list with him in it.
        firebase().RemoveFriendRequest(ana);
        ASSERT_TRUE(Until([&] { return Public(ana, "SentRequests") == ""; })) << "the server did not take the refusal";

        StartRun("a" + suffix);
        // The two changes have to be merged: the credit of 77 comes from the device, and the
        // emptied request list from the server. Pushing the device's whole record would restore
        // Bo's id, and taking the cloud's whole record would lose the 77.
        ASSERT_TRUE(Until([&] { return Public(ana, "PlayerCredit") == 77; })) << "the offline save was not pushed";
        Settle();
        EXPECT_EQ(Public(ana, "SentRequests"), "") << "Ana's old list undid Bo's refusal";
        EXPECT_EQ(game().SentRequests, "");
        EXPECT_EQ(Public(ana, "PlayerName"), "Ana");
    }
}

// In the second pair each hyphen becomes U+2010 and the semicolon U+037E, which look alike but do
// not separate anything. The literal is cut before "blue" and "FORGED" because b and F are hex
// digits and would otherwise be read as part of the escape.
INSTANTIATE_TEST_SUITE_P(Names, InvitationRoad,
                         ::testing::Values(std::pair{"Ana", "Ana"},
                                           // A crafted name cannot make a second entry with another sender.
                                           std::pair{"x-Mallory-blue;FORGED0000000000000000000000", "x\xE2\x80\x90Mallory\xE2\x80\x90"
                                                                                                    "blue\xCD\xBE"
                                                                                                    "FORGED0000000000000000000000"}));

TEST_F(FriendsGame, TheLeaderboardListsTheHundredHighestScoresInOrder) {
    // 104 players through the server, scores 3, 6, ..., 312 in a scrambled order.
    std::map<int, std::string> uid_of_score;
    for (int i = 0; i < 104; ++i) {
        httplib::Client http("127.0.0.1", server_.port());
        auto signed_in = json::parse(http.Post("/cloud/auth/anonymous", "{}", "application/json")->body);
        // 37 and 104 share no factor, so i * 37 % 104 takes each value from 0 to 103 once and no
        // two scores are equal. For example, i = 1 gives 3 * 38 = 114 and i = 3 gives 3 * 8 = 24.
        int score = 3 * (1 + (i * 37) % 104);
        json record = {{"PlayerName", "P" + std::to_string(score)}, {"PlayerCredit", score}, {"PlayerFriends", ""},
                       {"PendingRequests", ""}, {"SentRequests", ""}, {"ImageURL", ""}, {"PhotonID", ""}};
        httplib::Headers headers{{"Authorization", "Bearer " + signed_in["token"].get<std::string>()}};
        std::string uid = signed_in["uid"];
        ASSERT_EQ(http.Post("/cloud/db/set", headers, json{{"path", "users/" + uid}, {"value", record}}.dump(), "application/json")->status, 200);
        uid_of_score[score] = uid;
    }
    StartRun("a");
    FirebaseScript::DataRemotlyLoaded board;
    FirebaseScript::OnLeaderboardIsLoaded.Add(static_cast<const void*>(this), "test", [&](auto slots) { board = slots; });
    firebase().GetLeaderboardData();
    ASSERT_TRUE(Until([&] { return board != nullptr; }));
    FirebaseScript::OnLeaderboardIsLoaded.Remove(static_cast<const void*>(this), "test");
    ASSERT_EQ(board->size(), 100u);
    // The board must iterate by rank: 312, 309 and so on down to 312 - 3 * 99 = 15. The four
    // lowest scores, 3 to 12, fall outside the hundred.
    int expected = 312;
    for (const auto& [uid, info] : *board) {
        EXPECT_EQ(info.PlayerScore, expected);
        EXPECT_EQ(uid, uid_of_score[expected]);
        EXPECT_EQ(info.PlayerName, "P" + std::to_string(expected));
        expected -= 3;
    }
    // Compares the pointers, so the game must hold the very board that the event handed out.
    EXPECT_EQ(game().Leaderboard, board);
}

TEST_F(FriendsGame, ASearchFindsTheNamesThatBeginWithTheTrimmedText) {
    // The near misses differ in one way each: "samuel" in its case, "Sally" in its third letter,
    // "Sa m" by a space inside, which trimming must not remove.
    for (const char* name : {"Sam", "samuel", "Samantha", "Sally", "Bob", "Sa m"})
        NewPlayer(name, name);
    StartRun("Bob");
    FirebaseScript::DataRemotlyLoaded found;
    FirebaseScript::OnUsersToAddIsLoaded.Add(static_cast<const void*>(this), "test", [&](auto slots) { found = slots; });
    firebase().GetUsersByNameFromRealTimeDataBase("  Sam \t");
    // An empty result would end this wait too, since only a missing answer leaves the pointer
    // null. The names below tell the two apart.
    ASSERT_TRUE(Until([&] { return found != nullptr; }));
    FirebaseScript::OnUsersToAddIsLoaded.Remove(static_cast<const void*>(this), "test");
    std::vector<std::string> names;
    for (const auto& [uid, info] : *found) names.push_back(info.PlayerName);
    EXPECT_EQ(names, (std::vector<std::string>{"Sam", "Samantha"}));
}

TEST_F(FriendsGame, ALogInInTheDialogLinksRenamesLoadsTheFriendsAndPaysOnce) {
    AddSocialAccount("ana.social", "pw-ana-7");
    std::string bo = AddSocialAccount("bo.social", "pw-bo-8");
    std::string cy = AddSocialAccount("cy.social", "pw-cy-9");
    // Cy is befriended before Bo although Bo's account is older, so the positions checked later
    // show the order of friendship and not that of the accounts.
    AddSocialFriends("ana.social", "cy.social");
    AddSocialFriends("ana.social", "bo.social");
    std::string anonymous = NewPlayer("a", "Anonymous");
    int coins = game().coinsCount;
    // The game manager's start subscribes to the friends list; this one skips its start.
    FacebookManagerScript::OnFriendsListLoaded.Add(&game(), &GameManagerScript::FillFriendsList);

    // What the main menu does on a sign-in: ask for the friends, claim the reward and show it when paid.
    std::vector<bool> logged_in;
    auto reward_object = engine::GameObject::Create("CoinsForFacebook");
    // The object stays inactive until the claim's callback activates it, so coins cannot land
    // before the reward has been granted.
    reward_object->SetActive(false);
    auto reward = reward_object->AddComponent<FacebookCoinsAnimation>();
    for (int i = 0; i < FacebookCoinsAnimation::CoinsToLand; ++i) {
        auto coin = engine::GameObject::Create("Coin");
        coin->transform()->SetParent(reward_object->transform(), false);
        reward->Coins.push_back(coin);
    }
    FirebaseScript::OnLoggedIn.Add(static_cast<const void*>(this), "test", [&](bool is_new) {
        logged_in.push_back(is_new);
        game().GetFacebookFriends();
        FacebookCoinsAnimation::ClaimReward([&] { reward_object->SetActive(true); });
    });

    // A refused password must leave a message, keep the dialog open and raise no log-in. The name
    // field is not filled again for the second attempt, so it has to keep its text.
    LogInWithDialog("ana.social", "pw-wrong");
    auto dialog = FacebookManagerScript::Instance->LoginDialog;
    ASSERT_TRUE(Until([&] { return !dialog->Message->text().empty(); }));
    EXPECT_TRUE(dialog->IsOpen()) << "a wrong password closed the dialog";
    EXPECT_TRUE(logged_in.empty());
    dialog->PasswordField->SetText("pw-ana-7");
    dialog->LogInOnClick();

    ASSERT_TRUE(Until([&] { return !logged_in.empty(); })) << "the cloud sign-in never finished";
    // The social account is new to the cloud, so it is linked to the anonymous user: the event
    // says true and the id remains the one the player already had.
    EXPECT_EQ(logged_in, std::vector<bool>{true});
    EXPECT_EQ(firebase().FirebaseID, anonymous) << "linking keeps the account";
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_TRUE(FacebookManagerScript::Instance->IsLoggedInToFacebook());
    EXPECT_TRUE(Until([&] { return game().PlayerName == "ana.social"; }));
    EXPECT_EQ(FacebookManagerScript::FBUserPictureLink(), server_.url("/social/graph/" + FacebookManagerScript::FacebookUserID + "/picture?type=large"));
    ASSERT_TRUE(Until([&] { return game().FacebookFriends && game().FacebookFriends->size() == 2; }));
    auto first = game().FacebookFriends->begin();
    EXPECT_EQ(first->first, 0);
    EXPECT_EQ(first->second.id, cy);
    EXPECT_EQ(std::next(first)->second.id, bo);
    EXPECT_EQ(std::next(first)->second.name, "bo.social");

    ASSERT_TRUE(Until([&] { return reward->count == FacebookCoinsAnimation::CoinsToLand; }));
    EXPECT_EQ(game().coinsCount, coins + 250);
    // Shown again, or claimed again for the same social account: nothing more is paid.
    ASSERT_TRUE(Until([&] { return !reward_object->activeSelf(); }));
    for (auto& coin : reward->Coins) coin->SetActive(true);
    reward_object->SetActive(true);
    // The second show runs to its full count while the total stays at coins + 250, so the landing
    // of the coins does not pay by itself.
    ASSERT_TRUE(Until([&] { return reward->count == FacebookCoinsAnimation::CoinsToLand; }));
    EXPECT_EQ(game().coinsCount, coins + 250);
    bool paid_again = false;
    FacebookCoinsAnimation::ClaimReward([&] { paid_again = true; });
    // A callback that must not come leaves nothing to wait for, so two seconds are given for a
    // wrong one to arrive.
    EXPECT_FALSE(Until([&] { return paid_again; }, 2s));
    EXPECT_EQ(game().coinsCount, coins + 250);
    FirebaseScript::OnLoggedIn.Remove(static_cast<const void*>(this), "test");

    StartRun("a");
    // A fresh run reads the profile again, so the 250 must have been saved and not merely added in
    // memory.
    EXPECT_EQ(game().coinsCount, coins + 250) << "the reward was not saved";
}

TEST_F(FriendsGame, ASocialAccountThatHasACloudAccountTakesThePreviousDataRoad) {
    AddSocialAccount("cy.social", "pw-cy-9");
    // A first device connects it.
    std::string first = NewPlayer("a", "First");
    std::vector<bool> logged_in;
    FirebaseScript::OnLoggedIn.Add(static_cast<const void*>(this), "test", [&](bool is_new) { logged_in.push_back(is_new); });
    LogInWithDialog("cy.social", "pw-cy-9");
    ASSERT_TRUE(Until([&] { return logged_in.size() == 1; }));
    // Level 40 sets this account's progress apart from that of the second device, which is still
    // new.
    game().Current_Level = 40;
    game().SaveDataLocally();
    ASSERT_TRUE(Until([&] { return Public(first, "PlayerName") == "cy.social"; }));

    // A second device, new and anonymous, connects the same account.
    std::string second = NewPlayer("b", "Second");
    LogInWithDialog("cy.social", "pw-cy-9");
    ASSERT_TRUE(Until([&] { return logged_in.size() == 2; }));
    FirebaseScript::OnLoggedIn.Remove(static_cast<const void*>(this), "test");
    EXPECT_FALSE(logged_in[1]) << "an existing account was taken as new";
    ASSERT_TRUE(Until([&] { return firebase().GetOldDataPopUp->activeInHierarchy(); })) << "no previous-data popup";
    // At this point the cloud user is already the first account, while the anonymous id is kept as
    // previousPlayerID and the other progress waits in FacebookData for the player's choice.
    EXPECT_EQ(CloudServices::Auth()->current_user()->uid, first);
    EXPECT_EQ(firebase().FacebookData.Current_Level, 40);
    EXPECT_EQ(firebase().previousPlayerID, second);
    // Keeping the connected account's progress: it becomes this device's.
    firebase().OldOnClick();
    // Id and level are awaited together: with the first id but the level of this device, the next
    // save would overwrite the progress of the connected account.
    EXPECT_TRUE(Until([&] { return firebase().FirebaseID == first && game().Current_Level == 40; }));
}

}  // namespace
}  // namespace quabon::testing
