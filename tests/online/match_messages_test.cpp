// Messages from the other device are checked before anything acts on them: a bad one changes
// nothing on the receiver.
#include "match_fixture.h"

#include <functional>

#include "online/background_online.h"

namespace {

// What a message could change on the receiving side.
struct MatchState {
    // Listed row by row, so a change in any one cell shows up at its own position when two states
    // are compared.
    std::vector<std::string> cells;  // sprite, opponent flag, tag and letter size of every cell
    float playerBar = 0, opponentBar = 0;
    int background = 0;
    std::string bgSprite;
    std::vector<std::string> words;
    bool finished = false;
    bool emojiShown = false;
    std::string emojiSprite;
    std::vector<std::string> results;
    // The defaulted comparison covers each member, so a field added here is compared too, but it
    // only means something once State() fills it.
    bool operator==(const MatchState&) const = default;
};

struct BadMessage {
    const char* name;
    // Calls the room's handler directly with typed values, so a case tests the check of the values
    // and not that of the argument types.
    std::function<void(quabon::PhotonRoom&)> deliver;
};

// Found by the test framework through the type's namespace; it makes a failure name the case,
// since the stored function has no readable form.
void PrintTo(const BadMessage& m, std::ostream* os) { *os << m.name; }

class BadMessageTest : public MatchTest, public ::testing::WithParamInterface<BadMessage> {
protected:
    // Takes a copy of everything, so the result stays as it was while the match goes on. It needs
    // a launched match, because the board, the screen and the popup are all read.
    MatchState State() {
        MatchState s;
        for (auto& row : board().Rows)
            for (int x = 0; x < row->transform()->childCount(); ++x) {
                // Each child of a row is expected to be a cell; the component is used without a
                // null check.
                auto c = row->transform()->GetChild(x)->gameObject()->GetComponent<quabon::Grid_Button>();
                s.cells.push_back(c->Cell->sprite().name + (c->FilledByOpponent ? "+" : "-") + c->gameObject()->tag() +
                                  std::to_string(c->txt->fontSize()));
            }
        s.playerBar = board().PlayerProgress->fillAmount();
        s.opponentBar = board().OpponentProgress->fillAmount();
        s.background = game().OnlineBGChoosen;
        s.bgSprite = board().GameBackGround->BG->sprite().name;
        s.words = board().WordsInGrid;
        s.finished = screen().GameIsFinish;
        s.emojiShown = screen().EmojiRecievedFromOpponent->gameObject()->activeSelf();
        s.emojiSprite = screen().EmojiRecievedFromOpponent->sprite().name;
        s.results = popup().ResultsShown;
        return s;
    }
};

TEST_P(BadMessageTest, ChangesNothing) {
    Launch(true);
    // A count and a filled cell give the match values other than its starting ones, so a bad
    // message that resets something is noticed too. Cell "4,3" is row 4, column 3, the "o" of
    // "oat@0,3,4", whose own numbers are direction, column and row.
    room->SendCount(2);  // the receiver has something to lose
    room->RecieveTileCode("4,3");
    const MatchState before = State();
    GetParam().deliver(*room);
    // Gives a delayed effect, such as a level load or an animation, time to show before the states
    // are compared.
    runner().RunSeconds(0.5);
    EXPECT_EQ(State(), before);
}

// A valid list for the 7 by 8 grid, so a case that uses it is refused for its other arguments.
const char* const kWords = kLevelOneWords;

// CreatePlayer takes background, rows, columns, wheel letters and words; Rematch takes the
// background last. Each level case spoils one argument and keeps the rest valid. Many sit just
// past an edge: with 7 rows and 8 columns the last cell is "6,7", so "7,0" and "0,8" are outside,
// and a count of 9 exceeds the eight words. "oat@0,6,4" would need columns 6 to 8, and
// "atoms@1,3,3" rows 3 to 7.
INSTANTIATE_TEST_SUITE_P(
    EachKind, BadMessageTest,
    ::testing::Values(
        BadMessage{"cell_row_outside", [](auto& r) { r.RecieveTileCode("7,0"); }},
        BadMessage{"cell_column_outside", [](auto& r) { r.RecieveTileCode("0,8"); }},
        BadMessage{"cell_negative", [](auto& r) { r.RecieveTileCode("-1,3"); }},
        BadMessage{"cell_not_a_number", [](auto& r) { r.RecieveTileCode("a,b"); }},
        BadMessage{"cell_one_number", [](auto& r) { r.RecieveTileCode("4"); }},
        BadMessage{"cell_three_numbers", [](auto& r) { r.RecieveTileCode("4,4,1"); }},
        BadMessage{"cell_without_letter", [](auto& r) { r.RecieveTileCode("0,0"); }},
        BadMessage{"cell_huge", [](auto& r) { r.RecieveTileCode("99999999999,1"); }},
        BadMessage{"emoji_zero", [](auto& r) { r.RecieveEmojee(0); }},
        BadMessage{"emoji_seven", [](auto& r) { r.RecieveEmojee(7); }},
        BadMessage{"emoji_negative", [](auto& r) { r.RecieveEmojee(-3); }},
        BadMessage{"count_above_words", [](auto& r) { r.SendCount(9); }},
        BadMessage{"count_negative", [](auto& r) { r.SendCount(-1); }},
        BadMessage{"finish_unknown_word", [](auto& r) { r.FinishGame("Lose"); }},
        BadMessage{"finish_draw", [](auto& r) { r.FinishGame("Draw"); }},
        BadMessage{"background_nine", [](auto& r) { r.CreatePlayer(9, 7, 8, "mosta", kWords); }},
        BadMessage{"background_negative", [](auto& r) { r.CreatePlayer(-1, 7, 8, "mosta", kWords); }},
        BadMessage{"words_do_not_parse", [](auto& r) { r.CreatePlayer(1, 7, 8, "mosta", "oat@0,3-mast@1,5,1"); }},
        BadMessage{"word_outside_width", [](auto& r) { r.CreatePlayer(1, 7, 8, "mosta", "oat@0,6,4"); }},
        BadMessage{"word_outside_length", [](auto& r) { r.CreatePlayer(1, 7, 8, "mosta", "atoms@1,3,3"); }},
        BadMessage{"grid_too_wide", [](auto& r) { r.CreatePlayer(1, 7, 17, "mosta", kWords); }},
        BadMessage{"grid_empty", [](auto& r) { r.CreatePlayer(1, 0, 8, "mosta", kWords); }},
        BadMessage{"words_empty", [](auto& r) { r.CreatePlayer(1, 7, 8, "mosta", " - "); }},
        BadMessage{"word_not_letters", [](auto& r) { r.CreatePlayer(1, 7, 8, "mosta", "o;t@0,3,4"); }},
        BadMessage{"word_listed_twice", [](auto& r) { r.CreatePlayer(1, 7, 8, "mosta", "oat@0,3,4-oat@0,3,4"); }},
        BadMessage{"wheel_empty", [](auto& r) { r.CreatePlayer(1, 7, 8, "  ", kWords); }},
        BadMessage{"wheel_too_long", [](auto& r) { r.CreatePlayer(1, 7, 8, "mostamosta", kWords); }},
        BadMessage{"rematch_background", [](auto& r) { r.Rematch(7, 8, "mosta", kWords, 12); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MatchTest, AGoodLevelMessageStartsThatLevelWithItsBackground) {
    Launch(true);
    // Background 8 is accepted where 9 is refused above. The stored number counts from 0 and the
    // sprite names from 1, so 8 shows "OnlineBG/9".
    room->CreatePlayer(8, 5, 6, "cat", "cat@0,0,0-act@1,2,1");
    // The launched level has 7 rows, so a length of 5 means that the new one is in place. The
    // checks below read the board only after that.
    ASSERT_TRUE(run->RunUntil([this] { return board().length == 5; }, 5));
    EXPECT_EQ(game().OnlineBGChoosen, 8);
    EXPECT_EQ(board().GameBackGround->BG->sprite().name, "OnlineBG/9");
    EXPECT_EQ(board().WordsInGrid, (std::vector<std::string>{"cat", "act"}));
}

// The opponent's "Defeat" (it revealed the whole grid) ends the match once its word count, heard as
// the match went, has reached the level's eight words; its "Win" (a give-up) never does by itself.
TEST_F(MatchTest, AFinishMessageEndsTheMatchOnlyWhenTheOpponentsCountBearsItOut) {
    Launch(true);
    // Seven is one short of the level's eight words, so the "Defeat" that follows is not believed.
    // These messages go through the service, as the other device's would, and not straight to the
    // room's methods.
    service.DeliverFromOther("SendCount", {7});
    service.DeliverFromOther("FinishGame", {std::string("Defeat")});
    service.DeliverFromOther("FinishGame", {std::string("Win")});
    EXPECT_FALSE(screen().GameIsFinish);
    EXPECT_TRUE(popup().ResultsShown.empty());
    // The count has to arrive before the finish message, which is judged by the count known at
    // that moment. The same "Defeat" that was ignored at seven now ends the match.
    service.DeliverFromOther("SendCount", {8});
    service.DeliverFromOther("FinishGame", {std::string("Defeat")});
    EXPECT_TRUE(screen().GameIsFinish);
    // Exactly one result: the two earlier finish messages were dropped, not kept for later.
    EXPECT_EQ(popup().ResultsShown, (std::vector<std::string>{"Defeat"}));
    EXPECT_TRUE(popup().gameObject()->activeSelf());
}

}  // namespace
