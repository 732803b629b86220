// What the play screen draws, checked as rules over the drawn objects of the real screen: a popup's
// texts inside its panel and drawn after it, a backdrop behind what it backs, nothing over a modal
// layer. QUABON_TEST_SHOTS=DIR writes the frames looked at.
#include <gtest/gtest.h>

#include "../ui/drawn_frame.h"
#include "board_fixture.h"
#include "crossword/in_game_effects.h"
#include "crossword/in_game_ui_script.h"
#include "rewards/xp_bar.h"
#include "services/house_ad_platform.h"
#include "crossword/reward_popups_manager.h"
#include "crossword/letter_spawner.h"
#include "daily/daily_challenge_manager.h"
#include "daily/daily_challenge_mile_stones.h"
#include "daily/daily_challenge_pop_up.h"
#include "crossword/tutorial_script.h"

namespace boardtest {
namespace {

class ScreenLook : public BoardTest {
protected:
    drawn::Camera camera{ui};

    void WinLevelOne() {
        gm->Current_Level = 1;
        PlayCareer(1);
        Wait(1.1);
        Spell("cat");
        Wait(0.4);
        Spell("act");
        Wait(0.3);  // the last word lands
        ASSERT_TRUE(board().levelCompleted());
    }
};

// From the last word to the opened popup, frame by frame: no text of the level-complete popup
// shows unless its panel is drawn behind it and holds it (its coin and star fly off to the bars).
TEST_F(ScreenLook, TheLevelCompletePopupsTextsShowOnlyInsideItsPanel) {
    quabon::Reward_Popups_Manager::Popup_Index = 2;
    WinLevelOne();
    auto popup = popups.levelCompletePopup;
    ASSERT_TRUE(popup);
    engine::GameObject* panel = popup->transform()->Find("Panel")->gameObject();
    bool seen = false;
    for (int frame_index = 0; frame_index < 180; ++frame_index) {
        run.Step();
        drawn::Frame frame = camera.Take(frame_index == 179 ? "level_complete_popup" : "");
        if (frame.Texts(*popup).empty()) continue;
        seen = true;
        ASSERT_TRUE(frame.PanelHolds(*panel, popup.get(), drawn::Frame::What::Texts)) << "frame " << frame_index;
    }
    EXPECT_TRUE(seen) << "the popup opened";
    EXPECT_TRUE(popup->activeInHierarchy());
}

// A level that completes the player's experience level: the level-up popup opens over its own
// layer in the middle of the screen, nothing else over it, its progress text on a drawn track.
TEST_F(ScreenLook, TheLevelUpPopupStandsAloneOverItsLayer) {
    quabon::Reward_Popups_Manager::Popup_Index = 2;
    gm->PlayerXP = 0;
    gm->CollectedStars = 9;
    WinLevelOne();
    engine::GameObject& xp = *popups.xp->gameObject();
    int checked = 0;
    for (int frame_index = 0; frame_index < 360; ++frame_index) {
        run.Step();
        if (!xp.activeInHierarchy()) continue;
        drawn::Frame frame = camera.Take(checked % 40 == 30 ? "level_up_" + std::to_string(checked / 40) : "");
        engine::GameObject& bar = *xp.transform()->Find("Bar")->gameObject();
        if (frame.Of(bar).empty()) continue;
        ++checked;
        // The level's popup lifts the coin counter (where its coins land) and the look-up button
        // over every popup on purpose.
        engine::GameObject& layer = *xp.transform()->Find("Layer")->gameObject();
        ASSERT_TRUE(frame.NothingOver(layer, xp, {engine::GameObject::Find("CoinsBar").get(), o.dictionaryBtn->gameObject()})) << "frame " << frame_index;
        engine::Transform* track = bar.transform()->Find("Track");
        ASSERT_TRUE(track) << "the progress has a track";
        ASSERT_TRUE(frame.PanelHolds(*track->gameObject(), popups.xp->PopUpProgressText->gameObject(),
                                     drawn::Frame::What::Texts))
            << "frame " << frame_index;
        // The badge stands above the bar, and neither covers the title of the popup beneath.
        auto badge = frame.Of(*xp.transform()->Find("Badge")->gameObject());
        auto title = frame.Of(*popups.levelCompletePopup->transform()->Find("PopUpTitle")->gameObject());
        ASSERT_FALSE(badge.empty());
        ASSERT_FALSE(title.empty());
        ASSERT_TRUE(drawn::Frame::Apart({badge.front(), frame.Of(bar).front(), title.front()}, 10))
            << "frame " << frame_index;
    }
    EXPECT_GT(checked, 0) << "the level-up popup opened";
}

// Level 5's meteor shower dims the board with its backdrop, drawn behind the shower's icon and text.
TEST_F(ScreenLook, TheMeteorShowersBackdropIsDrawnBehindTheShower) {
    gm->Current_Level = 5;
    gm->beesCount = 0;
    PlayCareer(5);
    auto* effects = o.effects->gameObject();
    engine::GameObject* backdrop = effects->transform()->Find("Meteor_Shower_Background")->gameObject();
    int checked = 0;
    for (int frame_index = 0; frame_index < 300; ++frame_index) {
        run.Step();
        drawn::Frame frame = camera.Take(frame_index == 150 ? "meteor_shower" : "");
        if (frame.Of(*backdrop).empty() || frame.Below(*effects).size() < 2) continue;
        ++checked;
        ASSERT_TRUE(frame.Behind(*backdrop, *effects)) << "frame " << frame_index;
        // Its words stay inside the board's frame.
        engine::GameObject& board_frame = *o.canvas->transform()->Find("GridCanvas")->Find("GridBackdrop")->gameObject();
        ASSERT_TRUE(frame.PanelHolds(board_frame, o.effects->MeteorShowerText->gameObject())) << "frame " << frame_index;
    }
    EXPECT_GT(checked, 0) << "the backdrop showed with the shower over it";
}

// The in-game menu slides in over its dim layer: its rows stand on its panel, and nothing of the
// board is drawn over the layer.
TEST_F(ScreenLook, TheInGameMenusRowsStandOnItsPanel) {
    PlayCareer(3);
    Wait(1);
    auto& shell = *o.inGameUI;
    Tap(*shell.Home_Screen_Menu_Button->transform());
    Wait(1);
    ASSERT_TRUE(shell.isMenu);
    engine::GameObject& menu = *shell.Menu;
    drawn::Frame frame = camera.Take("in_game_menu");
    EXPECT_TRUE(frame.NothingOver(menu, menu));
    engine::Transform* panel = menu.transform()->Find("Panel");
    ASSERT_TRUE(panel) << "the menu has a panel";
    EXPECT_TRUE(frame.PanelHolds(*panel->gameObject(), &menu));
    EXPECT_GE(frame.Texts(menu).size(), 8u);
}

// The wheel of every size stands clear of the ad banner along the screen's bottom: a grid of seven
// rows or more would place it lower.
TEST_F(ScreenLook, TheWheelStandsClearOfTheAdBanner) {
    for (int level : {13, 82, 131}) {
        SCOPED_TRACE(level);
        gm->Current_Level = level;
        PlayCareer(level);
        Wait(1.5);
        drawn::Frame frame = camera.Take("wheel_" + std::to_string(level));
        auto wheel = frame.Below(*o.wheel.spawner->gameObject());
        ASSERT_FALSE(wheel.empty());
        for (const drawn::Item* item : wheel)
            EXPECT_GE(item->rect.yMin(), services::kBannerHeight - 1) << drawn::Describe(*item);
        ClearWheel();
    }
}

// A run of words found brings its praise on a ribbon inside the board's frame.
TEST_F(ScreenLook, ThePraiseWordsStandOnARibbonInsideTheBoard) {
    gm->Current_Level = 6;
    PlayCareer(6);
    Wait(1.5);
    Spell("rap", Pace::OneFrame);
    Spell("trap", Pace::OneFrame);
    Spell("rat", Pace::OneFrame);
    engine::GameObject& praise = *board().playerStreaks->gameObject();
    engine::GameObject& backdrop = *o.canvas->transform()->Find("GridCanvas")->Find("GridBackdrop")->gameObject();
    int checked = 0;
    for (int frame_index = 0; frame_index < 60; ++frame_index) {
        run.Step();
        drawn::Frame frame = camera.Take(frame_index == 20 ? "praise" : "");
        if (frame.Texts(praise).empty()) continue;
        ++checked;
        ASSERT_TRUE(frame.PanelHolds(praise, nullptr, drawn::Frame::What::Texts)) << "frame " << frame_index;
        ASSERT_TRUE(frame.PanelHolds(backdrop, &praise)) << "frame " << frame_index;
    }
    EXPECT_GT(checked, 0) << "the praise showed";
}

// The tutorial's steps of the abilities, the meteor shower and the daily challenge: each text stands
// on its card, and no card crosses the board's frame.
TEST_F(ScreenLook, TheTutorialsWordsStandOnTheirCards) {
    auto& t = *o.tutorial;
    engine::GameObject& backdrop = *o.canvas->transform()->Find("GridCanvas")->Find("GridBackdrop")->gameObject();
    auto expect_cards = [&](const std::string& name) {
        drawn::Frame frame = camera.Take("tutorial_" + name);
        auto texts = frame.Texts(*t.gameObject());
        EXPECT_FALSE(texts.empty()) << "the step shows its words";
        const auto back = frame.Of(backdrop);
        ASSERT_FALSE(back.empty());
        for (const drawn::Item* text : texts) {
            engine::GameObject& card = *text->object->transform()->parent()->gameObject();
            EXPECT_TRUE(frame.PanelHolds(card, text->object, drawn::Frame::What::Texts)) << name;
            const auto own = frame.Of(card);
            if (own.empty()) continue;
            EXPECT_TRUE(drawn::Frame::Inside(own.front()->rect, back.front()->rect) ||
                        drawn::Frame::Overlap(own.front()->rect, back.front()->rect) == 0)
                << name << ": " << drawn::Describe(*own.front()) << " crosses the board's frame";
        }
    };
    for (int level : {2, 3, 4}) {
        SCOPED_TRACE(level);
        gm->Current_Level = level;
        gm->coinsCount = 0;
        PlayCareer(level);
        Wait(2.2);
        expect_cards("level_" + std::to_string(level));
        t.CloseTutorialForHint();
        ClearWheel();
    }
    // After level 5's meteor shower.
    gm->Current_Level = 5;
    PlayCareer(5);
    t.gameObject()->SetActive(true);
    t.ShowAbilityTutorial("bee");
    Wait(1.0);
    expect_cards("meteor");
    t.CloseTutorialForHint();
    ClearWheel();
    PlayDaily(DailyLevels().front());
    Wait(0.5);
    t.CloseTutorialForHint();
    t.gameObject()->SetActive(true);
    t.TryCollectDailyChallenge();
    Wait(1.0);
    expect_cards("daily_try");
    t.CloseTutorialForHint();
}

// The first daily level's gather guide: its card stands over the board's aliens that the step
// shows, none of them drawn on its words.
TEST_F(ScreenLook, TheDailyGatherGuidesCardStandsOverTheAliens) {
    auto& t = *o.tutorial;
    PlayDaily(DailyLevels().front());
    Wait(4.5);
    ASSERT_TRUE(t.DailySpinnerSide->activeInHierarchy());
    EXPECT_EQ(t.step, "CanYouGatherDailyChallenge");
    // The aliens land on random cells: one is put on a cell under the card's words.
    engine::GameObject* alien = nullptr;
    for (const drawn::Item& i : camera.Take().items)
        if (!i.text && i.content == "Alien" && !drawn::Under(i.object, *t.gameObject())) alien = i.object;
    ASSERT_TRUE(alien) << "the board shows its aliens";
    alien->transform()->SetPosition(t.DailySpinnerSide->transform()->position());
    drawn::Frame frame = camera.Take("daily_gather_guide");
    EXPECT_TRUE(frame.NothingOver(*t.DailySpinnerSide, *t.DailySpinnerSide));
}

// The extras popup is as tall as the rows of words found, their letters large enough to read.
TEST_F(ScreenLook, TheExtrasPopupFitsTheWordsFound) {
    gm->Current_Level = 8;
    PlayCareer(8);
    Wait(1.5);
    for (const char* extra : {"use", "sue", "emu", "emus", "ems"}) Spell(extra, Pace::OneFrame);
    Wait(2);
    board().ShowExtraWords();
    Wait(0.6);
    drawn::Frame frame = camera.Take("extras_popup");
    engine::GameObject& panel = *board().ExtraWordsPopUp->transform()->GetChild(0)->gameObject();
    ASSERT_TRUE(frame.PanelHolds(panel));
    auto own = frame.Of(panel);
    float lowest = own.front()->rect.yMax();
    int words = 0;
    for (const auto& slot : board().ExtraWordsInPopUp)
        for (const drawn::Item* item : frame.Of(*slot->gameObject())) {
            ++words;
            lowest = std::min(lowest, item->rect.yMin());
            EXPECT_GE(item->rect.height, 70) << drawn::Describe(*item);
        }
    EXPECT_EQ(words, 5);
    EXPECT_LT(lowest - own.front()->rect.yMin(), 250) << "no empty half of a panel under the words";
}

// A daily level won: its result popup's message wraps inside the panel clear of the rewards' icons,
// its gift is drawn, and its bar tells the aliens it holds.
TEST_F(ScreenLook, TheDailyResultPopupHoldsItsMessageGiftAndCount) {
    quabon::Reward_Popups_Manager::Popup_Index = 6;
    gm->gameObject()->AddComponent<quabon::DailyChallengeManager>();  // the milestones' table
    run.Step();
    quabon::DailyChallengeMileStones::InitilizeDailyChallengeRewards();
    ASSERT_TRUE(quabon::DailyChallengeManager::Instance->GetMileStoneReward(2));
    gm->CurrentMilestoneIndex = 2;  // past the first daily level's gather step
    PlayDaily(DailyLevels().front());
    Wait(1.1);
    const auto words = board().gridWords;
    for (const auto& w : words) {
        if (board().levelCompleted()) break;  // crossings may reveal the last words
        Spell(w.word, Pace::OneFrame);
        Wait(0.25);
    }
    ASSERT_TRUE(board().levelCompleted());
    Wait(6);
    engine::GameObject& popup = *o.rewardPopups->DailyChallengePopUp;
    ASSERT_TRUE(popup.activeInHierarchy());
    drawn::Frame frame = camera.Take("daily_result_popup");
    EXPECT_TRUE(frame.PanelHolds(popup, popup.transform()->Find("TextMsg")->gameObject(), drawn::Frame::What::Texts));
    auto message = frame.Texts(*popup.transform()->Find("TextMsg")->gameObject());
    ASSERT_FALSE(message.empty());
    auto coins = frame.Of(*popup.transform()->Find("rewards")->Find("Coins")->gameObject());
    auto star = frame.Of(*popup.transform()->Find("rewards")->Find("StarReward")->gameObject());
    ASSERT_FALSE(coins.empty() || star.empty());
    EXPECT_TRUE(drawn::Frame::Apart({message.front(), coins.front(), star.front()}));
    EXPECT_FALSE(frame.Of(*popup.transform()->Find("Gift")->gameObject()).empty()) << "the gift is drawn";
    auto* popup_script = popup.GetComponent<quabon::DailyChallengePopUp>().get();
    ASSERT_TRUE(popup_script->AliensCount);
    engine::GameObject& bar = *popup_script->AliensCount->transform()->parent()->gameObject();
    EXPECT_TRUE(frame.PanelHolds(bar, popup_script->AliensCount->gameObject()));
    EXPECT_FALSE(frame.Texts(bar).empty()) << "the bar has its count: \"" << popup_script->AliensCount->text() << "\"";
}

// The top bar's experience pill: its fill runs apart from the level's text, not behind it as a
// selection would, and both stay on the pill.
TEST_F(ScreenLook, TheTopBarsExperienceFillRunsApartFromItsText) {
    gm->Current_Level = 3;
    PlayCareer(3);
    o.xpTop.progress->SetFillAmount(0.6f);
    o.xpTop.level->SetText("Level 4");
    Wait(0.5);
    drawn::Frame frame = camera.Take("top_bar_xp");
    auto fill = frame.Of(*o.xpTop.progress->gameObject());
    auto text = frame.Of(*o.xpTop.level->gameObject());
    ASSERT_FALSE(fill.empty() || text.empty());
    EXPECT_TRUE(drawn::Frame::Apart({fill.front(), text.front()}));
    EXPECT_TRUE(frame.PanelHolds(*o.xpTop.root, o.xpTop.level->gameObject()));
    EXPECT_TRUE(frame.PanelHolds(*o.xpTop.root, o.xpTop.progress->gameObject()));
}

}  // namespace
}  // namespace boardtest
