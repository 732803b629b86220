/*
 * Plays matches through the fixture and checks what the player would see and what the opponent
 * would be told. Launch starts a match against a human when its first argument is true and against
 * the computer when it is false; Spell and direct calls then act for the player, and calls on the
 * room stand for the opponent's messages. Sent lists the recorded arguments of one message, in
 * order. Effects take game time, so a test runs the clock between an action and the checks on its
 * outcome.
 */
#include <algorithm>
// A match played in the running game: launched through the game manager, words spelled on the
// wheel, abilities pressed, the computer opponent on its clock.
#include "match_fixture.h"

#include "crossword/letter_spawner.h"
#include "crossword/solar_ray.h"
#include "app/level_manager_script.h"
#include "online/background_online.h"
#include "online/online_missions.h"

namespace {

using quabon::Grid_Button;

// Level 1's words, with the cells each covers as row,cell codes.
const std::vector<std::pair<std::string, std::vector<std::string>>> kWordCells = {
    {"oat", {"4,3", "4,4", "4,5"}},
    {"mast", {"1,5", "2,5", "3,5", "4,5"}},
    {"atoms", {"2,3", "3,3", "4,3", "5,3", "6,3"}},
};

// The level has 8 words on a grid of 7 rows and 8 columns. The other tests rely on these numbers:
// one word is 1/8 of a progress bar, and the computer's even step is 180 / 8 = 22.5 seconds.
TEST_F(MatchTest, ComputerMatchStartsTheBoardWithTheLevelBackgroundWheelAndCounters) {
    Launch(false, "blue", 3);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Online");
    ASSERT_EQ(board().Rows.size(), 7u);
    EXPECT_EQ(board().Rows[0]->transform()->childCount(), 8);
    EXPECT_TRUE(cell(4, 3)->CompareTag("Used"));   // "oat" across from column 3 of row 4
    EXPECT_TRUE(cell(0, 1)->CompareTag("Used"));   // "stoma" down column 1 from row 0
    EXPECT_FALSE(cell(0, 0)->CompareTag("Used"));  // no word there
    // The letter is already in the cell's text from the start, so a font size of 0 is what hides
    // it. Tests for a revealed cell therefore check the size as well as the text.
    EXPECT_EQ(cell(4, 3)->txt->text(), "O");
    EXPECT_EQ(cell(4, 3)->txt->fontSize(), 0);  // hidden until found
    EXPECT_EQ(quabon::Letter_Spawner::Instance->Letters, (std::vector<std::string>{"m", "o", "s", "t", "a"}));
    auto bg = board().GameBackGround;
    // Background 3 was asked for, and picture names count from 1. The blurred picture behind the
    // solar ray must carry the same number, or the two would not match.
    EXPECT_EQ(bg->BG->sprite().name, "OnlineBG/4");
    EXPECT_EQ(bg->solarRayBg->sprite().name, "OnlineBGBlur/4");
    EXPECT_FLOAT_EQ(bg->letters->localPosition().y, 429);
    EXPECT_EQ(board().numberOfWordsInTheGrid, 8);
    EXPECT_EQ(board().PlayerProgress->fillAmount(), 0);
    EXPECT_EQ(board().OpponentProgress->fillAmount(), 0);
    auto ai = board().AIObj;
    ASSERT_TRUE(ai && ai->gameObject()->activeInHierarchy());
    EXPECT_FLOAT_EQ(ai->LevelTime, 180);  // 5 letters: 3 minutes
    EXPECT_FLOAT_EQ(ai->NormalStep, 22.5f);
    EXPECT_EQ(screen().timeText->text(), "02:58");  // 1.1 s and a few frames in
    EXPECT_FALSE(screen().GameIsFinish);
    // A blue match offers the solar ray and the hint, not the rockets.
    EXPECT_TRUE(board().Hint->gameObject()->activeInHierarchy());
    EXPECT_FALSE(board().Rocket->gameObject()->activeInHierarchy());
    EXPECT_EQ(board().Solar->pointer, 1);
    EXPECT_EQ(board().Hint->hint, 1);
}

// The invited player never picked a word length: the level both play sets the clock's minutes
// (letters - 2) and the letters of the points.
TEST_F(MatchTest, TheLevelsWheelSetsTheClockForBothPlayers) {
    Launch(true);
    // Cleared first, so that the 6 below can only come from the wheel "mostai". Six letters then
    // give 6 - 2 = 4 minutes.
    game().OnlineLevelLettersCount = 0;
    board().PlayOnlineLevel(7, 8, "mostai", "most@0,1,6-atom@1,7,0");
    EXPECT_EQ(game().OnlineLevelLettersCount, 6);
    EXPECT_EQ(screen().minutes, 4);
}

TEST_F(MatchTest, PlayersWordMovesTheBarAndSendsItsCountAndCellCodes) {
    Launch(true);
    Spell("oat");
    runner().RunSeconds(2);  // letters fly, sparkles reach the bar
    EXPECT_EQ(Sent("SendCount"), (std::vector<std::string>{"1"}));
    // Codes go out one per letter in the order of the word: "4,3", "4,4", "4,5" for "oat".
    EXPECT_EQ(Sent("RecieveTileCode"), kWordCells[0].second);
    EXPECT_FLOAT_EQ(board().PlayerProgress->fillAmount(), 1.0f / 8);
    EXPECT_EQ(cell(4, 4)->txt->text(), "A");
    EXPECT_GT(cell(4, 4)->txt->fontSize(), 0);
    EXPECT_EQ(cell(4, 4)->Cell->sprite().name, "SolvedByMe");

    // One code per letter of the word, the cell it shares with "oat" included.
    Spell("mast");
    runner().RunSeconds(2);
    // The message carries the running total, not a step of one, so the receiver can set its bar
    // from the latest value alone.
    EXPECT_EQ(Sent("SendCount"), (std::vector<std::string>{"1", "2"}));
    auto codes = Sent("RecieveTileCode");
    // The first three codes belong to "oat" and are skipped. The four of "mast" follow, so "4,5"
    // has been sent twice by now, and a receiver must accept a cell it has already marked.
    EXPECT_EQ(std::vector<std::string>(codes.begin() + 3, codes.end()), kWordCells[1].second);

    // Spelled again, a found word counts nothing and sends nothing.
    Spell("oat");
    runner().RunSeconds(1);
    EXPECT_EQ(Sent("SendCount").size(), 2u);
}

TEST_F(MatchTest, AgainstTheComputerTheCountGoesToItAndNothingIsSent) {
    Launch(false);
    Spell("oat");
    runner().RunSeconds(2);
    // The computer keeps its own copy of the player's count, which it needs to work out its lead
    // and so its next delay.
    EXPECT_EQ(board().AIObj->solvedByPlayer, 1);
    EXPECT_FALSE(quabon::PhotonRoom::Instance);
    EXPECT_FLOAT_EQ(board().PlayerProgress->fillAmount(), 1.0f / 8);
}

TEST_F(MatchTest, ReceivedCellCodesColourTheOpponentsCellsAndThenBothSides) {
    Launch(true);
    // Called directly on the room, this takes the path of a message from the opponent, without a
    // network.
    room->RecieveTileCode("4,4");
    Grid_Button* c = cell(4, 4);
    EXPECT_TRUE(c->FilledByOpponent);
    EXPECT_EQ(c->Cell->sprite().name, "SolvedByOpponent");
    EXPECT_EQ(c->txt->fontSize(), 0);  // the letter stays hidden
    // The count and the cells are independent messages: one cell is marked, yet the bar goes to
    // 3/8 because the count says so.
    room->SendCount(3);
    EXPECT_FLOAT_EQ(board().OpponentProgress->fillAmount(), 3.0f / 8);
    // The opponent's mark on "4,4" must not stop the player from solving it. That cell turns to
    // the colour of both sides, while its neighbour "4,3", which the opponent never touched, is
    // the player's alone.
    Spell("oat");
    runner().RunSeconds(2);
    EXPECT_EQ(c->Cell->sprite().name, "SolvedByBoth");
    EXPECT_EQ(c->txt->color(), engine::Color::FromBytes(108, 38, 150));
    EXPECT_EQ(cell(4, 3)->Cell->sprite().name, "SolvedByMe");
}

TEST_F(MatchTest, TheSolarRaysCellIsSentAndTheRayIsSpent) {
    Launch(true);
    // The first call only arms the pointer. The ray is aimed by the next press on a cell, which
    // also disarms the pointer, so a later press cannot fire it again.
    board().Solar->Launch_Solar_Ray();
    ASSERT_TRUE(quabon::OnlineAbilitiesEffects::Pointer_Is_On);
    Grid_Button* target = cell(0, 1);  // the S of "stoma"
    ui::PointerEventData press;
    target->OnPointerDown(press);
    EXPECT_FALSE(quabon::OnlineAbilitiesEffects::Pointer_Is_On);
    // The cell fills and the ray is spent while this time runs, so the checks on the cell, the
    // code and the icon come after it.
    runner().RunSeconds(2.5);
    EXPECT_EQ(Sent("RecieveTileCode"), (std::vector<std::string>{"0,1"}));
    EXPECT_TRUE(target->CompareTag("Full"));
    EXPECT_EQ(target->txt->text(), "S");
    EXPECT_GT(target->txt->fontSize(), 0);
    EXPECT_EQ(board().Solar->pointer, 0);
    EXPECT_EQ(board().Solar->SolarIcon->sprite().name, "PointNotAvailable");
    // Spent: a second press plays "Wrong" and aims nothing.
    board().Solar->Launch_Solar_Ray();
    EXPECT_FALSE(quabon::OnlineAbilitiesEffects::Pointer_Is_On);
}

TEST_F(MatchTest, TheMeteorHintSendsItsCellOnceAndIsSpent) {
    Launch(true);
    board().Hint->Hint();
    board().Hint->Hint();  // a second press launches nothing
    runner().RunSeconds(2);
    auto codes = Sent("RecieveTileCode");
    ASSERT_EQ(codes.size(), 1u);
    const auto comma = codes[0].find(',');
    // The test does not choose the cell that is struck, so it is read back from the code that was
    // sent: "4,3" would give row 4 and column 3. The size check above keeps codes[0] from being
    // read out of an empty list.
    Grid_Button* struck = cell(std::stoi(codes[0].substr(0, comma)), std::stoi(codes[0].substr(comma + 1)));
    ASSERT_TRUE(struck);
    EXPECT_TRUE(struck->CompareTag("Full"));
    EXPECT_GT(struck->txt->fontSize(), 0);
    EXPECT_EQ(struck->Cell->sprite().name, "SolvedByMe");
    EXPECT_EQ(board().Hint->hint, 0);
    EXPECT_EQ(board().Hint->HintIcon->sprite().name, "HintNotAvailable");
}

TEST_F(MatchTest, RocketsOfAPurpleMatchRevealThreeCellsAndSendThem) {
    Launch(true, "purple");
    EXPECT_FALSE(board().Hint->gameObject()->activeInHierarchy());
    ASSERT_TRUE(board().Rocket->gameObject()->activeInHierarchy());
    board().Rocket->Launch_Rockets();
    board().Rocket->Launch_Rockets();  // one salvo per match
    runner().RunSeconds(4);
    auto codes = Sent("RecieveTileCode");
    // Two presses but three codes, not six: the second press must launch nothing even while the
    // first salvo is still flying.
    EXPECT_EQ(codes.size(), 3u);
    EXPECT_EQ(board().Rocket->rocket, 0);
}

TEST_F(MatchTest, AReplayOfAnotherColourOnTheSameBoardOffersItsOwnAbilitiesAgain) {
    Launch(false, "blue");
    board().Hint->Hint();
    runner().RunSeconds(2);
    ASSERT_EQ(board().Hint->hint, 0);
    // The colour is read when the level is played, so it has to be set before PlayOnlineLevel. The
    // level itself stays the same, which leaves the colour as the only reason for the change of
    // abilities.
    game().onlineLevelType = "purple";
    board().PlayOnlineLevel(7, 8, "mosta", kLevelOneWords);
    EXPECT_TRUE(board().Rocket->gameObject()->activeInHierarchy());
    EXPECT_FALSE(board().Hint->gameObject()->activeInHierarchy());
    EXPECT_EQ(board().Rocket->rocket, 1);
    game().onlineLevelType = "blue";
    board().PlayOnlineLevel(7, 8, "mosta", kLevelOneWords);
    EXPECT_TRUE(board().Hint->gameObject()->activeInHierarchy());
    // The hint was spent in the first blue match. The replay must give it back and lift its press
    // lock, or the button would show but do nothing.
    EXPECT_EQ(board().Hint->hint, 1);
    EXPECT_FALSE(board().Hint->CanNotPress);
    EXPECT_EQ(board().solvedByPlayerCount, 0);
    EXPECT_EQ(board().AIObj->solvedByme, 0);
}

TEST_F(MatchTest, TheMatchEndsWhenThePlayerRevealsTheLastCell) {
    Launch(true);
    // These are all 8 words of the level. Together they cover each letter cell, and revealing the
    // last one is what ends the match.
    for (const char* w : {"oat", "mast", "atoms", "mat", "most", "soma", "stoma", "atom"}) {
        Spell(w);
        runner().RunSeconds(0.5);
    }
    runner().RunSeconds(1.5);
    EXPECT_TRUE(screen().GameIsFinish);
    EXPECT_EQ(popup().ResultsShown, (std::vector<std::string>{"Win"}));
    // The message names the receiver's result, not the sender's: the player's "Win" goes out as
    // "Defeat".
    EXPECT_EQ(Sent("FinishGame"), (std::vector<std::string>{"Defeat"}));
    EXPECT_FLOAT_EQ(board().PlayerProgress->fillAmount(), 1);
    // Once over, a spelled word only resets the wheel.
    Spell("oat");
    runner().RunSeconds(1);
    // Eight words gave eight counts, and the ninth spelling, made after the end, added none.
    EXPECT_EQ(Sent("SendCount").size(), 8u);
}

TEST_F(MatchTest, TheSolarRayOnTheLastHiddenCellEndsTheMatchAndCountsTheWordItCompletes) {
    Launch(false);
    // Every word but "oat", whose middle letter is the one cell no other word covers.
    for (const char* w : {"mast", "atoms", "mat", "most", "soma", "stoma", "atom"}) {
        Spell(w);
        runner().RunSeconds(0.5);
    }
    runner().RunSeconds(1);
    // Despite its name, the list here holds the cell that is still hidden, the "A" of "oat" at row
    // 4, column 4. One entry proves that the ray below is aimed at the last cell.
    ASSERT_EQ(board().Visible_Buttons.size(), 1u);
    EXPECT_TRUE(popup().ResultsShown.empty());
    board().Solar->Launch_Solar_Ray();
    ui::PointerEventData press;
    cell(4, 4)->OnPointerDown(press);
    runner().RunSeconds(2.5);
    EXPECT_TRUE(quabon::OnlineAbilitiesEffects::Level_Completed);
    EXPECT_EQ(popup().ResultsShown, (std::vector<std::string>{"Win"}));
    // The ray revealed a cell, not a word, yet "oat" became complete through it. The count must go
    // from 7 to 8 on the board and in the computer's copy, or the bar would stop short at the end
    // of a won match.
    EXPECT_EQ(board().solvedByPlayerCount, 8);
    EXPECT_EQ(board().AIObj->solvedByPlayer, 8);
}

TEST_F(MatchTest, TheComputerFillsItsFirstWordAfterOneEvenStepAndEndsTheMatchWithItsLast) {
    Launch(false);
    auto ai = board().AIObj;
    // 1.1 s of the level have passed; its first word comes at 22.5 s.
    runner().RunSeconds(21.2);
    EXPECT_EQ(ai->solvedByme, 0);
    runner().RunSeconds(0.4);
    EXPECT_EQ(ai->solvedByme, 1);
    EXPECT_FLOAT_EQ(board().OpponentProgress->fillAmount(), 1.0f / 8);
    for (const auto& code : kWordCells[0].second) {  // its first word is "oat"
        const auto comma = code.find(',');
        Grid_Button* c = cell(std::stoi(code.substr(0, comma)), std::stoi(code.substr(comma + 1)));
        EXPECT_EQ(c->Cell->sprite().name, "SolvedByOpponent") << code;
    }
    // One word ahead of a player with none: the next delay is exactly one even step.
    EXPECT_LE(ai->timerToSolveNewWord, 22.5f);
    EXPECT_GT(ai->timerToSolveNewWord, 22.0f);
    while (ai->solvedByme < 8) ai->PickTimerRange();
    // The loop above calls the computer's move directly until it has all 8 words, so the end of
    // the match comes without waiting on its delays.
    EXPECT_TRUE(screen().GameIsFinish);
    EXPECT_EQ(popup().ResultsShown, (std::vector<std::string>{"Defeat"}));
    EXPECT_FLOAT_EQ(board().OpponentProgress->fillAmount(), 1);
    // More than two even steps pass after the end. A timer still running would try a ninth word or
    // show a second result.
    runner().RunSeconds(60);
    EXPECT_EQ(ai->solvedByme, 8);
    EXPECT_EQ(popup().ResultsShown.size(), 1u);
}

TEST_F(MatchTest, WhenThePlayerFinishesFirstTheComputerStops) {
    Launch(false);
    for (const char* w : {"oat", "mast", "atoms", "mat", "most", "soma", "stoma", "atom"}) {
        Spell(w);
        runner().RunSeconds(0.3);
    }
    // The eight words took about 2.4 seconds, well before the computer's first word at 22.5. A
    // minute would give it at least one if the end of the match did not stop it.
    runner().RunSeconds(60);
    EXPECT_EQ(board().AIObj->solvedByme, 0);
    EXPECT_EQ(popup().ResultsShown, (std::vector<std::string>{"Win"}));
}

struct TimeUpCase {
    int mine, theirs;
    const char* result;
};

class MatchTimeUpTest : public MatchTest, public ::testing::WithParamInterface<TimeUpCase> {};

TEST_P(MatchTimeUpTest, TheClockEndsTheMatchOnceWithTheResultOfTheCounts) {
    Launch(true);
    // The player's count is written straight to the board, so no cell is revealed and nothing but
    // the clock can end the match. The opponent's count takes the path of a message.
    board().solvedByPlayerCount = GetParam().mine;
    room->SendCount(GetParam().theirs);
    // The level lasts 180 seconds, so this jump passes its end wherever the clock stood. Several
    // frames follow so that a result given again on the next frame would show up in the count of
    // time-ups.
    runner().clock().Advance(180);
    runner().RunFrames(3);
    EXPECT_EQ(screen().timeText->text(), "00:00");
    EXPECT_EQ(screen().timeUpResults(), 1);
    EXPECT_EQ(popup().ResultsShown, (std::vector<std::string>{GetParam().result}));
    EXPECT_TRUE(Sent("FinishGame").empty());  // each side decides alone
}

// The result compares the two counts and nothing else, so 0 against 0 is a draw just as 4 against
// 4 is.
INSTANTIATE_TEST_SUITE_P(Counts, MatchTimeUpTest,
                         ::testing::Values(TimeUpCase{4, 4, "Draw"}, TimeUpCase{5, 4, "Win"},
                                           TimeUpCase{3, 4, "Defeat"}, TimeUpCase{0, 0, "Draw"}));

TEST_F(MatchTest, ResultSoundsAreTheirOwnClipsNotTheCountdown) {
    Launch(true);
    // Sounds from the launch are dropped, so the list compared below holds only what the popup
    // plays.
    run->audio().clear_events();
    popup().ShowSuitablePopup("Draw");
    runner().RunSeconds(1.1);  // the page comes after the backdrop's fade
    EXPECT_EQ(effectsPlayed(), (std::vector<std::string>{"draw"}));
}

TEST_F(MatchTest, TheAlarmStartsOnceUnderFifteenSeconds) {
    Launch(false);
    run->audio().clear_events();
    // About 1.1 seconds are gone already, so 180 - 1.1 - 165 leaves some 13.9, under the limit of
    // fifteen. The clock then stays under it for two more seconds, in which the alarm must not
    // start again.
    runner().clock().Advance(165);
    runner().RunFrames(2);
    EXPECT_TRUE(screen().AlarmStarted);
    runner().RunSeconds(2);
    auto played = effectsPlayed();
    EXPECT_EQ(std::count(played.begin(), played.end(), "countdown"), 1);
}

TEST_F(MatchTest, EmojiAreSentToAHumanAndShown) {
    Launch(true);
    // Without a number the click opens the panel of emoji; with one it picks that emoji, shows it
    // on this side and sends it.
    screen().EmojiOnClick();
    runner().RunSeconds(0.3);
    EXPECT_TRUE(screen().EmojiPanel->activeSelf());
    screen().EmojiOnClick(3);
    EXPECT_EQ(Sent("RecieveEmojee"), (std::vector<std::string>{"3"}));
    EXPECT_TRUE(screen().EmojiSentToOpponent->gameObject()->activeSelf());
    EXPECT_EQ(screen().EmojiSentToOpponent->sprite().name, "Emoji/3");
    runner().RunSeconds(2);
    EXPECT_FALSE(screen().EmojiSentToOpponent->gameObject()->activeSelf());

    room->RecieveEmojee(5);
    EXPECT_TRUE(screen().EmojiRecievedFromOpponent->gameObject()->activeSelf());
    EXPECT_EQ(screen().EmojiRecievedFromOpponent->sprite().name, "Emoji/5");
    runner().RunSeconds(2);
    EXPECT_FALSE(screen().EmojiRecievedFromOpponent->gameObject()->activeSelf());
}

// A search that fell back to the computer keeps its room object: the emoji still go nowhere.
TEST_F(MatchTest, AgainstTheComputerEmojiShowButAreNotSent) {
    // The service in use is kept before the recording one takes its place. The swap and the room
    // must come before Launch, so that the match starts with a room object present.
    session_service = quabon::MultiplayerService::Get();
    service.EnterTwoPlayerRoom();
    quabon::MultiplayerService::Set(&service);
    service_swapped = true;
    room = engine::GameObject::Create("Room")->AddComponent<quabon::PhotonRoom>();
    Launch(false);
    // Without this check the empty list below would prove little: it shows that a room was there
    // to send through and that the match itself held the emoji back.
    ASSERT_TRUE(quabon::PhotonRoom::Instance);
    screen().EmojiOnClick(2);
    EXPECT_TRUE(screen().EmojiSentToOpponent->gameObject()->activeSelf());
    EXPECT_EQ(screen().EmojiSentToOpponent->sprite().name, "Emoji/2");
    EXPECT_TRUE(Sent("RecieveEmojee").empty());
}

TEST_F(MatchTest, TheBackKeyOpensAndClosesTheLeavePopupButNotOverTheResult) {
    Launch(false);
    // Press and release are queued in separate frames so that each is seen as its own change of
    // the key. The wait after them gives the popup time to open or close before it is checked.
    auto back = [this] {
        ui::Input::QueueKey(ui::KeyCode::Escape, true);
        runner().Step();
        ui::Input::QueueKey(ui::KeyCode::Escape, false);
        runner().Step();
        runner().RunSeconds(0.4);
    };
    back();
    EXPECT_TRUE(screen().leaveOnlinePopup->activeSelf());
    back();
    EXPECT_FALSE(screen().leaveOnlinePopup->activeSelf());
    EXPECT_FALSE(screen().GameIsFinish);  // staying keeps the match going
    // The match has not really ended here, so the result popup is switched on by hand before it is
    // given a result to show.
    popup().gameObject()->SetActive(true);
    popup().ShowSuitablePopup("Win");
    back();
    EXPECT_FALSE(screen().leaveOnlinePopup->activeSelf());
}

// The clock runs out under an open leave prompt: the prompt goes, the result is on top, and a press
// where Leave was leaves nothing.
TEST_F(MatchTest, TheClockRunningOutClosesAnOpenLeavePrompt) {
    Launch(true);
    ui::Input::QueueKey(ui::KeyCode::Escape, true);
    runner().Step();
    ui::Input::QueueKey(ui::KeyCode::Escape, false);
    runner().Step();
    runner().RunSeconds(0.4);
    ASSERT_TRUE(screen().leaveOnlinePopup->activeInHierarchy());
    // The button's place is taken while the prompt is still open. It is turned into screen
    // coordinates because the queued pointer uses those, while the transform gives canvas ones.
    auto p = screen().leave->transform()->position();
    const engine::Vector2 leave_at = ui::Screen::CanvasToScreen({p.x, p.y});
    // One second more than what is left takes the clock past zero. Neither side has a word, so the
    // result is a draw.
    runner().clock().Advance(screen().remainingTime + 1);
    runner().RunSeconds(2.5);
    EXPECT_FALSE(screen().leaveOnlinePopup->activeInHierarchy());
    EXPECT_FALSE(screen().leave->gameObject()->activeInHierarchy());
    ASSERT_EQ(popup().ResultsShown, std::vector<std::string>{"Draw"});
    EXPECT_TRUE(popup().DrawPopup->activeInHierarchy());
    // The press lands where Leave was. A button still alive under the result would send
    // "FinishGame" and start leaving, which the checks below would catch.
    ui::Input::QueuePointer(1, ui::PointerPhase::Down, leave_at);
    runner().Step();
    ui::Input::QueuePointer(1, ui::PointerPhase::Up, leave_at);
    runner().Step();
    runner().RunSeconds(1);
    EXPECT_TRUE(Sent("FinishGame").empty()) << "the prompt's Leave is dead";
    EXPECT_FALSE(screen().leaving());
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Online");
}

TEST_F(MatchTest, AnOpponentPictureThatIsNotAPictureLeavesTheHelmet) {
    // Set before the launch, so that the board meets the bad bytes when it is set up. The helmet
    // then stays in place of the masked picture.
    game().OpponentSprite = {'n', 'o', 't', 0, 1, 2, 3};
    Launch(true);
    EXPECT_TRUE(board().opponentHemlet->gameObject()->activeSelf());
    EXPECT_FALSE(board().opponentMask->gameObject()->activeSelf());
}

TEST_F(MatchTest, LeavingAHumanMatchTellsTheOpponentAndGoesHome) {
    Launch(true);
    screen().ShowLeavePopup();
    runner().RunSeconds(0.3);
    screen().LeaveOnlineMode();
    screen().LeaveOnlineMode();  // one leave
    ASSERT_TRUE(run->RunUntil([] { return engine::SceneManager::GetActiveScene().name() == "MainScene"; }));
    // "Win" is the opponent's result, since the player who leaves gives up. Two calls to leave
    // must still send it just once and leave the room once.
    EXPECT_EQ(Sent("FinishGame"), (std::vector<std::string>{"Win"}));
    EXPECT_EQ(std::count(service.calls.begin(), service.calls.end(), "LeaveRoom"), 1) << "the room is left once";
}

// What is drawn fits on every level of the online catalogue: each letter cell lies inside the frame
// drawn behind the grid, and the frame inside the screen. Each level comes as a rematch's does.
TEST_F(MatchTest, EveryOnlineLevelsCellsLieInsideTheFrameAndTheFrameOnTheScreen) {
    Launch(false);
    // This local hides the fixture's screen() for the rest of the test: here the name means the
    // canvas rectangle, not the match screen.
    const engine::Rect screen = ui::Screen::canvasRect();
    ASSERT_TRUE(board().GridFrame);
    const engine::Rect outer = board().GridFrame->worldRect();
    ASSERT_GE(outer.xMin(), screen.xMin());
    ASSERT_LE(outer.xMax(), screen.xMax());
    ASSERT_GE(outer.yMin(), screen.yMin());
    ASSERT_LE(outer.yMax(), screen.yMax());
    // The frame's outline, which its picture draws inside its rectangle.
    const engine::Rect frame{outer.x + 60, outer.y + 60, outer.width - 120, outer.height - 120};
    const auto& levels = quabon::OnlineLevelsManager::Instance->Levels;
    // The loop below passes over whatever has been loaded, so a short or empty catalogue has to
    // fail here and not pass unnoticed.
    ASSERT_EQ(levels.size(), static_cast<std::size_t>(quabon::OnlineMissions::kLevelCount));
    int wide = 0;
    for (const auto& level : levels) {
        quabon::LevelManagerScript::Instance->LoadOnlineLevel(level.GridLength, level.GridWidth, level.LevelCharacters,
                                                             level.GridWords);
        // One frame runs before the new cells are measured.
        runner().Step();
        if (level.GridWidth >= 5) ++wide;
        int outside = 0, cells = 0;
        for (const auto& row : board().Rows)
            for (int i = 0; i < row->transform()->childCount(); ++i) {
                engine::Transform* cell = row->transform()->GetChild(i);
                // Cells without a letter are skipped; they keep a place in the row but do not
                // count as drawn.
                if (!cell->gameObject()->CompareTag("Used") && !cell->gameObject()->CompareTag("Full")) continue;
                ++cells;
                // At its full size: the scale-in has only begun.
                const auto centre = cell->position();
                const auto half = cell->sizeDelta() * 0.5f;
                // The row's scale is used because the cell's own is still growing. A half width of
                // 100 at a row scale of 0.9 reaches 90 to each side of the centre.
                const auto scale = row->transform()->lossyScale();
                const float x0 = centre.x - half.x * scale.x, x1 = centre.x + half.x * scale.x;
                const float y0 = centre.y - half.y * scale.y, y1 = centre.y + half.y * scale.y;
                if (x0 < frame.xMin() || x1 > frame.xMax() || y0 < frame.yMin() || y1 > frame.yMax()) ++outside;
            }
        // With no letter cells at all the check on the outside count would pass without having
        // measured anything.
        EXPECT_GT(cells, 0) << "online level " << level.LevelID;
        EXPECT_EQ(outside, 0) << "online level " << level.LevelID << " (" << level.GridWidth << " x " << level.GridLength
                              << "): cells outside the frame";
    }
    // Wide grids are the likeliest to spill over the sides, so the catalogue must have at least
    // one for the test to mean much.
    EXPECT_GT(wide, 0) << "the catalogue has grids of five columns or more";
}

}  // namespace
