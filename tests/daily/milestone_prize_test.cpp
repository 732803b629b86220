// The milestone prize panel on the daily page: each row of the reward table paid once through the
// gift and Continue, the unlock of the next tile with the first milestone's tutorial, and a
// restart right after Continue.
#include "daily_fixture.h"
#include "app/audio_manager_script.h"

namespace {

// The reward table, written out by hand: milestone, aliens needed, coins, spins, hints, pointers,
// rockets, meteor showers.
struct Row {
    int milestone, required, coins, spins, hints, pointers, rockets, bees;
};
constexpr Row kRows[] = {
    {1, 3, 50, 1, 1, 0, 0, 0},         {2, 10, 300, 1, 2, 0, 0, 0},       {3, 40, 350, 2, 0, 2, 0, 0},
    {4, 100, 400, 2, 1, 2, 0, 0},      {5, 150, 450, 2, 0, 3, 2, 0},      {6, 240, 450, 2, 5, 0, 5, 0},
    {7, 330, 750, 3, 5, 0, 7, 0},      {8, 420, 1000, 3, 8, 0, 0, 5},     {9, 510, 1350, 3, 10, 0, 0, 5},
    {10, 600, 1800, 4, 5, 0, 5, 5},    {11, 690, 2000, 4, 8, 0, 5, 5},    {12, 780, 2350, 4, 8, 8, 0, 5},
    {13, 870, 2750, 4, 10, 8, 0, 8},   {14, 960, 3000, 5, 10, 10, 0, 8},  {15, 1050, 3500, 5, 20, 10, 5, 10},
    {16, 1140, 3700, 6, 25, 10, 10, 10}, {17, 1230, 4000, 6, 30, 12, 12, 12},
};

struct Inventory {
    int coins, spins, hints, pointers, rockets, bees;
    static Inventory Of(const quabon::GameManagerScript& g) {
        return {g.coinsCount, g.spinerCount, g.hintsCount, g.pointerCount, g.rocketsCount, g.beesCount};
    }
};

class PrizeTest : public DailyTest {
protected:
    quabon::PrizeScript& prize() {
        return *page().MilestoneReward->transform()->Find("Gift")->gameObject()->GetComponent<quabon::PrizeScript>();
    }
    // The milestone with `aliens` collected, landed on from the home screen: its panel opens.
    void LandWithPrize(int milestone, int aliens) {
        StartAt(kLevel, [=](platform::KeyValueStore& s) {
            s.set_int("CurrentMilestoneIndex", milestone);
            s.set_int("CollectedAliens", aliens);
        });
        GoToDaily();
        ASSERT_TRUE(Shown(page().MilestoneReward.get())) << "the navigator shows the ready prize";
    }
    bool MusicMuted() { return quabon::AudioManagerScript::Instance->BackGround->mute(); }
    // The gift tapped, then Continue once it has come: after the three bursts (4.01 s) and the
    // summary's entrance (0.75 s); the music comes back when Continue has grown (0.75 s more).
    void RevealAndContinue(bool double_tap) {
        Tap(*prize().gameObject());
        const double tapped = run->runner->clock().MonotonicSeconds();
        double continue_at = -1, music_at = -1;
        while (run->runner->clock().MonotonicSeconds() - tapped < 6) {
            run->runner->Step();
            const double t = run->runner->clock().MonotonicSeconds() - tapped;
            if (continue_at < 0 && Shown(prize().Continue.get())) continue_at = t;
            if (music_at < 0 && !MusicMuted()) music_at = t;
        }
        EXPECT_NEAR(continue_at, 4.76, 0.05) << "Continue comes once the prize is all on show";
        EXPECT_NEAR(music_at, 5.51, 0.05) << "the music comes back as Continue has grown";
        ASSERT_TRUE(Shown(prize().Continue.get()));
        Tap(*prize().Continue);
        // A second press reaching the button before the panel has gone.
        if (double_tap) page().ContinueBtnOnClick();
        Wait(0.1);
    }
};

class PrizeTableTest : public PrizeTest, public ::testing::WithParamInterface<Row> {};

TEST_P(PrizeTableTest, EachRowIsPaidOnce) {
    const Row& r = GetParam();
    LandWithPrize(r.milestone, r.required + 2);
    EXPECT_EQ(prize().coinsText->text(), std::to_string(r.coins) + "$");
    EXPECT_EQ(prize().spinText->text(), std::to_string(r.spins));
    EXPECT_EQ(prize().Hint->activeSelf(), r.hints > 0);
    EXPECT_EQ(prize().Bee->activeSelf(), r.bees > 0);
    EXPECT_EQ(prize().UpperAbilities->activeSelf(), r.rockets + r.bees > 0);
    EXPECT_EQ(prize().LowerAbilities->activeSelf(), r.hints + r.pointers > 0);
    const Inventory before = Inventory::Of(game());
    RevealAndContinue(true);
    const Inventory after = Inventory::Of(game());
    EXPECT_EQ(after.coins - before.coins, r.coins);
    EXPECT_EQ(after.spins - before.spins, r.spins);
    EXPECT_EQ(after.hints - before.hints, r.hints);
    EXPECT_EQ(after.pointers - before.pointers, r.pointers);
    EXPECT_EQ(after.rockets - before.rockets, r.rockets);
    EXPECT_EQ(after.bees - before.bees, r.bees);
    EXPECT_EQ(game().CurrentMilestoneIndex, r.milestone + 1);
    EXPECT_EQ(game().CollectedAliens, 2) << "the surplus carries over";
    EXPECT_EQ(StoredInt("CurrentMilestoneIndex"), r.milestone + 1) << "saved with the prize";
    EXPECT_EQ(StoredInt("coinsCount"), after.coins);
}

INSTANTIATE_TEST_SUITE_P(Rows, PrizeTableTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return "Milestone" + std::to_string(info.param.milestone); });

TEST_F(PrizeTest, ContinueUnlocksTheNextTileThenTheFirstMilestoneTutorialLeavesNoBlocker) {
    LandWithPrize(1, 13);
    const int coins = game().coinsCount;
    RevealAndContinue(true);  // a double tap: milestone 2 is complete too after the first, yet waits
    EXPECT_FALSE(Shown(page().MilestoneReward.get()));
    EXPECT_EQ(game().coinsCount, coins + 50);
    EXPECT_EQ(game().CurrentMilestoneIndex, 2);
    Wait(8.2);  // 6 s of the track, then 2 s of the next tile's unlock
    EXPECT_FALSE(page().continuing());
    auto tile = [&](int k) {
        return page().MileStoneScroll->transform()->GetChild(k - 1)->gameObject()->GetComponent<quabon::Milestone>();
    };
    EXPECT_EQ(tile(1)->Type, quabon::Milestone::Milestone_Type::Commpleted);
    EXPECT_EQ(tile(2)->Type, quabon::Milestone::Milestone_Type::In_Progress);
    EXPECT_NEAR(page().MileStoneScroll->transform()->localPosition().x, 5015 - 626.5625f, 0.01f);
    ASSERT_TRUE(Shown(tile(2)->DailyTutorial.get()));
    Wait(0.5);
    Tap(*tile(2)->TapScreen->gameObject());
    Wait(0.6);
    EXPECT_FALSE(Shown(tile(2)->DailyTutorial.get()));
    EXPECT_FALSE(Shown(tile(2)->PopupLayer->gameObject()));
    EXPECT_FALSE(Shown(tile(2)->preventDealing.get()));
    EXPECT_FALSE(Shown(page().PreventClickingOnMileStones.get()));
    EXPECT_TRUE(Shown(swiper().gameObject())) << "the navigator is back";
    EXPECT_TRUE(page().IsRewardReady()) << "10 aliens left: milestone 2 is complete too";
}

TEST_F(PrizeTest, ARestartRightAfterContinueKeepsTheOnePayment) {
    LandWithPrize(1, 13);
    const int coins = game().coinsCount;
    RevealAndContinue(false);
    Boot();  // quit in the middle of the track's animation
    EXPECT_EQ(game().coinsCount, coins + 50);
    EXPECT_EQ(game().CurrentMilestoneIndex, 2);
    EXPECT_EQ(game().CollectedAliens, 10);
    GoToDaily();
    EXPECT_TRUE(Shown(page().MilestoneReward.get())) << "milestone 2's prize, not milestone 1's again";
    EXPECT_EQ(prize().coinsText->text(), "300$");
}

// Continue leaves milestone 2 complete: the panel that comes back shows milestone 2's prize, whole
// again, and its Continue pays what it shows.
TEST_F(PrizeTest, APanelShownAgainShowsThePrizeItsContinuePays) {
    LandWithPrize(1, 13);
    RevealAndContinue(false);
    Wait(8.2);
    auto* tile2 = page().MileStoneScroll->transform()->GetChild(1)->gameObject()->GetComponent<quabon::Milestone>().get();
    ASSERT_TRUE(Shown(tile2->DailyTutorial.get()));
    Wait(0.5);
    Tap(*tile2->TapScreen->gameObject());
    Wait(0.6);
    swiper().GoToSuitableMode(3, false, false);  // over to the prize wheel's page, then back
    Wait(1.5);
    GoToDaily();
    ASSERT_TRUE(Shown(page().MilestoneReward.get()));
    EXPECT_EQ(prize().coinsText->text(), "300$");
    EXPECT_EQ(prize().coinsTextSummary->text(), "300$");
    EXPECT_EQ(prize().hintText->text(), "2");
    EXPECT_FALSE(Shown(prize().Continue.get())) << "the new prize is not revealed yet";
    EXPECT_FALSE(Shown(prize().Summary.get()));
    EXPECT_TRUE(prize().prizeImg->enabled()) << "the gift is back to be tapped";
    EXPECT_TRUE(Shown(prize().Highlight.get()));
    const int coins = game().coinsCount;
    RevealAndContinue(false);
    EXPECT_EQ(game().coinsCount, coins + 300);
    EXPECT_EQ(game().CurrentMilestoneIndex, 3);
}

// A completed tile opens the milestone view with its fact; the back key slides it away and gives
// the page, its bars and the navigator back.
TEST_F(DailyTest, TheMilestoneViewOpensOnACompletedTileAndClosesWithTheBackKey) {
    StartAt(kLevel, [](platform::KeyValueStore& s) { s.set_int("CurrentMilestoneIndex", 4); });
    GoToDaily();
    auto* tile = page().MileStoneScroll->transform()->GetChild(2)->gameObject()->GetComponent<quabon::Milestone>().get();
    tile->MileStoneClicked();
    Wait(1.5);
    ASSERT_TRUE(Shown(tile->MilestonePopUp.get()));
    EXPECT_TRUE(Shown(tile->DoYouKnowPopUp.get()));
    EXPECT_FALSE(Shown(tile->MilestoneBackgroundPercentage.get()));
    EXPECT_EQ(tile->DoYouknowText->text(), "Mars has the tallest volcano known in the solar system.");
    EXPECT_FALSE(Shown(swiper().gameObject()));
    BackKey();
    Wait(2.5);
    EXPECT_FALSE(Shown(tile->MilestonePopUp.get()));
    EXPECT_FALSE(Shown(page().SliderScript->gameObject()));
    EXPECT_TRUE(Shown(swiper().gameObject()));
    EXPECT_TRUE(Shown(menu->TopBar.get()));
}

// A locked tile, and the current one at 0 %, open nothing.
TEST_F(DailyTest, ALockedTileOrAnEmptyCurrentOneOpensNoView) {
    StartAt(kLevel);
    GoToDaily();
    for (int k : {1, 2}) {
        page().MileStoneScroll->transform()->GetChild(k - 1)->gameObject()->GetComponent<quabon::Milestone>()->MileStoneClicked();
        Wait(1.5);
        EXPECT_FALSE(Shown(page().SliderScript->gameObject())) << "tile " << k;
    }
}

// The gift button's preview of the current milestone's prize, closed by the back key.
TEST_F(DailyTest, TheNextPrizePreviewShowsTheFirstMilestone) {
    StartAt(kLevel);
    GoToDaily();
    Tap(*page().AlioGift->gameObject());
    Wait(0.5);
    ASSERT_TRUE(Shown(page().AlioReward.get()));
    EXPECT_FALSE(Shown(swiper().gameObject()));
    EXPECT_EQ(page().coinTxt->text(), "50$");
    EXPECT_EQ(page().GemBg->sprite().name, "G2");
    EXPECT_EQ(page().GemBg->transform()->sizeDelta().x, 205);
    EXPECT_EQ(page().spinTxt->text(), "1");
    EXPECT_EQ(page().hintTxt->text(), "1");
    EXPECT_EQ(page().HintBg->sprite().name, "G0");
    for (auto* hidden : {page().pointRwd.get(), page().rocketRwd.get(), page().beeRwd.get()}) EXPECT_FALSE(Shown(hidden));
    BackKey();
    Wait(0.5);
    EXPECT_FALSE(Shown(page().AlioReward.get()));
    EXPECT_TRUE(Shown(swiper().gameObject()));
}

}  // namespace

// The page's line and the current tile count toward their own milestone only: the surplus that
// completes a milestone shows as full, and after Continue it starts the next milestone's count.
struct Share {
    int aliens;
    const char *line_before, *line_after, *tile_after;
};
class PrizeShareTest : public PrizeTest, public ::testing::WithParamInterface<Share> {};

TEST_P(PrizeShareTest, ThePageShowsTheCurrentMilestonesOwnCountAndShare) {
    const Share& s = GetParam();
    LandWithPrize(1, s.aliens);
    auto tile = [&](int k) {
        return page().MileStoneScroll->transform()->GetChild(k - 1)->gameObject()->GetComponent<quabon::Milestone>();
    };
    Wait(0.5);
    EXPECT_EQ(page().ProgressText->text(), s.line_before);
    EXPECT_EQ(tile(1)->CompletionPercentage->text(), "100%");
    RevealAndContinue(false);
    Wait(10);  // 6 s of the track, 2 s of the next tile's unlock, then its share counted up
    EXPECT_EQ(page().ProgressText->text(), s.line_after);
    EXPECT_EQ(tile(2)->CompletionPercentage->text(), s.tile_after);
    const float share = std::min((s.aliens - 3) / 10.0f, 1.0f);
    EXPECT_NEAR(page().SliderImage->fillAmount(), share, 0.01f);
    EXPECT_NEAR(tile(2)->fullStroke->fillAmount(), share, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Aliens, PrizeShareTest,
                         ::testing::Values(Share{5, "3 / 3", "2 / 10", "20%"}, Share{3, "3 / 3", "0 / 10", "0%"},
                                           Share{16, "3 / 3", "10 / 10", "100%"}),
                         [](const auto& info) { return std::to_string(info.param.aliens) + "Aliens"; });
