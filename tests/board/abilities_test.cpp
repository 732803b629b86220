// The abilities on career level 6, whose cells the catalogue fixes: what each reveals, what it costs
// and how its button reads afterwards; the rockets' timing; the shower on level 5; the daily aliens.
#include <cctype>
#include <map>
#include <set>

#include "board_fixture.h"
#include "crossword/alien.h"
#include "crossword/game_mode_manager.h"
#include "crossword/grid_word_list.h"
#include "crossword/in_game_effects.h"
#include "crossword/in_game_ui_script.h"
#include "crossword/reward_popups_manager.h"
#include "crossword/rocket.h"
#include "crossword/solar_ray.h"
#include "crossword/tutorial_script.h"
#include "rewards/ad_manager.h"

namespace boardtest {
namespace {

using Cell = std::pair<int, int>;

// The letter of each cell of a level, read from its catalogue record.
std::map<Cell, std::string> LettersOf(const std::string& grid_words) {
    std::map<Cell, std::string> letters;
    for (const auto& w : quabon::crossword::FillWordsList(quabon::crossword::SplitPieces(grid_words, '-')))
        for (std::size_t i = 0; i < w.word.size(); ++i) {
            const bool down = w.wordAlignment == "v";
            const int k = static_cast<int>(i);
            letters[{w.yAxis + (down ? k : 0), w.xAxis + (down ? 0 : k)}] =
                std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(w.word[i]))));
        }
    return letters;
}

class AbilitiesTest : public BoardTest {
protected:
    // The revealed cells, each checked to show its own letter.
    std::set<Cell> Revealed(const std::map<Cell, std::string>& letters) {
        std::set<Cell> out;
        for (const auto& [at, letter] : letters) {
            Grid_Button* c = cell(at.first, at.second);
            if (!c->CompareTag("Full")) continue;
            out.insert(at);
            EXPECT_EQ(shown({at}), letter) << "cell " << at.first << "," << at.second;
            EXPECT_GT(c->txt->fontSize(), 0.f) << "a revealed letter is drawn";
        }
        return out;
    }
    ui::Button& ButtonOf(const quabon::AbilityButtonParts& parts) { return *parts.image->GetComponent<ui::Button>(); }
    void StartLevel6(int coins, int hints, int rockets, int pointers) {
        gm->Current_Level = 6;
        gm->beesCount = 0;
        gm->coinsCount = coins;
        gm->hintsCount = hints;
        gm->rocketsCount = rockets;
        gm->pointerCount = pointers;
        PlayCareer(6);
        Wait(1.1);  // the grid has scaled in
    }
};

enum class Ability { Hint, Rocket, Pointer };

struct AbilityCase {
    const char* name;
    Ability ability;
    int coins, owned;
    std::size_t revealed;  // cells
    int coinsAfter, ownedAfter;
    const char* counter;  // the count text shown, or "" when the price shows
    const char* price;    // the price shown, or ""
    bool popup;           // the no-coins popup opened
};

class AbilityTable : public AbilitiesTest, public ::testing::WithParamInterface<AbilityCase> {};

TEST_P(AbilityTable, RevealsItsCellsAndChargesOnce) {
    const AbilityCase& c = GetParam();
    StartLevel6(c.coins, c.ability == Ability::Hint ? c.owned : 0, c.ability == Ability::Rocket ? c.owned : 0,
                c.ability == Ability::Pointer ? c.owned : 0);
    const auto letters = LettersOf(CareerLevel(6).GridWords);
    ASSERT_EQ(letters.size(), 14u);
    const quabon::AbilityButtonParts& parts =
        c.ability == Ability::Hint ? board().Hint : c.ability == Ability::Rocket ? board().Rocket : board().Pointer;
    ClearSounds();
    Tap(*ButtonOf(parts).transform());
    if (c.ability == Ability::Pointer && !c.popup) {
        ASSERT_TRUE(quabon::In_Game_Effects::Pointer_Is_On);
        Wait(0.6);                  // the dim layer has faded in
        Tap(*cell(3, 4)->transform());  // the R of "part"
    }
    Wait(3.5);
    const auto revealed = Revealed(letters);
    EXPECT_EQ(revealed.size(), c.revealed);
    if (c.ability == Ability::Pointer && !c.popup) { EXPECT_TRUE(revealed.count({3, 4})); }
    // Bonus coins lie on "tap"; a struck coin cell pays one coin.
    int coin_cells = 0;
    for (const auto& at : revealed) coin_cells += at.second == 0 && at.first >= 2;
    EXPECT_EQ(gm->coinsCount, c.coinsAfter + coin_cells);
    const int owned = c.ability == Ability::Hint ? gm->hintsCount : c.ability == Ability::Rocket ? gm->rocketsCount
                                                                                                  : gm->pointerCount;
    EXPECT_EQ(owned, c.ownedAfter);
    EXPECT_EQ(parts.count->gameObject()->activeSelf(), std::string(c.counter) != "");
    if (parts.count->gameObject()->activeSelf()) { EXPECT_EQ(parts.count->text(), c.counter); }
    EXPECT_EQ(parts.price->gameObject()->activeSelf(), std::string(c.price) != "");
    if (parts.price->gameObject()->activeSelf()) { EXPECT_EQ(parts.price->text(), c.price); }
    EXPECT_EQ(parts.badge->sprite(), std::string(c.counter) != "" ? "AbilityAvailable" : "AbilityNotAvailable");
    EXPECT_EQ(o.noGemsPopup->activeSelf(), c.popup);
    if (c.popup) {
        const char* name = c.ability == Ability::Hint ? "hint" : c.ability == Ability::Rocket ? "rocket" : "point";
        EXPECT_EQ(o.inGameUI->ability, name);
        EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"Wrong"});
    }
    // The revealed cells are in the saved progress once each, and the payment is on the disk.
    const std::string progress = saved("SavedCareer");
    for (const auto& at : revealed) {
        const std::string entry = std::to_string(at.first + 1) + "-" + std::to_string(at.second + 1) + "-";
        EXPECT_EQ(progress.find(entry), progress.rfind(entry)) << progress;
        EXPECT_NE(progress.find(entry), std::string::npos) << progress;
    }
    EXPECT_FALSE(board().CanNotDeal) << "the ability has finished";
    EXPECT_EQ(services->store().get_int("coinsCount"), gm->coinsCount);
}

INSTANTIATE_TEST_SUITE_P(
    Abilities, AbilityTable,
    ::testing::Values(AbilityCase{"HintOwned", Ability::Hint, 0, 1, 1, 0, 0, "", "50$", false},
                      AbilityCase{"HintTwoOwned", Ability::Hint, 0, 2, 1, 0, 1, "1", "", false},
                      AbilityCase{"HintBought", Ability::Hint, 120, 0, 1, 70, 0, "", "50$", false},
                      AbilityCase{"HintTooFewCoins", Ability::Hint, 49, 0, 0, 49, 0, "", "50$", true},
                      AbilityCase{"RocketsOwned", Ability::Rocket, 0, 2, 3, 0, 1, "1", "", false},
                      AbilityCase{"RocketsBought", Ability::Rocket, 300, 0, 3, 0, 0, "", "300$", false},
                      AbilityCase{"RocketsTooFewCoins", Ability::Rocket, 299, 0, 0, 299, 0, "", "300$", true},
                      AbilityCase{"PointerOwned", Ability::Pointer, 10, 1, 1, 10, 0, "", "150$", false},
                      AbilityCase{"PointerBought", Ability::Pointer, 150, 0, 1, 0, 0, "", "150$", false},
                      AbilityCase{"PointerTooFewCoins", Ability::Pointer, 149, 0, 0, 149, 0, "", "150$", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AbilitiesTest, ThreeRocketsLeaveAThirdOfASecondApartForThreeCells) {
    StartLevel6(0, 0, 1, 0);
    const auto letters = LettersOf(CareerLevel(6).GridWords);
    Tap(*ButtonOf(board().Rocket).transform());
    auto flying = [&] {
        int n = 0;
        for (int i = 0; i < o.rocketsParent->childCount(); ++i)
            n += o.rocketsParent->GetChild(i)->gameObject()->GetComponent<quabon::Rocket>() != nullptr;
        return n;
    };
    std::vector<int> counts;
    std::vector<std::size_t> reserved;
    for (int step = 0; step < 3; ++step) {
        Wait(0.3);
        counts.push_back(flying());
        reserved.push_back(14 - board().Visible_Buttons.size());
    }
    EXPECT_EQ(reserved, (std::vector<std::size_t>{1, 2, 3})) << "one target picked every 0.3 s";
    EXPECT_EQ(counts.front(), 3) << "all three are made at once, then launched one by one";
    Wait(3);
    EXPECT_EQ(Revealed(letters).size(), 3u) << "three different cells";
    EXPECT_EQ(gm->rocketsCount, 0) << "the owned rocket is spent once";
}

// Level 6 with only "tap" left: the rockets take its three cells and end the level at the third
// pick, while they are still flying.
TEST_F(AbilitiesTest, RocketsOnTheLastCellsEndTheLevelOnceAndLeaveNoProgress) {
    quabon::Reward_Popups_Manager::Popup_Index = 0;  // no popup, whose reward would add coins
    StartLevel6(400, 0, 0, 0);
    for (const char* word : {"rat", "trap", "rap", "part"}) {
        Spell(word);
        Wait(1.0);  // the spelled word has gone: the wheel may shuffle, and abilities start
    }
    ASSERT_EQ(board().Visible_Buttons.size(), 3u);
    ASSERT_FALSE(saved("SavedCareer").empty());
    ASSERT_EQ(gm->coinsCount, 400);
    for (auto& c : board().Visible_Buttons) ASSERT_TRUE(c->IHaveBonus);
    Tap(*ButtonOf(board().Rocket).transform());
    Wait(0.9);  // the button's clip launches them 0.15 s after the press, 0.3 s apart
    EXPECT_TRUE(board().levelCompleted()) << "the last pick ends the level";
    EXPECT_TRUE(board().PreventDealing->activeSelf()) << "the level-complete dispatch has begun";
    // A won career level keeps its letters until the reward popup pays and clears them in one save.
    const std::string at_end = saved("SavedCareer");
    Wait(3.0);
    EXPECT_EQ(shown({{2, 0}, {3, 0}, {4, 0}}), "TAP");
    EXPECT_EQ(saved("SavedCareer"), at_end) << "rockets landing after the end write nothing more";
    EXPECT_EQ(gm->coinsCount, 400 - 300 + 3) << "paid once; the three bonus coins of tap collected";
    EXPECT_EQ(services->store().get_int("coinsCount"), 400 - 300 + 3);
    // A word spelled after the end does not start the dispatch again.
    board().PreventDealing->SetActive(false);
    Spell("tap");
    Wait(2);
    EXPECT_FALSE(board().PreventDealing->activeSelf());
}

TEST_F(AbilitiesTest, AHintAndThePointerNeverAimAtACellAlreadyReserved) {
    StartLevel6(0, 1, 0, 1);
    Tap(*ButtonOf(board().Hint).transform());
    ASSERT_EQ(board().Visible_Buttons.size(), 13u) << "the hint's cell is reserved at once";
    Wait(1.8);
    Tap(*ButtonOf(board().Pointer).transform());
    Wait(0.6);
    ASSERT_TRUE(quabon::In_Game_Effects::Pointer_Is_On);
    Grid_Button* target = board().Visible_Buttons.front().get();
    Tap(*target->transform());
    EXPECT_TRUE(target->CompareTag("Full")) << "the tapped cell is reserved before the ray lands";
    EXPECT_EQ(board().Visible_Buttons.size(), 12u);
    Wait(3);
    EXPECT_EQ(Revealed(LettersOf(CareerLevel(6).GridWords)).size(), 2u);
}

TEST_F(AbilitiesTest, AnAdvertisementGrantsTheMissingAbility) {
    StartLevel6(10, 0, 0, 0);
    Tap(*ButtonOf(board().Rocket).transform());
    Wait(0.4);
    ASSERT_EQ(o.inGameUI->ability, "rocket");
    quabon::ADManager::OnAbilityIsReady.Raise();
    Wait(0.4);
    EXPECT_EQ(gm->rocketsCount, 1);
    EXPECT_FALSE(o.noGemsPopup->activeSelf());
    EXPECT_EQ(board().Rocket.count->text(), "1") << "the board redraws its counters";
}

// Career level 5 (led, deal, lead) gives its first charge on the first play; the shower spends it
// at once and strikes the three first letters.
TEST_F(AbilitiesTest, TheMeteorShowerOnLevelFive) {
    gm->Current_Level = 5;
    gm->beesCount = 0;
    PlayCareer(5);
    EXPECT_EQ(gm->beesCount, 1);
    Wait(1.1);
    EXPECT_EQ(gm->beesCount, 0);
    EXPECT_EQ(services->store().get_int("beesCount"), 0) << "spent and saved before any meteor flies";
    EXPECT_EQ(o.effects->Old_Meteor_Shower_Count->text(), "1");
    EXPECT_EQ(o.effects->New_Meteor_Shower_Count->text(), "0");
    EXPECT_TRUE(o.effects->GetComponent<ui::Image>()->raycastTarget()) << "the board is blocked";
    Wait(6);
    EXPECT_EQ(shown({{3, 1}, {0, 1}, {1, 0}}), "LDL");
    for (Cell at : {Cell{3, 2}, {3, 3}, {1, 1}, {2, 1}, {1, 2}}) EXPECT_TRUE(cell(at.first, at.second)->IHaveBonus);
    EXPECT_FALSE(o.effects->GetComponent<ui::Image>()->raycastTarget());
    EXPECT_EQ(Revealed(LettersOf(CareerLevel(5).GridWords)).size(), 3u);
    EXPECT_TRUE(o.tutorial->gameObject()->activeSelf()) << "the shower's tutorial follows the first shower";
}

// Daily level 1 past the first milestone, no shower charge: the first alien 2 s after the screen
// starts; revealing its cell beams it to the counter and the next one lands elsewhere.
TEST_F(AbilitiesTest, DailyAliensArePlacedBeamedAndCounted) {
    Reboot(GameMode::DailyChallenge);
    gm->CurrentMilestoneIndex = 2;
    gm->CollectedAliensInThisLevel = 0;
    gm->beesCount = 0;
    const auto& level = DailyLevels().front();
    gm->DailyChallengeLevelID = level.LevelID;
    PlayDaily(level);
    EXPECT_TRUE(o.alienCountBar->activeSelf());
    Wait(2.7);
    auto aliens = board().gameObject()->GetComponentsInChildren<quabon::Alien>(true);
    ASSERT_EQ(aliens.size(), 1u);
    engine::Transform* seat = aliens[0]->transform()->parent();
    ASSERT_NE(seat, nullptr);
    Grid_Button* under = seat->gameObject()->GetComponent<Grid_Button>();
    ASSERT_NE(under, nullptr) << "the alien sits on a cell";
    EXPECT_TRUE(under->CompareTag("Used"));
    ASSERT_FALSE(board().AlienWords.empty());
    EXPECT_EQ(board().AlienWords, under->Included_Words);
    Spell(board().AlienWords.front());
    Wait(2);
    EXPECT_EQ(gm->CollectedAliensInThisLevel, 1);
    EXPECT_EQ(services->store().get_int("AlienPerLevel"), 1);
    EXPECT_EQ(o.modeManager->AliensCountText->text(), "1");
    aliens = board().gameObject()->GetComponentsInChildren<quabon::Alien>(true);
    ASSERT_EQ(aliens.size(), 1u) << "the next alien";
    EXPECT_NE(aliens[0]->Target.get(), under->transform());
}

// A daily level with a meteor-shower charge: the shower spends it at the end of the scale-in, and
// the first alien comes when the shower ends, one alone, whatever the shower left behind.
struct ShowerAlienCase {
    const char* name;
    int charges;
    bool resumed;  // saved progress, played on after a career replay (the shower runs anyway)
};
class ShowerAlienTest : public AbilitiesTest, public ::testing::WithParamInterface<ShowerAlienCase> {};

TEST_P(ShowerAlienTest, TheFirstAlienComesAloneWhenTheShowerEnds) {
    const auto& c = GetParam();
    Reboot(GameMode::DailyChallenge);
    const auto& level = DailyLevels().at(4);
    gm->CurrentMilestoneIndex = 2;
    gm->CollectedAliensInThisLevel = 0;
    gm->beesCount = c.charges;
    gm->DailyChallengeLevelID = level.LevelID;
    gm->IsPlayedBefore = c.resumed;
    if (c.resumed) {
        // The first letter of the level's first word, as the saved progress names it.
        const auto first = quabon::crossword::FillWordsList(quabon::crossword::SplitPieces(level.GridWords, '-')).front();
        services->store().set_string("SavedDaily", std::to_string(first.yAxis + 1) + "-" + std::to_string(first.xAxis + 1) +
                                                       "-" + std::string(1, static_cast<char>(std::toupper(first.word[0]))) + ",");
    }
    PlayDaily(level);
    auto aliens = [&] { return o.canvas->gameObject()->GetComponentsInChildren<quabon::Alien>(true).size(); };
    bool shower_seen = false;
    for (int frame = 0; frame < 60 * 10 && (!shower_seen || o.effects->showerRunning()); ++frame) {
        run.Step();
        shower_seen = shower_seen || o.effects->showerRunning();
        if (o.effects->showerRunning()) {
            ASSERT_EQ(aliens(), 0u) << "an alien during the shower, frame " << frame;
        }
    }
    ASSERT_TRUE(shower_seen);
    EXPECT_EQ(gm->beesCount, c.charges - 1);
    Wait(3);
    ASSERT_EQ(aliens(), 1u);
    auto alien = o.canvas->gameObject()->GetComponentsInChildren<quabon::Alien>(true).front();
    Grid_Button* under = alien->transform()->parent()->gameObject()->GetComponent<Grid_Button>();
    ASSERT_NE(under, nullptr);
    EXPECT_EQ(board().AlienWords, under->Included_Words) << "the words through the one alien's cell";
    // A late request for a first alien (a shower's end, a level start) finds one on the grid.
    quabon::In_Game_Effects::OnGenerateFirstAlien.Raise(false);
    Wait(1);
    EXPECT_EQ(aliens(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Charges, ShowerAlienTest,
                         ::testing::Values(ShowerAlienCase{"TheLastCharge", 1, false},
                                           ShowerAlienCase{"OneOfThree", 3, false},
                                           ShowerAlienCase{"ResumedAfterACareerReplay", 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace boardtest
