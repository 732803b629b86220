#include "app/game_manager_script.h"
#include "wheel_fixture.h"

namespace wheeltest {
namespace {

// Both boards on the object tagged "Container"; the game's mode decides which takes the word.
class Routing : public WheelTest {
protected:
    Ref<RecordingBoard> match;
    Ref<quabon::GameManagerScript> game;

    void SetUp() override {
        match = GameObject::FindWithTag("Container")->AddComponent<RecordingBoard>();
        match->match = true;
        // The game state object without its start-up: only its mode matters here.
        auto holder = GameObject::Create("GameManager");
        holder->SetActive(false);
        game = holder->AddComponent<quabon::GameManagerScript>();
        quabon::GameManagerScript::Instance = game;
        Spawn({"c", "a", "t"});
    }
    void TearDown() override { quabon::GameManagerScript::Instance = nullptr; }

    void SpellCat() {
        DragAcross({"C", "A", "T"});
        Release(centreOf("T"));
    }
};

TEST_F(Routing, TheWordGoesToTheCrosswordBoardOutsideOnlinePlayAndToTheMatchBoardInAMatch) {
    struct Case {
        quabon::GameMode mode;
        bool to_match;
    };
    const Case cases[] = {{quabon::GameMode::Career, false},
                          {quabon::GameMode::DailyChallenge, false},
                          {quabon::GameMode::CustomBuilt, false},
                          {quabon::GameMode::Online, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        board->words.clear();
        board->firstLetters = 0;
        match->words.clear();
        match->firstLetters = 0;
        game->SetMode(c.mode);
        SpellCat();
        const auto& taker = c.to_match ? match : board;
        const auto& other = c.to_match ? board : match;
        EXPECT_EQ(taker->words, (std::vector<std::string>{"cat"}));
        EXPECT_EQ(taker->filledWord, "cat");
        EXPECT_TRUE(other->words.empty());
        // Only a word started outside online play tells the board its first letter was pressed.
        EXPECT_EQ(board->firstLetters, c.to_match ? 0 : 1);
        EXPECT_EQ(match->firstLetters, 0);
    }
}

}  // namespace
}  // namespace wheeltest
