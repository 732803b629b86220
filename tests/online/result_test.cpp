// The match result popup, the card shortage popup and the play-again overlay, in the running game.
#include <chrono>
#include <filesystem>
#include <fstream>

#include "match_fixture.h"
#include "app/level_manager_script.h"
#include "career/localised_text.h"
#include "online/not_enough_cards_script.h"
#include "online/play_online_again.h"
#include "engine/scene_manager.h"
#include "services/cloud/player_record_fields.h"

using quabon::OnlineLevelPopUp;
using quabon::PlayOnlineAgain;
using Result = OnlineLevelPopUp::LevelResault;

namespace {

// The profile values a result may change.
struct Purse {
    int coins, blue, purple, stars, streak, credit;
    bool operator==(const Purse&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Purse& p) {
    return os << "coins " << p.coins << " blue " << p.blue << " purple " << p.purple << " stars " << p.stars
              << " streak " << p.streak << " credit " << p.credit;
}

Purse operator-(const Purse& a, const Purse& b) {
    return {a.coins - b.coins, a.blue - b.blue, a.purple - b.purple, a.stars - b.stars, a.streak - b.streak,
            a.credit - b.credit};
}

}  // namespace

class ResultTest : public MatchTest {
public:
    // The outcome tables end matches through these.
    using MatchTest::board;
    using MatchTest::runner;
    using MatchTest::screen;
    using MatchTest::service;

    Purse purse() {
        auto& g = game();
        return {g.coinsCount, g.blueToken, g.purpleToken, g.CollectedStars, g.playerStreakCount, g.PlayerCredit};
    }
    PlayOnlineAgain& again() { return *popup().PlayAgainScript; }
    quabon::NotEnoughCardsScript& shortage() { return *popup().NotEnoughTokens; }

    // A result as the match's end brings it, then the backdrop's second and the page's first frames.
    void Finish(const std::string& word) {
        popup().gameObject()->SetActive(true);
        popup().ShowSuitablePopup(word);
        runner().RunSeconds(1.05);
    }
    // The clock ends with nothing left: the points of a win carry no seconds.
    void TimeUp(int mine, int theirs) {
        board().solvedByPlayerCount = mine;
        board().SetOpponentProgress(theirs);
        runner().clock().Advance(400);
        runner().RunSeconds(1.05);
    }
    // The next match on the same board, as a replay builds it.
    void NextLevel() {
        quabon::LevelManagerScript::Instance->LoadOnlineLevel(7, 8, "mosta", kLevelOneWords);
        runner().RunSeconds(1.1);
    }
    bool Active(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
    void BackKey() {
        ui::Input::QueueKey(ui::KeyCode::Escape, true);
        runner().RunFrames(1);
        ui::Input::QueueKey(ui::KeyCode::Escape, false);
        runner().RunFrames(1);
    }
    std::string analytics() {
        std::string all;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path()))
            if (entry.path().filename() == "analytics.jsonl") {
                std::ifstream in(entry.path());
                all.assign(std::istreambuf_iterator<char>(in), {});
            }
        return all;
    }
};

// How a match ends, and what the result pays: a win 15 coins, a card of the match colour, a star,
// a step and its points; anything else nothing.
struct Outcome {
    const char* label;
    bool human;
    const char* type;
    std::function<void(ResultTest&)> end;
    Result page;
    Purse paid;
    const char* sound;
};

class ResultOutcomeTest : public ResultTest, public ::testing::WithParamInterface<Outcome> {};

TEST_P(ResultOutcomeTest, ShowsItsPageAndPaysOnlyAWin) {
    const Outcome& o = GetParam();
    Launch(o.human, o.type);
    game().playerStreakCount = 5;  // no chest on the next step
    const Purse before = purse();
    run->audio().clear_events();
    o.end(*this);
    EXPECT_EQ(purse() - before, o.paid);
    EXPECT_EQ(popup().Resault, o.page);
    for (Result r : {Result::Win, Result::Draw, Result::Defeat})
        EXPECT_EQ(popup().PageOf(r)->activeSelf(), r == o.page) << static_cast<int>(r);
    EXPECT_EQ(popup().winSun->activeSelf(), o.page == Result::Win);
    EXPECT_NEAR(popup().Backdrop->color().a, 0.75f, 1e-3) << "the backdrop has faded in";
    const auto effects = effectsPlayed();
    EXPECT_NE(std::find(effects.begin(), effects.end(), o.sound), effects.end()) << o.sound;
    EXPECT_TRUE(screen().GameIsFinish);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, ResultOutcomeTest,
    ::testing::Values(
        // Time-up wins carry no seconds: 30 x 5 letters at the first win's multiplier 1.
        Outcome{"TimeUpWinBlue", true, "blue", [](ResultTest& t) { t.TimeUp(5, 4); }, Result::Win, {15, 1, 0, 1, 1, 150}, "won"},
        Outcome{"TimeUpWinPurple", false, "purple", [](ResultTest& t) { t.TimeUp(5, 4); }, Result::Win, {15, 0, 1, 1, 1, 150}, "won"},
        Outcome{"TimeUpWinWithoutColourPaysPurple", false, "", [](ResultTest& t) { t.TimeUp(5, 4); }, Result::Win, {15, 0, 1, 1, 1, 150}, "won"},
        Outcome{"TimeUpDraw", true, "blue", [](ResultTest& t) { t.TimeUp(4, 4); }, Result::Draw, {0, 0, 0, 0, 0, 0}, "draw"},
        Outcome{"TimeUpDefeat", true, "blue", [](ResultTest& t) { t.TimeUp(3, 4); }, Result::Defeat, {0, 0, 0, 0, 0, 0}, "defeat"},
        Outcome{"OpponentFinished", true, "blue", [](ResultTest& t) {
                    t.service.DeliverFromOther("SendCount", {8});  // its last word
                    t.service.DeliverFromOther("FinishGame", {std::string("Defeat")});
                    t.runner().RunSeconds(1.05);
                }, Result::Defeat, {0, 0, 0, 0, 0, 0}, "defeat"},
        Outcome{"PlayerGaveUp", true, "blue", [](ResultTest& t) {
                    t.screen().QuitTheGame();
                    t.runner().RunSeconds(1.05);
                }, Result::Defeat, {0, 0, 0, 0, 0, 0}, "defeat"},
        Outcome{"ComputerSolvedItsLast", false, "blue", [](ResultTest& t) {
                    while (t.board().AIObj->solvedByme < 8) t.board().AIObj->PickTimerRange();
                    t.runner().RunSeconds(1.05);
                }, Result::Defeat, {0, 0, 0, 0, 0, 0}, "defeat"}),
    [](const ::testing::TestParamInfo<Outcome>& info) { return info.param.label; });

// The one who stays when the opponent leaves mid-match wins, with the seconds left on the clock.
TEST_F(ResultTest, AnOpponentWhoLeavesMidMatchGivesTheOneWhoStaysTheWin) {
    Launch(true);
    room->isGameLoaded = true;
    room->currentScene = game().onlineSceneIndex;
    const Purse before = purse();
    service.OtherLeaves();
    runner().RunSeconds(1.05);
    EXPECT_EQ(popup().Resault, Result::Win);
    const Purse paid = purse() - before;
    EXPECT_EQ(paid.coins, 15);
    EXPECT_EQ(paid.blue, 1);
    // About three minutes were left: (seconds + 30) x 5 letters.
    EXPECT_GT(paid.credit, 150 + 170 * 5);
    EXPECT_EQ(static_cast<float>(paid.credit), std::nearbyint(popup().playerPoints));
}

struct Credit {
    int winsBefore, letters;
    float secondsLeft;
    int credit;
};

class ResultCreditTest : public ResultTest, public ::testing::WithParamInterface<Credit> {};

// M x (seconds left + 30) x letters in single precision; a half goes to the even neighbour.
TEST_P(ResultCreditTest, PointsOfAWin) {
    const Credit& c = GetParam();
    Launch(false);
    game().OnlineLevelLettersCount = c.letters;
    popup().gameObject()->SetActive(true);  // the series starts when the popup first shows
    popup().winSeriesCount = c.winsBefore;
    screen().GameIsFinish = true;  // the clock stands where the result found it
    screen().difference = std::chrono::milliseconds(static_cast<int>(c.secondsLeft * 1000));
    screen().remainingTime = c.secondsLeft;
    const int before = game().PlayerCredit;
    Finish("Win");
    EXPECT_EQ(game().PlayerCredit - before, c.credit);
}

INSTANTIATE_TEST_SUITE_P(Table, ResultCreditTest,
                         ::testing::Values(Credit{1, 6, 100.25f, 860},  // 1.1 x 130.25 x 6 = 859.65
                                           Credit{0, 5, 0.5f, 152},     // 152.5 to the even 152
                                           Credit{0, 5, 1.5f, 158},     // 157.5 to the even 158
                                           Credit{0, 5, 0, 150}, Credit{2, 5, 0, 225}, Credit{3, 7, 0, 368},
                                           Credit{8, 8, 0, 720}, Credit{9, 8, 0, 960}, Credit{14, 5, 0, 600}));

// The series runs across replays on the same board and starts again after a draw or a defeat.
TEST_F(ResultTest, TheWinSeriesMultipliesAcrossReplaysAndADrawOrDefeatResetsIt) {
    Launch(false);
    struct Step {
        int mine, theirs, credit;
    };
    // Wins 1..11 in a row at 150 points each times M, then a draw, then the first win again.
    const float m[] = {1, 1.1f, 1.5f, 1.75f, 2, 2.25f, 2.5f, 2.75f, 3, 4, 4};
    std::vector<Step> steps;
    for (float f : m) steps.push_back({5, 4, static_cast<int>(std::nearbyint(f * 150.0f))});
    steps.push_back({4, 4, 0});
    steps.push_back({5, 4, 150});
    steps.push_back({3, 4, 0});
    steps.push_back({5, 4, 150});
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("match " + std::to_string(i + 1));
        if (i > 0) NextLevel();
        game().playerStreakCount = 1;  // keeps the chests out of the way
        const int before = game().PlayerCredit;
        TimeUp(steps[i].mine, steps[i].theirs);
        EXPECT_EQ(game().PlayerCredit - before, steps[i].credit);
    }
}

struct Chest {
    int streakBefore;
    Purse paid;  // the win's own 15 coins, blue card and star included
    const char* track;
};

class ResultChestTest : public ResultTest, public ::testing::WithParamInterface<Chest> {};

// Track letters: steps one..nine then the three chests; 'B' a step won, 's' ahead, 'O' open, 'c' closed.
TEST_P(ResultChestTest, AChestPaysOnTheWinThatReachesIt) {
    const Chest& c = GetParam();
    Launch(false, "blue");
    game().playerStreakCount = c.streakBefore;
    const Purse before = purse();
    TimeUp(5, 4);
    Purse paid = purse() - before;
    paid.credit = 0;
    EXPECT_EQ(paid, c.paid);
    std::string track;
    for (const auto& step : popup().Track.steps) track += step->sprite() == popup().Track.big ? 'B' : 's';
    const auto& t = popup().Track;
    track += t.prize1->sprite() == t.greenOpen ? 'O' : 'c';
    track += t.prize2->sprite() == t.redOpen ? 'O' : 'c';
    track += t.prize3->sprite() == t.blueOpen ? 'O' : 'c';
    EXPECT_EQ(track, c.track);
}

INSTANTIATE_TEST_SUITE_P(Streaks, ResultChestTest,
                         ::testing::Values(Chest{0, {15, 1, 0, 1, 1, 0}, "Bssssssssccc"},
                                           Chest{3, {65, 4, 0, 2, 1, 0}, "BBBssssssOcc"},
                                           Chest{4, {15, 1, 0, 1, 1, 0}, "BBBBsssssOcc"},
                                           Chest{7, {165, 1, 3, 2, 1, 0}, "BBBBBBsssOOc"},
                                           Chest{11, {215, 4, 3, 2, 1, 0}, "sssssssssccO"},
                                           Chest{15, {65, 4, 0, 2, 1, 0}, "BBBssssssOcc"}));

// One result per match: a second "FinishGame", the clock or the computer after it pay nothing and
// leave the page and the series as they are.
TEST_F(ResultTest, AMatchPaysOneResultWhateverArrivesAfterIt) {
    Launch(true);
    room->isGameLoaded = true;
    room->currentScene = game().onlineSceneIndex;
    game().playerStreakCount = 1;
    const Purse before = purse();
    // The opponent gives up and leaves.
    service.DeliverFromOther("FinishGame", {std::string("Win")});
    service.OtherLeaves();
    runner().RunSeconds(0.2);
    room->SendCount(8);
    room->FinishGame("Defeat");
    board().FinishGameAfterTimeIsUp();
    runner().RunSeconds(3);
    const Purse paid = purse() - before;
    EXPECT_EQ(paid.coins, 15);
    EXPECT_EQ(paid.blue, 1);
    EXPECT_EQ(paid.streak, 1);
    EXPECT_EQ(popup().Resault, Result::Win);
    EXPECT_EQ(popup().winSeriesCount, 1);
    EXPECT_EQ(popup().ResultsShown, (std::vector<std::string>{"Win"}));
    // The next match on the board takes its own result.
    NextLevel();
    TimeUp(5, 0);
    EXPECT_EQ(purse().coins - before.coins, 30);
}

TEST_F(ResultTest, AResultAfterThePlayerLeftPaysNothing) {
    Launch(true);
    const Purse before = purse();
    screen().LeaveOnlineMode();
    room->FinishGame("Win");
    board().FinishGameAfterTimeIsUp();
    EXPECT_TRUE(popup().ResultsShown.empty()) << "no result is taken once the player leaves";
    runner().RunSeconds(1.5);
    EXPECT_EQ(purse(), before);
}

TEST_F(ResultTest, AWordThatIsNoResultShowsNothingAndKeepsTheMatchsResult) {
    Launch(false);
    Finish("Winner");
    EXPECT_EQ(popup().Resault, Result::None);
    EXPECT_FALSE(screen().GameIsFinish);
    TimeUp(5, 4);
    EXPECT_EQ(popup().Resault, Result::Win);
}

TEST_F(ResultTest, TheWinsStarFliesIntoTheBarReleasesTheButtonsAndLogsTheResultOnce) {
    Launch(false);
    game().PlayerXP = 3;
    game().CollectedStars = 0;
    TimeUp(5, 4);
    EXPECT_EQ(analytics().find("leave_in_game"), std::string::npos);
    runner().RunSeconds(7);
    EXPECT_FALSE(popup().XPTop->activeSelf());
    EXPECT_FLOAT_EQ(popup().Timer->localScale().x, 1);
    EXPECT_TRUE(popup().PlayAgainWin->GetComponent<ui::Image>()->raycastTarget());
    EXPECT_FLOAT_EQ(popup().star->localScale().x, 2);
    const std::string log = analytics();
    const auto at = log.find("leave_in_game");
    ASSERT_NE(at, std::string::npos);
    EXPECT_NE(log.find("\"Status\",\"Win\""), std::string::npos) << log;
    EXPECT_NE(log.find("\"Mode\",\"Online\""), std::string::npos) << log;
    EXPECT_EQ(log.find("leave_in_game", at + 1), std::string::npos) << "logged once";
}

TEST_F(ResultTest, TheDrawPageShowsMeAndTheOpponentWithTheHelmetForAMissingPicture) {
    game().PlayerName = "Ann";
    game().OpponentName = "Bo";
    game().OpponentSprite.clear();
    Launch(true);
    TimeUp(4, 4);
    runner().RunSeconds(2.1);
    EXPECT_EQ(popup().playerName->text(), "Ann");
    EXPECT_EQ(popup().opponentName->text(), "Bo");
    EXPECT_TRUE(popup().opponentHemlet->gameObject()->activeSelf());
    EXPECT_FALSE(popup().opponentMask->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(popup().DrawPopup->transform()->localScale().x, 1);
}

struct Caption {
    bool isFriend;
    const char* key;
};

class ResultCaptionTest : public ResultTest, public ::testing::WithParamInterface<Caption> {};

TEST_P(ResultCaptionTest, PlayAgainCaptionsNameTheWayOn) {
    game().IsFriend = GetParam().isFriend;
    Launch(true);
    TimeUp(4, 4);
    const std::string expected = quabon::LocalisedText(GetParam().key);
    for (const auto* text : {&popup().PlayAgainWinTxt, &popup().PlayAgainDrawTxt, &popup().PlayAgainDefeatTxt})
        EXPECT_EQ((*text)->text(), expected);
}

INSTANTIATE_TEST_SUITE_P(Matches, ResultCaptionTest, ::testing::Values(Caption{true, "Rematch"}, Caption{false, "PlayAgain"}));

// The card gate: one card goes on to the overlay, none opens the shortage on the page shown.
TEST_F(ResultTest, PlayAgainWithOneCardGoesToTheOverlay) {
    Launch(false, "blue");
    TimeUp(4, 4);
    game().blueToken = 1;
    popup().PlayAgainDraw->onClick().Invoke();
    popup().PlayAgainDraw->onClick().Invoke();
    runner().RunFrames(2);
    EXPECT_FALSE(popup().gameObject()->activeSelf());
    EXPECT_TRUE(again().gameObject()->activeSelf());
    EXPECT_TRUE(again().PlayVSRandomPanel->activeSelf());
    EXPECT_EQ(game().blueToken, 1) << "the card is spent when the next match starts";
}

TEST_F(ResultTest, PlayAgainWithoutACardOpensTheShortageAndItsBackKeyReturnsToThatPage) {
    Launch(false, "purple");
    TimeUp(4, 4);
    runner().RunSeconds(2.1);
    game().purpleToken = 0;
    popup().PlayAgainDraw->onClick().Invoke();
    runner().RunSeconds(0.5);
    EXPECT_FALSE(popup().DrawPopup->activeSelf());
    EXPECT_TRUE(shortage().gameObject()->activeSelf());
    EXPECT_EQ(shortage().result, "draw");
    EXPECT_FALSE(again().gameObject()->activeSelf());
    BackKey();
    runner().RunSeconds(0.5);
    EXPECT_FALSE(shortage().gameObject()->activeSelf());
    EXPECT_TRUE(popup().DrawPopup->activeSelf());
    EXPECT_FLOAT_EQ(popup().DrawPopup->transform()->localScale().x, 1);
    EXPECT_FALSE(popup().WinPopup->activeSelf());
    EXPECT_FALSE(popup().DefeatPopup->activeSelf());
    EXPECT_EQ(game().purpleToken, 0);
}

struct Purchase {
    const char* type;
    int coins;
    Purse after;  // coins, blue, purple (the rest unchanged)
    const char* sound;
    bool back;  // the page came back
};

class ResultPurchaseTest : public ResultTest, public ::testing::WithParamInterface<Purchase> {};

TEST_P(ResultPurchaseTest, BuyingACardForCoins) {
    const Purchase& p = GetParam();
    Launch(false, p.type);
    TimeUp(3, 4);
    runner().RunSeconds(2.1);
    game().blueToken = game().purpleToken = 0;
    popup().PlayAgainDefeat->onClick().Invoke();
    runner().RunSeconds(0.5);
    game().coinsCount = p.coins;
    run->audio().clear_events();
    shortage().GetTokenByCoin->onClick().Invoke();
    shortage().GetTokenByCoin->onClick().Invoke();  // a second press while it closes
    runner().RunSeconds(0.5);
    EXPECT_EQ(game().coinsCount, p.after.coins);
    EXPECT_EQ(game().blueToken, p.after.blue);
    EXPECT_EQ(game().purpleToken, p.after.purple);
    const auto effects = effectsPlayed();
    EXPECT_NE(std::find(effects.begin(), effects.end(), p.sound), effects.end());
    EXPECT_EQ(popup().DefeatPopup->activeSelf(), p.back);
    EXPECT_EQ(shortage().gameObject()->activeSelf(), !p.back);
}

INSTANTIATE_TEST_SUITE_P(Prices, ResultPurchaseTest,
                         ::testing::Values(Purchase{"blue", 45, {15, 1, 0, 0, 0, 0}, "gem", true},
                                           Purchase{"purple", 59, {59, 0, 0, 0, 0, 0}, "Wrong", false},
                                           Purchase{"purple", 130, {70, 0, 1, 0, 0, 0}, "gem", true}));

TEST_F(ResultTest, AnEmptyMatchColourPlaysNothingAgain) {
    Launch(false, "");
    TimeUp(4, 4);
    popup().PlayAgainDraw->onClick().Invoke();
    runner().RunSeconds(0.5);
    EXPECT_TRUE(popup().gameObject()->activeSelf());
    EXPECT_FALSE(again().gameObject()->activeSelf());
    EXPECT_FALSE(shortage().gameObject()->activeSelf());
}

// A computer replay: the next level has the same wheel, on the same board, for one card.
TEST_F(ResultTest, AComputerReplayBuildsALevelWithTheSameWheelAndSpendsOneCard) {
    Launch(false, "blue");
    game().PlayerName = "";
    TimeUp(5, 4);
    game().blueToken = 2;
    popup().PlayAgainWin->onClick().Invoke();
    runner().RunFrames(1);
    const int before = board().levelStarts();
    quabon::PhotonRoom::OnMatchingPlayers.Raise(false);
    quabon::PhotonRoom::OnMatchingPlayers.Raise(false);  // a second announcement starts nothing more
    runner().RunSeconds(0.2);
    EXPECT_TRUE(again().MatchingPlayersScreen->activeSelf());
    EXPECT_EQ(again().PlayerName->text(), "Me");
    EXPECT_EQ(again().opponentName->text(), game().OpponentName);
    runner().RunSeconds(4.5);
    EXPECT_EQ(board().levelStarts(), before + 1);
    EXPECT_EQ(board().Characters_Array.size(), 5u);
    EXPECT_FALSE(game().IsOpponent);
    EXPECT_EQ(game().blueToken, 1);
    EXPECT_FALSE(again().gameObject()->activeSelf());
    EXPECT_FALSE(screen().GameIsFinish) << "the next match runs";
    // A way in that skipped the gate, with no card left, takes nothing below zero.
    game().blueToken = 0;
    again().gameObject()->SetActive(true);
    quabon::PhotonRoom::OnMatchingPlayers.Raise(false);
    runner().RunSeconds(4.5);
    EXPECT_EQ(game().blueToken, 0);
}

// The rematch, inviting side: the invitation goes out, the "Rematch" that comes back builds its
// level and background here for one card.
TEST_F(ResultTest, TheInviterBuildsTheRematchItReceivesForOneCard) {
    game().IsFriend = true;
    Launch(true, "blue");
    TimeUp(5, 4);
    game().blueToken = 2;
    popup().PlayAgainWin->onClick().Invoke();
    popup().PlayAgainWin->onClick().Invoke();  // pressed twice: one invitation
    runner().RunFrames(1);
    EXPECT_EQ(Sent("SendInvitaion").size(), 1u);
    EXPECT_TRUE(again().PlayVSFriendPanel->activeSelf());
    EXPECT_TRUE(again().StartResponse);
    service.DeliverFromOther("Rematch", {5, 6, std::string("cat"), std::string("cat@0,0,0-act@0,0,1"), 7});
    runner().RunSeconds(4.5);
    EXPECT_EQ(board().WordsInGrid, (std::vector<std::string>{"cat", "act"}));
    EXPECT_EQ(board().length, 5);
    EXPECT_EQ(game().OnlineBGChoosen, 7);
    EXPECT_EQ(game().blueToken, 1);
    EXPECT_FALSE(again().RejectPlayer->activeSelf());
}

// The rematch, invited side: it draws the level, and builds what it sent to both.
TEST_F(ResultTest, TheInviteeBuildsTheRematchItSentForOneCard) {
    game().IsFriend = true;
    Launch(true, "purple");
    TimeUp(3, 4);
    game().purpleToken = 1;
    again().gameObject()->SetActive(true);
    again().ShowInvitationHandler();
    room->LoadRematchLevel();
    const auto sent = Sent("Rematch");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(popup().gameObject()->activeSelf());
    runner().RunSeconds(4.5);
    const auto& m = service.sent.back();
    ASSERT_EQ(m.method, "Rematch");
    EXPECT_EQ(board().length, std::get<std::int32_t>(m.args[0]));
    EXPECT_EQ(board().width, std::get<std::int32_t>(m.args[1]));
    EXPECT_EQ(game().OnlineBGChoosen, std::get<std::int32_t>(m.args[4]));
    EXPECT_EQ(board().Characters_Array.size(), 5u);
    EXPECT_EQ(game().purpleToken, 0);
    // A second "Rematch" in the same opening builds nothing more and takes no card.
    const int level = board().levelStarts();
    room->LoadRematchLevel();
    runner().RunSeconds(4.5);
    EXPECT_EQ(board().levelStarts(), level);
    EXPECT_EQ(game().purpleToken, 0);
}

TEST_F(ResultTest, AFriendWhoIsGoneIsShownAsARefusalAfterTwoSeconds) {
    game().IsFriend = true;
    Launch(true, "blue");
    service.OtherLeaves();
    TimeUp(5, 4);
    popup().PlayAgainWin->onClick().Invoke();
    runner().RunSeconds(1.8);
    EXPECT_TRUE(Sent("SendInvitaion").empty());
    EXPECT_FALSE(again().RejectPlayer->activeSelf());
    runner().RunSeconds(0.4);
    EXPECT_TRUE(again().RejectPlayer->activeSelf());
}

struct Refusal {
    const char* label;
    std::function<void(ResultTest&)> answer;
};

class ResultRefusalTest : public ResultTest, public ::testing::WithParamInterface<Refusal> {};

// A "Reject", or no answer in the window, opens the refusal; the back key leaves for the home
// screen without spending the card.
TEST_P(ResultRefusalTest, TheRefusalPanelOpensAndTheBackKeyLeaves) {
    game().IsFriend = true;
    Launch(true, "blue");
    TimeUp(5, 4);
    const int cards = game().blueToken;
    popup().PlayAgainWin->onClick().Invoke();
    runner().RunFrames(1);
    EXPECT_FALSE(again().RejectPlayer->activeSelf());
    GetParam().answer(*this);
    EXPECT_TRUE(again().RejectPlayer->activeSelf());
    BackKey();
    ASSERT_TRUE(run->RunUntil([] { return engine::SceneManager::GetActiveScene().name() == "MainScene"; }));
    EXPECT_EQ(game().blueToken, cards);
}

INSTANTIATE_TEST_SUITE_P(Answers, ResultRefusalTest,
                         ::testing::Values(Refusal{"Reject", [](ResultTest& t) {
                                               t.service.DeliverFromOther("Reject", {});
                                               t.runner().RunSeconds(0.3);
                                           }},
                                           Refusal{"NoAnswer", [](ResultTest& t) { t.runner().RunSeconds(10.2); }}),
                         [](const ::testing::TestParamInfo<Refusal>& info) { return info.param.label; });

TEST_F(ResultTest, TheVsScreenShowsMeForAnEmptyNameAndTheHelmetWithoutAPicture) {
    game().PlayerName = "";
    game().OpponentName = "Bo";
    game().OpponentSprite.clear();
    Launch(true, "blue");
    TimeUp(5, 4);
    game().blueToken = 1;
    popup().PlayAgainWin->onClick().Invoke();
    runner().RunFrames(1);
    quabon::PhotonRoom::OnMatchingPlayers.Raise(true);
    runner().RunSeconds(0.2);
    EXPECT_EQ(again().PlayerName->text(), "Me");
    EXPECT_EQ(again().opponentName->text(), "Bo");
    EXPECT_TRUE(again().opponentHemlet->gameObject()->activeSelf());
    EXPECT_FALSE(again().opponentImgParent->gameObject()->activeSelf());
}

TEST_F(ResultTest, TheChestPanelOpensOnAChestAndTheBackKeyClosesIt) {
    Launch(false);
    TimeUp(5, 4);
    popup().redPrize->onClick().Invoke();
    runner().RunSeconds(0.3);
    engine::Transform* panel = popup().StreaksPrizes->transform();
    EXPECT_TRUE(popup().StreaksPrizes->activeSelf());
    EXPECT_TRUE(panel->GetChild(2)->gameObject()->activeSelf());
    EXPECT_FALSE(panel->GetChild(1)->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(panel->GetChild(2)->localScale().x, 1);
    EXPECT_EQ(popup().RedMessage->text(), quabon::LocalisedText("RedMsg"));
    BackKey();
    runner().RunSeconds(0.3);
    EXPECT_FALSE(popup().StreaksPrizes->activeSelf());
    EXPECT_FALSE(panel->GetChild(2)->gameObject()->activeSelf());
    EXPECT_TRUE(popup().gameObject()->activeSelf()) << "the back key closed only the chest panel";
}

// A win's glow comes with the third part of the page, swells and fades, and its clip's end switches
// it off; the next win shows it again from its start.
TEST_F(ResultTest, TheWinGlowPlaysOnceAndSwitchesItselfOff) {
    Launch(false);
    TimeUp(5, 4);
    auto& glow = *popup().WinEffect;
    ASSERT_TRUE(run->RunUntil([&] { return glow.activeSelf(); }, 200)) << "no glow on a win";
    EXPECT_TRUE(popup().thirdGroupWinPopup->activeSelf());
    auto image = glow.GetComponent<ui::Image>();
    const float first = image->color().a;
    runner().RunSeconds(0.7);
    EXPECT_TRUE(glow.activeSelf());
    EXPECT_LT(image->color().a, first) << "the glow does not fade";
    runner().RunSeconds(1);
    EXPECT_FALSE(glow.activeSelf()) << "the clip's end left the glow on";
    EXPECT_TRUE(popup().WinPopup->activeSelf()) << "the page went with it";
}

// The in-match rematch invitation hides the page; a refusal brings it back whole.
TEST_F(ResultTest, TheRematchInvitationHidesThePageAndARefusalBringsItBack) {
    game().IsFriend = true;
    Launch(true);
    TimeUp(5, 4);
    runner().RunSeconds(2);
    board().RecieveInviation("friend");
    runner().RunSeconds(0.3);
    EXPECT_FALSE(popup().WinPopup->activeSelf());
    EXPECT_FALSE(popup().winSun->activeSelf());
    popup().ReturnToPopupFromFriendRecetion();
    runner().RunSeconds(0.6);
    EXPECT_TRUE(popup().WinPopup->activeSelf());
    EXPECT_TRUE(popup().secondGroupWinPopup->activeSelf());
    EXPECT_TRUE(popup().thirdGroupWinPopup->activeSelf());
    EXPECT_FLOAT_EQ(popup().WinPopup->transform()->localScale().x, 1);
    EXPECT_EQ(popup().GetResault(), "win");
}

// Back from a page opens the home screen on its online page; nothing is given back.
TEST_F(ResultTest, BackFromAPageGoesToTheOnlinePageOfTheHomeScreen) {
    Launch(true, "blue");
    TimeUp(3, 4);
    const Purse before = purse();
    popup().BackDefeat->onClick().Invoke();
    EXPECT_TRUE(game().returnFromIngameToOnline);
    ASSERT_TRUE(run->RunUntil([] { return engine::SceneManager::GetActiveScene().name() == "MainScene"; }));
    EXPECT_EQ(purse(), before);
}

TEST(PlayOnlineAgainBackdrop, ScalesToCoverTheScreen) {
    EXPECT_FLOAT_EQ(PlayOnlineAgain::BackdropScale(1080, 1920), 1.77972f / (1920.0f / 1080.0f));
    EXPECT_FLOAT_EQ(PlayOnlineAgain::BackdropScale(1080, 2400), (2400.0f / 1080.0f) / 1.77972f);
    EXPECT_FLOAT_EQ(PlayOnlineAgain::BackdropScale(1536, 2048), 1.77972f / (2048.0f / 1536.0f));
}

namespace {

// The server refuses a PlayerCredit step larger than one match can pay: the most a win pays is the
// longest match won at its first second, at the largest multiplier.
TEST(OnlinePoints, TheLargestWinIsWhatTheServerAllowsOneWriteToAdd) {
    float most = 0;
    for (int letters = 5; letters <= 8; ++letters)
        for (int wins : {1, 9, 10, 50}) most = std::max(most, quabon::OnlineLevelPopUp::WinPoints(wins, (letters - 2) * 60.0f, letters));
    EXPECT_EQ(static_cast<int>(std::nearbyint(most)), services::kMostCreditOneMatchPays);
}

}  // namespace

