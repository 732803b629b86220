#include "room_fixture.h"

#include "app/level_manager_script.h"
#include "app/ui_manageer.h"
#include "crossword/grid_button.h"
#include "online/online_grid_ui_script.h"
#include "online/online_ui_layout_manager.h"
#include "online/online_level_pop_up.h"
#include "platform/image/image.h"

namespace quabon::testing {
namespace {

using services::RoomArgs;
using services::RoomTarget;

// A 5-letter level of the catalogue's shape, as the second player's device would draw it.
const RoomArgs kSecondPlayersLevel = {3, 5, "tears", "tears@0,0,0-sea@1,0,0"};

platform::Bytes SmallPicture() {
    platform::Image image{2, 2, std::vector<std::uint8_t>(16, 200)};
    return *platform::encode_png(image);
}

class RandomMatch : public MatchFixture {
protected:
    void SetUp() override {
        StartGame(true);
        second_ = std::make_unique<SecondPlayer>(dir_.path(), *server_);
        second_->service->ConnectUsingSettings("Bob");
        ASSERT_TRUE(RunFor([&] { return second_->heard.connected; })) << "the second player reaches the room service";
    }
    void TearDown() override {
        second_.reset();
        MatchFixture::TearDown();
    }

    // Both search for a "blue" match of 5 letters; the game creates the room, the second player joins.
    void Meet() {
        PhotonRoom::OnMatchingPlayers.Add(this, "test", [this](bool human) { matched_.push_back(human); });
        PhotonLobby::Instance->ConnectToOnline();
        ASSERT_TRUE(RunFor([&] { return !game().PhotonID.empty(); }));
        EXPECT_EQ(game().PhotonID, FirebaseScript::Instance->FirebaseID);
        PhotonLobby::Instance->PlayWithRandom();
        ASSERT_TRUE(RunFor([&] { return PhotonRoom::Instance && PhotonRoom::Instance->GetPlayersInCurrentRoom() == 1; }));
        EXPECT_TRUE(MultiplayerService::Get()->IsMasterClient()) << "the player whose random join failed made the room";
        EXPECT_TRUE(MultiplayerService::Get()->RoomName().starts_with("Room"));
        second_->service->JoinRandomRoom(5, 2);
        ASSERT_TRUE(RunFor([&] { return second_->heard.joined; }));
        EXPECT_EQ(second_->service->RoomName(), MultiplayerService::Get()->RoomName());
        ASSERT_TRUE(RunFor([&] { return PhotonRoom::Instance->readyToStart; }));
    }

    // The agreement runs out, the game announces the match and loads "Online"; the second player
    // answers with its name, picture and level report, as its own room component would.
    void PlayTheHandShake() {
        Meet();
        ASSERT_TRUE(RunFor([&] { return second_->heard.Last("GetOpponentName"); }));
        EXPECT_EQ(std::get<std::string>(second_->heard.Last("GetOpponentName")->args[0]), "Ann");
        ASSERT_TRUE(RunFor([&] { return !matched_.empty(); }));
        EXPECT_EQ(matched_, std::vector<bool>{true});
        second_->service->Send("GetOpponentName", RoomTarget::Others, {std::string("Bob"), SmallPicture()});
        ASSERT_TRUE(RunFor([&] {
            return engine::SceneManager::GetActiveScene().buildIndex() == 4 && PhotonRoom::Instance->isGameLoaded &&
                   !game().OpponentName.empty();
        })) << "the game loads build index 4 and hears the opponent's name";
        EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Online");
        EXPECT_EQ(game().OpponentName, "Bob");
        EXPECT_EQ(game().OpponentSprite, SmallPicture());
        EXPECT_EQ(game().Mode(), GameMode::Online);
        // The master builds the last report it hears: the game's own first, then the second player's.
        ASSERT_TRUE(RunFor([&] { return PhotonRoom::Instance->playerInGame == 1; })) << "the game's own report";
        second_->service->Send("LoadedGameScene", RoomTarget::Master, kSecondPlayersLevel);
        ASSERT_TRUE(RunFor([&] {
            return second_->heard.Last("CreatePlayer") && OnlineGridUIScript::Instance &&
                   !OnlineGridUIScript::Instance->Rows.empty();
        })) << "the master answers the last report with the level for everyone";
    }

    OnlineGridUIScript& board() { return *OnlineGridUIScript::Instance; }
    OnlineUILayoutManager& screen() { return *OnlineUILayoutManager::Instance; }
    // The board's first row: a board built again has another.
    const engine::GameObject* FirstRow() { return board().Rows.empty() ? nullptr : board().Rows.front().get(); }
    bool AnyCellTakenByOpponent() {
        for (int r = 0; r < board().length; ++r)
            for (int c = 0; c < board().width; ++c)
                if (auto* cell = board().CellAt(r, c); cell && cell->FilledByOpponent) return true;
        return false;
    }
    bool EmojiShownFromOpponent() { return screen().EmojiRecievedFromOpponent->gameObject()->activeSelf(); }
    int CreatePlayersHeard() {
        int n = 0;
        for (const auto& m : second_->heard.messages) n += m.method == "CreatePlayer";
        return n;
    }

    std::unique_ptr<SecondPlayer> second_;
    std::vector<bool> matched_;
};

TEST_F(RandomMatch, BothSidesAgreeAndBuildTheSameLevelAndBackground) {
    WarningLog log;
    PlayTheHandShake();
    const RoomArgs& created = second_->heard.Last("CreatePlayer")->args;
    ASSERT_EQ(created.size(), 5u);
    int bg = std::get<std::int32_t>(created[0]);
    EXPECT_GE(bg, 0);
    EXPECT_LE(bg, 8);
    EXPECT_EQ(game().OnlineBGChoosen, bg) << "the master ran its own CreatePlayer with the same background";
    // The last report to arrive (the second player's) is the level both build.
    EXPECT_EQ(RoomArgs(created.begin() + 1, created.end()), kSecondPlayersLevel);
    EXPECT_EQ(board().length, 3);
    EXPECT_EQ(board().width, 5);
    EXPECT_EQ(board().Characters_Array, (std::vector<std::string>{"t", "e", "a", "r", "s"}));
    EXPECT_EQ(board().WordsInGrid, (std::vector<std::string>{"tears", "sea"}));
    EXPECT_EQ(CreatePlayersHeard(), 1) << "one level for both, not one per report";
    // The game's own report went to the master (itself) and drew a 5-letter level.
    EXPECT_FALSE(second_->heard.Last("LoadedGameScene")) << "a report to the master never reaches the other player";
    EXPECT_FALSE(log.Has("PhotonRoom")) << "nothing of the hand-shake was ignored";
    EXPECT_FALSE(log.Has("multiplayer")) << "nothing was refused";
}

TEST_F(RandomMatch, MatchMessagesReachTheOtherSide) {
    PlayTheHandShake();
    PhotonRoom& room = *PhotonRoom::Instance;
    room.IncrementCountOfWords(2);
    room.SendTileCode("0,3");
    room.SendEmojiee(6);
    ASSERT_TRUE(RunFor([&] { return second_->heard.Last("RecieveEmojee"); }));
    EXPECT_EQ(std::get<std::int32_t>(second_->heard.Last("SendCount")->args[0]), 2);
    EXPECT_EQ(std::get<std::string>(second_->heard.Last("RecieveTileCode")->args[0]), "0,3");
    EXPECT_EQ(std::get<std::int32_t>(second_->heard.Last("RecieveEmojee")->args[0]), 6);

    second_->service->Send("SendCount", RoomTarget::Others, {1});
    second_->service->Send("RecieveTileCode", RoomTarget::Others, {std::string("0,4")});
    second_->service->Send("RecieveEmojee", RoomTarget::Others, {3});
    ASSERT_TRUE(RunFor([&] { return EmojiShownFromOpponent(); }));
    EXPECT_FLOAT_EQ(board().OpponentProgress->fillAmount(), 0.5f) << "1 of the level's 2 words";
    EXPECT_TRUE(board().CellAt(0, 4)->FilledByOpponent);
    EXPECT_EQ(screen().EmojiRecievedFromOpponent->sprite().name, "Emoji/3");

    // The other side finds its second and last word and reveals the whole grid.
    second_->service->Send("SendCount", RoomTarget::Others, {2});
    second_->service->Send("FinishGame", RoomTarget::Others, {std::string("Defeat")});
    ASSERT_TRUE(RunFor([&] { return OnlineUILayoutManager::Instance->GameIsFinish; }));
    EXPECT_TRUE(board().OnlineFinishPopups->gameObject()->activeSelf());
    EXPECT_EQ(board().OnlineFinishPopups->ResultsShown, std::vector<std::string>{"Defeat"});
}

struct BadMessage {
    const char* label;
    const char* method;
    RoomArgs args;
    RoomTarget target = RoomTarget::Others;
};

// Messages the server lets through (their shapes are right) that the receiver must not use.
class BadMatchMessages : public RandomMatch, public ::testing::WithParamInterface<BadMessage> {};

TEST_P(BadMatchMessages, ChangeNothingOnTheReceiver) {
    PlayTheHandShake();
    WarningLog log;
    const BadMessage& bad = GetParam();
    const engine::GameObject* first_row = FirstRow();
    const std::string opponent = game().OpponentName;
    const int bg = game().OnlineBGChoosen;
    second_->service->Send(bad.method, bad.target, bad.args);
    // A good message after it marks when the bad one has been handled.
    second_->service->Send("SendCount", RoomTarget::Others, {1});
    ASSERT_TRUE(RunFor([&] { return board().OpponentProgress->fillAmount() > 0; }));
    EXPECT_FLOAT_EQ(board().OpponentProgress->fillAmount(), 0.5f) << bad.label;
    EXPECT_FALSE(AnyCellTakenByOpponent()) << bad.label;
    EXPECT_FALSE(EmojiShownFromOpponent()) << bad.label;
    EXPECT_FALSE(OnlineUILayoutManager::Instance->GameIsFinish) << bad.label;
    EXPECT_EQ(FirstRow(), first_row) << bad.label << ": the board was built again";
    EXPECT_EQ(game().OpponentName, opponent) << bad.label;
    EXPECT_EQ(game().OnlineBGChoosen, bg) << bad.label;
    EXPECT_TRUE(log.Has(std::string(bad.method) + " ignored")) << bad.label;
}

INSTANTIATE_TEST_SUITE_P(
    EachKind, BadMatchMessages,
    ::testing::Values(BadMessage{"cell outside the grid", "RecieveTileCode", {std::string("3,0")}},
                      BadMessage{"cell column outside the grid", "RecieveTileCode", {std::string("0,5")}},
                      BadMessage{"negative cell", "RecieveTileCode", {std::string("-1,0")}},
                      BadMessage{"cell code of three numbers", "RecieveTileCode", {std::string("1,1,1")}},
                      BadMessage{"cell code not numbers", "RecieveTileCode", {std::string("a,b")}},
                      BadMessage{"emoji 0", "RecieveEmojee", {0}},
                      BadMessage{"emoji 7", "RecieveEmojee", {7}},
                      BadMessage{"negative count", "SendCount", {-1}},
                      BadMessage{"unknown result", "FinishGame", {std::string("Lose")}},
                      BadMessage{"background 9", "Rematch", {3, 5, std::string("tears"), std::string("tears@0,0,0"), 9}, RoomTarget::All},
                      BadMessage{"grid words that do not parse", "Rematch", {3, 5, std::string("tears"), std::string("tears"), 1}, RoomTarget::All},
                      BadMessage{"word past the grid's width", "Rematch", {3, 4, std::string("tears"), std::string("tears@0,0,0"), 1}, RoomTarget::All},
                      BadMessage{"word past the grid's length", "Rematch", {2, 5, std::string("tears"), std::string("sea@1,0,0"), 1}, RoomTarget::All},
                      BadMessage{"no wheel letters", "Rematch", {3, 5, std::string(""), std::string("tears@0,0,0"), 1}, RoomTarget::All}),
    [](const auto& info) {
        std::string name;
        for (char c : std::string(info.param.label)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// The server relays one name and picture per player and stay, so a picture the receiver cannot use
// comes as the opponent's first and only one.
TEST_F(RandomMatch, AnOpponentsPictureThatIsNoImageIsIgnored) {
    Meet();
    ASSERT_TRUE(RunFor([&] { return second_->heard.Last("GetOpponentName"); }));
    ASSERT_TRUE(RunFor([&] { return !matched_.empty(); }));
    WarningLog log;
    second_->service->Send("GetOpponentName", RoomTarget::Others, {std::string("Eve"), platform::Bytes{1, 2, 3}});
    ASSERT_TRUE(RunFor([&] { return log.Has("GetOpponentName ignored"); }));
    EXPECT_NE(game().OpponentName, "Eve");
    EXPECT_NE(game().OpponentSprite, (platform::Bytes{1, 2, 3}));
}

TEST_F(RandomMatch, ALevelFromAPlayerWhoIsNotTheMasterIsIgnored) {
    PlayTheHandShake();
    WarningLog log;
    second_->service->Send("CreatePlayer", RoomTarget::All, {1, 3, 5, std::string("tears"), std::string("tears@0,0,0")});
    const engine::GameObject* first_row = FirstRow();
    second_->service->Send("SendCount", RoomTarget::Others, {1});
    ASSERT_TRUE(RunFor([&] { return board().OpponentProgress->fillAmount() > 0; }));
    EXPECT_EQ(FirstRow(), first_row) << "the board was built again";
    EXPECT_TRUE(log.Has("CreatePlayer ignored"));
}

// The other side's word decides nothing this side's board and clock do not bear out: a "Win" (a
// give-up) six seconds in, a "Defeat" before its word count reached the grid's words.
TEST_F(RandomMatch, TheOtherSidesWordAloneEndsNothing) {
    PlayTheHandShake();
    WarningLog log;
    GameManagerScript& g = game();
    const int coins = g.coinsCount, blue = g.blueToken, streak = g.playerStreakCount;
    RunFor([] { return false; }, 0.5);
    second_->service->Send("FinishGame", RoomTarget::Others, {std::string("Win")});
    second_->service->Send("SendCount", RoomTarget::Others, {1});
    second_->service->Send("FinishGame", RoomTarget::Others, {std::string("Defeat")});
    second_->service->Send("RecieveEmojee", RoomTarget::Others, {3});  // marks that all were handled
    ASSERT_TRUE(RunFor([&] { return EmojiShownFromOpponent(); }));
    RunFor([] { return false; }, 1.5);
    EXPECT_FALSE(screen().GameIsFinish) << "the match goes on";
    EXPECT_TRUE(board().OnlineFinishPopups->ResultsShown.empty());
    EXPECT_EQ(g.coinsCount, coins);
    EXPECT_EQ(g.blueToken, blue);
    EXPECT_EQ(g.playerStreakCount, streak);
    EXPECT_TRUE(log.Has("FinishGame ignored"));
}

// The other side gives up and leaves: this side is paid its win once, whatever came before.
TEST_F(RandomMatch, AnOpponentWhoGivesUpAndLeavesPaysTheWinOnce) {
    PlayTheHandShake();
    GameManagerScript& g = game();
    g.playerStreakCount = 1;
    const int coins = g.coinsCount, blue = g.blueToken, streak = g.playerStreakCount;
    second_->service->Send("FinishGame", RoomTarget::Others, {std::string("Win")});
    second_->service->LeaveRoom();
    ASSERT_TRUE(RunFor([&] { return board().OnlineFinishPopups->Resault == OnlineLevelPopUp::LevelResault::Win; }))
        << "the Win page comes after the backdrop";
    RunFor([] { return false; }, 1.5);
    EXPECT_EQ(g.coinsCount - coins, 15);
    EXPECT_EQ(g.blueToken - blue, 1);
    EXPECT_EQ(g.playerStreakCount - streak, 1);
    EXPECT_EQ(board().OnlineFinishPopups->ResultsShown, std::vector<std::string>{"Win"});
}

// The other side's clock ran out a moment before this one and its result left the room: the leave
// is that time-up, decided by the word counts as this side's own time-up would be.
struct LeaveAtTimeUp {
    const char* what;
    int opponent_words;
    int player_words;
    const char* result;
};
class LeaveAtTheEnd : public RandomMatch, public ::testing::WithParamInterface<LeaveAtTimeUp> {};

TEST_P(LeaveAtTheEnd, IsTheTimeUpItIs) {
    const LeaveAtTimeUp& c = GetParam();
    PlayTheHandShake();
    if (c.opponent_words) {
        second_->service->Send("SendCount", RoomTarget::Others, {c.opponent_words});
        ASSERT_TRUE(RunFor([&] { return board().solvedByOpponent == c.opponent_words; }));
    }
    board().solvedByPlayerCount = c.player_words;
    const int coins = game().coinsCount;
    // Both clocks started with the level; this one is a second behind the other's.
    run_->runner->clock().Advance(screen().remainingTime - 1);
    run_->runner->Step();
    ASSERT_FALSE(screen().GameIsFinish);
    second_->service->LeaveRoom();
    // Frames without time passing: the leave is heard while this clock still has its second.
    for (int i = 0; i < 20000 && board().OnlineFinishPopups->ResultsShown.empty(); ++i) {
        run_->runner->Step(0);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_FALSE(board().OnlineFinishPopups->ResultsShown.empty()) << "the leave was heard";
    EXPECT_EQ(board().OnlineFinishPopups->ResultsShown, std::vector<std::string>{c.result}) << c.what;
    EXPECT_EQ(screen().timeText->text(), "00:00");
    RunFor([] { return false; }, 2);
    EXPECT_EQ(board().OnlineFinishPopups->ResultsShown.size(), 1u) << "one result when this clock ends too";
    if (std::string(c.result) != "Win") {
        EXPECT_EQ(game().coinsCount, coins) << c.what;
    }
}
INSTANTIATE_TEST_SUITE_P(Counts, LeaveAtTheEnd,
                         ::testing::Values(LeaveAtTimeUp{"no word on either side", 0, 0, "Draw"},
                                           LeaveAtTimeUp{"the opponent found more", 1, 0, "Defeat"},
                                           LeaveAtTimeUp{"the player found more", 0, 1, "Win"}),
                         [](const auto& info) { return std::string(info.param.result); });

TEST_F(RandomMatch, AnOpponentWhoDropsMidMatchEndsItAsAWin) {
    PlayTheHandShake();
    ASSERT_FALSE(OnlineUILayoutManager::Instance->GameIsFinish);
    second_->Drop();
    ASSERT_TRUE(RunFor([&] { return OnlineUILayoutManager::Instance->GameIsFinish; })) << "the match does not wait on the clock";
    EXPECT_EQ(board().OnlineFinishPopups->ResultsShown, std::vector<std::string>{"Win"});
}

TEST_F(RandomMatch, ARematchReachesBothSidesWithItsBackgroundLast) {
    PlayTheHandShake();
    std::vector<std::tuple<int, int, std::string, std::string, int>> rematches;
    PhotonRoom::OnRematching.Add(this, "test", [&](int l, int w, std::string c, std::string g, int bg) {
        rematches.emplace_back(l, w, c, g, bg);
    });
    PhotonRoom::Instance->LoadRematchLevel();
    ASSERT_EQ(rematches.size(), 1u) << "the sender runs its own at once";
    ASSERT_TRUE(RunFor([&] { return second_->heard.Last("Rematch"); }));
    const RoomArgs& sent = second_->heard.Last("Rematch")->args;
    EXPECT_EQ(std::get<std::int32_t>(sent[4]), std::get<4>(rematches[0]));
    EXPECT_EQ(std::get<std::string>(sent[2]), std::get<2>(rematches[0]));
    // The word length it keeps is checked where it can differ from the default: the invited player
    // of a purple invitation (invitation_server_test.cpp).
    PhotonRoom::OnRematching.Remove(this, "test");
}

// The same two players as friends: the room is named by the inviter's cloud user id.
class FriendMatch : public RandomMatch {
protected:
    void TearDown() override {
        for (auto* event : counted_) event->Remove(this, "count");
        RandomMatch::TearDown();
    }
    // The second player's friend list names the game's player.
    void SecondPlayerCountsThePlayerAsAFriend() {
        CloudClient second(server_->port());
        second.uid = second_->uid;
        second.token = second_->token;
        ASSERT_EQ(second.Post("/cloud/db/set", {{"path", "users/" + second_->uid + "/PlayerFriends"},
                                                {"value", FirebaseScript::Instance->FirebaseID + ";"}})
                      .status,
                  200);
    }
    // A friend room lets in only the friend its creator invited: the game's player invites the
    // second player, a friend, from the game.
    void InviteSecondPlayer() {
        SecondPlayerCountsThePlayerAsAFriend();
        CloudClient second(server_->port());
        second.uid = second_->uid;
        second.token = second_->token;
        FirebaseScript::Instance->SendInvitationRequest(second_->uid);
        ASSERT_TRUE(RunFor([&] {
            auto received = second.Post("/cloud/db/get", {{"path", "users/" + second_->uid + "/ReceivedInvitation"}}).body["value"];
            return received.is_string() && !received.get<std::string>().empty();
        })) << "the invitation reaches the second player";
    }
    // The second player invites the game's player, whose record names it as a friend.
    void SecondPlayerInvites() {
        game().PlayerFriends = second_->uid + ";";
        game().SaveDataLocally();
        CloudClient second(server_->port());
        second.uid = second_->uid;
        second.token = second_->token;
        // The game pushes its record on its own schedule: asked again until the server takes it.
        ASSERT_TRUE(RunFor([&] {
            return second.Post("/cloud/invitations/send", {{"to", FirebaseScript::Instance->FirebaseID}, {"level_type", "blue"}}).status == 200;
        }));
    }
    std::vector<engine::Event<>*> counted_;
};

TEST_F(FriendMatch, AnInviterAloneTimesOutOnceAndStillStartsWhenTheFriendComes) {
    int timeouts = 0;
    PhotonRoom::OnFriendTimeOut.Add(this, "count", [&timeouts] { ++timeouts; });
    counted_.push_back(&PhotonRoom::OnFriendTimeOut);
    // The room on its own: the home screen's did-not-come popup would end the friend search here.
    if (auto manager = engine::GameObject::Find("UI_Manager"))
        PhotonRoom::OnFriendTimeOut.Remove(manager->GetComponent<UI_Manageer>().get(), &UI_Manageer::FriendTimeOut);
    PhotonRoom::OnMatchingPlayers.Add(this, "test", [this](bool human) { matched_.push_back(human); });
    game().IsFriend = true;
    game().Sender = true;
    PhotonLobby::Instance->ConnectToOnline();
    ASSERT_TRUE(RunFor([&] { return !game().PhotonID.empty(); }));
    PhotonLobby::Instance->PlayWithFriend();
    ASSERT_TRUE(RunFor([&] { return PhotonRoom::Instance && PhotonRoom::Instance->readyToCount; }));
    EXPECT_EQ(MultiplayerService::Get()->RoomName(), FirebaseScript::Instance->FirebaseID);
    second_->service->JoinRandomRoom(0, 2);
    ASSERT_TRUE(RunFor([&] { return timeouts > 0; }, 30));
    run_->runner->RunSeconds(3);
    EXPECT_EQ(timeouts, 1);
    EXPECT_FALSE(second_->heard.joined) << "a friend room is not met by a random search";
    EXPECT_TRUE(matched_.empty());
    InviteSecondPlayer();
    second_->service->JoinRoom(FirebaseScript::Instance->FirebaseID);
    ASSERT_TRUE(RunFor([&] { return !matched_.empty(); }, 30))
        << "the friend's join was refused with code " << second_->heard.join_failed.value_or(0);
    EXPECT_EQ(matched_, std::vector<bool>{true});
    EXPECT_EQ(timeouts, 1);
}

TEST_F(FriendMatch, AnInviteeWhoseInviterLeavesDuringTheAgreementIsCancelledOnce) {
    int cancelled = 0;
    PhotonRoom::OnInvitationIsCancelled.Add(this, "count", [&cancelled] { ++cancelled; });
    counted_.push_back(&PhotonRoom::OnInvitationIsCancelled);
    PhotonRoom::OnMatchingPlayers.Add(this, "test", [this](bool human) { matched_.push_back(human); });
    services::RoomSettings friend_room;
    friend_room.visible = false;
    second_->service->CreateRoom(second_->uid, friend_room);
    ASSERT_TRUE(RunFor([&] { return second_->heard.joined; }));
    game().IsFriend = true;
    game().Sender = false;
    PhotonLobby::Instance->ConnectToOnline();
    ASSERT_TRUE(RunFor([&] { return !game().PhotonID.empty(); }));
    SecondPlayerInvites();
    PhotonLobby::Instance->FriendAccept(second_->uid);
    ASSERT_TRUE(RunFor([&] { return PhotonRoom::Instance && PhotonRoom::Instance->readyToStart; }));
    EXPECT_FALSE(MultiplayerService::Get()->RoomOpen()) << "the player who is not the master closes the full room";
    second_->service->LeaveRoom();
    ASSERT_TRUE(RunFor([&] { return cancelled > 0; }, 30));
    run_->runner->RunSeconds(2);
    EXPECT_EQ(cancelled, 1);
    EXPECT_TRUE(matched_.empty()) << "no match starts for an invitee left alone";
}

TEST_F(FriendMatch, FriendsStatusComesInTheOrderAskedWithTheOnlineCount) {
    FriendStatusList heard;
    std::vector<int> counts;
    PhotonLobby::OnListIsReady.Add(this, "test", [&](const FriendStatusList& list) { heard = list; });
    PhotonLobby::OnFriendsCountIsReady.Add(this, "test", [&](int n) { counts.push_back(n); });
    PhotonLobby::Instance->ConnectToOnline();
    ASSERT_TRUE(RunFor([&] { return !game().PhotonID.empty(); }));
    // Online status goes only to a player the other counts as a friend.
    SecondPlayerCountsThePlayerAsAFriend();
    PhotonLobby::Instance->GetFriendsStatus(std::nullopt);
    PhotonLobby::Instance->GetFriendsStatus(std::vector<std::string>{"nobody", second_->uid});
    ASSERT_TRUE(RunFor([&] { return !counts.empty(); }));
    EXPECT_EQ(heard, (FriendStatusList{{"nobody", false}, {second_->uid, true}}));
    EXPECT_EQ(counts, std::vector<int>{1}) << "nothing was asked for the missing list";
    // Connected already: the event comes before the call returns.
    int connected = 0;
    PhotonLobby::OnConnectedToServer.Add(this, "test", [&connected] { ++connected; });
    PhotonLobby::Instance->ConnectToOnline();
    EXPECT_EQ(connected, 1);
    PhotonLobby::OnListIsReady.Remove(this, "test");
    PhotonLobby::OnFriendsCountIsReady.Remove(this, "test");
    PhotonLobby::OnConnectedToServer.Remove(this, "test");
}

// Alone for the whole waiting countdown, a random search plays the computer opponent: with a server
// where nobody else searches, and with no server at all.
class SearchAlone : public MatchFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(SearchAlone, FallsBackToTheComputerOpponentAfterTenSeconds) {
    StartGame(GetParam());
    std::vector<bool> matched;
    std::vector<double> at;
    PhotonRoom::OnMatchingPlayers.Add(this, "test", [&](bool human) {
        matched.push_back(human);
        at.push_back(engine::Time::timeAsDouble());
    });
    PhotonLobby::Instance->ConnectToOnline();
    ASSERT_TRUE(RunFor([&] { return !game().PhotonID.empty(); }));
    PhotonLobby::Instance->PlayWithRandom();
    ASSERT_TRUE(RunFor([&] { return PhotonRoom::Instance && PhotonRoom::Instance->readyToCount; }));
    double searched_at = engine::Time::timeAsDouble();
    ASSERT_TRUE(RunFor([&] { return !matched.empty(); }, 60));
    EXPECT_EQ(matched, std::vector<bool>{false});
    // 10 s of waiting, then the 1 s announcement.
    EXPECT_NEAR(at[0] - searched_at, 11.0, 0.1);
    EXPECT_FALSE(MultiplayerService::Get()->RoomOpen()) << "the room is closed to late joiners";
    ASSERT_TRUE(RunFor([&] {
        return OnlineGridUIScript::Instance && !OnlineGridUIScript::Instance->Rows.empty();
    }, 30)) << "the online page loads a level for the computer match; scene " << engine::SceneManager::GetActiveScene().name();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Online");
    EXPECT_FALSE(game().IsOpponent);
    EXPECT_EQ(OnlineGridUIScript::Instance->Characters_Array.size(), 5u);
}

INSTANTIATE_TEST_SUITE_P(Backends, SearchAlone, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? std::string("OnTheServer") : std::string("WithoutAServer"); });

}  // namespace
}  // namespace quabon::testing
