// The ways on from a career popup that stay in the play scene: the daily level in place, and the
// spin card of level 20 with its tutorial; and the cards that announce a newly open mode.
#include "reward_popup_fixture.h"

#include "app/app_language.h"
#include "crossword/alien.h"
#include "crossword/game_mode_manager.h"
#include "crossword/reward_popups_manager.h"
#include "crossword/tutorial_script.h"
#include "daily/daily_challenge_manager.h"
#include "engine/instantiate.h"
#include "rewards/spinner_in_game.h"

namespace careertest {
namespace {

using quabon::Reward_Popups_Manager;

// Adds the daily levels to the career scene, so a career popup can lead into a daily level without
// leaving it.
class WaysOnTest : public RewardPopupTest {
protected:
    // The base constructor has already run Prepare, so gm and the scene exist by now.
    WaysOnTest() {
        auto daily = gm->gameObject()->AddComponent<quabon::DailyChallengeManager>();
        for (const auto& level : boardtest::DailyLevels()) daily->Levels.push_back(level);
    }
    // A null object counts as not shown, so a card the scene never set fails an expectation
    // instead of crashing the test.
    static bool Shown(const engine::GameObject* go) { return go && go->activeInHierarchy(); }
    static int Aliens() { return static_cast<int>(engine::FindObjectsOfType<quabon::Alien>().size()); }
};

// The milestone goes into CurrentMilestoneIndex; with the value 1 the test also expects a tutorial
// step.
struct DailyCase {
    const char* name;
    int milestone;
};
class DailyAfterCareer : public WaysOnTest, public ::testing::WithParamInterface<DailyCase> {};

// Wins level 16, taps the popup's GoTo button and then follows the daily level's start by time:
// mode and bars after 2.5 s, the first alien after 5 s, and a board that takes words after 10 s.
TEST_P(DailyAfterCareer, PlaysLikeADailyLevelOpenedFromTheDailyPage) {
    const DailyCase& c = GetParam();
    gm->CurrentMilestoneIndex = c.milestone;
    gm->DailyChallengeLevelID = 2;
    gm->beesCount = 0;  // no shower before the first alien
    WinCareerLevel(16);
    WaitForRewards();
    auto& m = *o.rewardPopups;
    ASSERT_TRUE(Shown(m.GoTo.get())) << "level 16 offers the daily level";
    Tap(*m.GoTo->GetComponent<ui::Button>());
    Wait(2.5);  // the level is laid out in place
    EXPECT_EQ(gm->Mode(), quabon::GameMode::DailyChallenge);
    // The career win set this index from the level number, so 6 shows that the switch replaced it.
    EXPECT_EQ(Reward_Popups_Manager::Popup_Index, 6);
    EXPECT_TRUE(Shown(o.modeManager->Alien_Count_Bar.get())) << "the alien counter replaces the experience bar";
    EXPECT_FALSE(Shown(o.modeManager->Xp_Bar.get()));
    Wait(2.5);  // the candidates are taken 2 s after the switch
    EXPECT_EQ(Aliens(), 1) << "the first alien flies to a hidden cell";
    Wait(5);
    EXPECT_FALSE(Shown(board().PreventDealing.get())) << "the board takes words";
    if (c.milestone == 1) {
        EXPECT_EQ(o.tutorial->step, "CanYouGatherDailyChallenge");
    }
}

INSTANTIATE_TEST_SUITE_P(Milestones, DailyAfterCareer,
                         ::testing::Values(DailyCase{"First", 1}, DailyCase{"Third", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// Follows the guide over two steps. The card is raised above the overlay until it is tapped, then
// the wheel opens and its shuffle button stays hidden for a while.
TEST_F(WaysOnTest, LevelTwentysSpinCardIsTaughtThenTheWheelsShuffle) {
    // Starting from zero cards keeps the result independent of what the player held before.
    gm->spinerCount = 0;
    WinCareerLevel(20);
    WaitForRewards();
    CareerLevelRewardPopUp& ten = popup(3);
    // Comparing with popup 3 also proves that the dispatch picked the right popup for level 20,
    // not merely that one opened.
    ASSERT_EQ(shownPopup(), &ten);
    ASSERT_TRUE(Shown(ten.Spinner.get())) << "level 20 always pays a spin card";
    EXPECT_TRUE(ten.IsTutorial);
    EXPECT_TRUE(Shown(o.tutorial->gameObject()));
    EXPECT_EQ(o.tutorial->step, "DiscoverSpinner");
    EXPECT_TRUE(Shown(o.tutorial->Hand.get()));
    auto card = ten.Spinner->GetComponent<ui::Canvas>();
    ASSERT_TRUE(card);
    EXPECT_TRUE(card->overrideSorting()) << "the card stands over the overlay";
    EXPECT_EQ(card->sortingOrder(), 3);

    Tap(*ten.SpinnerBtn);
    // The wait is short on purpose: the wheel must already be open while its button is still
    // hidden. The 5 s wait further down covers the button's arrival.
    Wait(0.3);
    EXPECT_FALSE(ten.IsTutorial);
    EXPECT_EQ(o.tutorial->step, "ShuffleTheSpinner");
    // With the first step over, the card drops back into the popup's own drawing order.
    EXPECT_FALSE(card->overrideSorting());
    EXPECT_FALSE(Shown(o.tutorial->Hand.get()));
    EXPECT_TRUE(Shown(popups.spinnerPanel->gameObject())) << "the wheel opens with the card";
    EXPECT_FALSE(Shown(popups.spinnerPanel->Shuffle_Button->gameObject())) << "its spin waits for the guide";
    Wait(5);
    EXPECT_TRUE(Shown(popups.spinnerPanel->Shuffle_Button->gameObject()));
}

TEST_F(WaysOnTest, EveryPopupsButtonsSayWhereTheyLead) {
    for (const auto& object : popups.all()) {
        // Names the popup in a failure message, since the same expectations run for each one in
        // the loop.
        SCOPED_TRACE(object->name());
        auto popup = object->GetComponent<CareerLevelRewardPopUp>();
        ASSERT_TRUE(popup);
        // A missing button or text yields "(none)", which fails the comparison with a readable
        // value instead of dereferencing null.
        auto caption = [](const Ref<ui::Button>& button) {
            auto text = button ? button->GetComponentInChildren<ui::Text>(true) : nullptr;
            return text ? text->text() : std::string("(none)");
        };
        EXPECT_EQ(caption(popup->NextLevelButton), quabon::StringExtensions::Localize("Next"));
        // ShowAdsButton has two roles. On the popup for a level already played it leads back, and
        // on the others it offers the doubled reward, whose "x2" is not localized.
        const bool replay = popup->Type == CareerLevelRewardPopUp::PopUpType::AlreadyPlayed;
        EXPECT_EQ(caption(popup->ShowAdsButton), replay ? quabon::StringExtensions::Localize("Back") : "x2");
    }
}

// Winning the level that unlocks online play makes the Next button bring up the announcement card,
// which is checked for scale, drawing order and captions.
TEST_F(WaysOnTest, TheOnlineCardIsTheTopmostAndSpeaksTheAppLanguage) {
    WinCareerLevel(gm->OnlineUnlockLevel);
    WaitForRewards();
    // The popup is looked up before the tap, because the card and the closing scale are read from
    // this same popup afterwards.
    CareerLevelRewardPopUp& won = *shownPopup();
    Tap(*won.NextLevelButton);
    Wait(1);
    engine::GameObject* card = won.OnlineAvailable.get();
    ASSERT_TRUE(Shown(card));
    // Scale 1 on the card's second child means its opening has finished, and scale 0 on the popup
    // means it has closed.
    EXPECT_FLOAT_EQ(card->transform()->GetChild(1)->localScale().x, 1);
    EXPECT_FLOAT_EQ(won.transform()->localScale().x, 0);
    // Drawn after every career popup: nothing of the popup it replaced lies over it.
    for (const auto& popup : popups.all())
        EXPECT_GT(card->transform()->GetSiblingIndex(), popup->transform()->GetSiblingIndex());
    auto text = [&](const char* path) { return card->transform()->Find(path)->gameObject()->GetComponent<ui::Text>()->text(); };
    EXPECT_EQ(text("Card/Title"), quabon::StringExtensions::Localize("Competitive"));
    EXPECT_EQ(text("Card/Message"), quabon::StringExtensions::Localize("OnlineAvialablePopMsg"));
    EXPECT_EQ(text("Card/Continue/Text"), quabon::StringExtensions::Localize("Continue"));
}

}  // namespace
}  // namespace careertest
