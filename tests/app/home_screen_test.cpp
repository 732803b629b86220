/*
 * Plays the home screen through taps, drags and back-key presses, then reads its pages, overlays,
 * sprites, texts and sounds. A test starts from a profile at a chosen level. After a scene change
 * it takes `menu` again from the new UI_Manager, since the old component went with its scene.
 * Slides and popups move on the test clock, so time is run before a settled state is read, while
 * scene loads are awaited with RunUntil. Two parameterized suites cover launching levels from the
 * planet maps and the flags that choose where a return from a level lands.
 */
#include <gtest/gtest.h>

#include "lookup/language_table.h"

#include <set>

#include "app/app_language.h"
#include "app/audio_manager_script.h"
#include "app/localization_in_main.h"
#include "app/game_platform.h"
#include "app/level_manager_script.h"
#include "app/exit_game.h"
#include "online/choose_difficulty_script.h"
#include "online/online_ui_script.h"
#include "online/online_invitation_rejection.h"
#include "online/round_invitation_script.h"
#include "rewards/spinner.h"
#include "rewards/xp_bar.h"
#include "social/leader_board_script.h"
#include "career/career_level_reward_pop_up.h"
#include "career/campign_navigation.h"
#include "career/career_levels_manager.h"
#include "career/planet.h"
#include "career/planet_map_manager.h"
#include "crossword/grid_ui_script.h"
#include "crossword/in_game_ui_script.h"
#include "crossword/reward_popups_manager.h"
#include "engine/animation/animator.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "home_fixture.h"
#include "language_sweep.h"
#include "logged_analytics.h"

namespace {

using quabon::GameManagerScript;
using quabon::UI_Manageer;
using BackStatus = quabon::UI_Manageer::BackStatus;

// The page in view stands at 0 and its neighbours 1920 to either side.
float PageX(const engine::Ref<engine::GameObject>& root) { return root->transform()->localPosition().x; }

// Gives null for a missing holder, for an empty one and for a map of another planet, so a null
// result alone does not tell which. The name must match in case, even where OpenPlanetMap was
// asked in lower case.
engine::GameObject* OpenMap(const char* planet) {
    auto holder = engine::GameObject::Find("MainCanvas/Pages/Campaign/Planet_Map");
    if (!holder || holder->transform()->childCount() == 0) return nullptr;
    engine::GameObject* map = holder->transform()->GetChild(0)->gameObject();
    return map->name() == planet ? map : nullptr;
}

// Buttons are matched by object name, which is the bare level number. Null comes back when the map
// has no button container or no such level, so pass on only levels that belong to the map.
engine::GameObject* LevelButton(engine::GameObject* map, int level) {
    engine::Transform* buttons = quabon::LevelButtonsOf(map);
    for (int i = 0; buttons && i < buttons->childCount(); ++i)
        if (buttons->GetChild(i)->gameObject()->name() == std::to_string(level)) return buttons->GetChild(i)->gameObject();
    return nullptr;
}

// The object must carry an Image.
std::string SpriteOf(engine::GameObject* object) { return object->GetComponent<ui::Image>()->sprite().name; }

TEST_F(HomeTest, AReturningPlayerAtLevel40StartsOnTheCareerPage) {
    StartAt(40);
    EXPECT_EQ(run->scenes, (std::vector<std::string>{"FirstScene", "LoadingScene", "MainScene"}));
    EXPECT_EQ(swiper().pageCount, 0);
    EXPECT_EQ(PageX(swiper().Campaign), 0);
    // The prize wheel is page 3, so with page 0 in view it stands 3 x 1920 = 5760 to the right.
    EXPECT_EQ(PageX(swiper().Spinner), 5760);
    EXPECT_EQ(menu->backStatus, BackStatus::Home);
    EXPECT_FALSE(Shown(menu->Milky_Way_Panel.get()));
    // Level 40 is on Mercury: the selector sits on its icon, the career page at its first group.
    EXPECT_EQ(menu->PlanetSelector->transform()->parent()->gameObject()->name(), "Mercury");
    EXPECT_EQ(menu->PlanetSelector->transform()->sizeDelta().x, 175);
    EXPECT_EQ(menu->ScrollableInCareer->transform()->localPosition().y, -5000);
    EXPECT_TRUE(Shown(swiper().CampignImgOn->gameObject()));
    EXPECT_FALSE(Shown(swiper().CampignImgOff->gameObject()));
    EXPECT_EQ(menu->coinsTxt1->text(), std::to_string(game().coinsCount) + "$");
    EXPECT_EQ(game().Current_Level, 40);
    EXPECT_EQ(menu->currentLevelTxt->text(), "40");
}

TEST_F(HomeTest, ASwipeMovesOnePageAndTheBarsFollow) {
    StartAt(40);
    game().OnlineTutorial = true;  // else the online page starts its tutorial and freezes the pages
    // A sideways drag from right to left shows the next page, before the finger lifts.
    Drag({1400, 1700}, {-300, 0});
    // The page index changes during the drag, while the pages themselves need the time below to
    // slide into place.
    EXPECT_EQ(swiper().pageCount, 1);
    run->runner->RunSeconds(0.7);
    EXPECT_FALSE(swiper().isSwiping);
    // With page 1 in view each page stands at (index - 1) x 1920: career at -1920, online at 0,
    // the prize wheel at 3840.
    EXPECT_FLOAT_EQ(PageX(swiper().Campaign), -1920);
    EXPECT_FLOAT_EQ(PageX(swiper().Online), 0);
    EXPECT_FLOAT_EQ(PageX(swiper().Spinner), 3840);
    EXPECT_TRUE(Shown(swiper().OnlineImgOn->gameObject()));
    EXPECT_FALSE(Shown(swiper().CampignImgOn->gameObject()));
    EXPECT_FALSE(Shown(swiper().NavBarGlass->gameObject()));
    EXPECT_EQ(swiper().TopBarBG->sprite().name, "BlueTopBar");
    // back() needs an event to read, so an empty log has to stop the test here.
    ASSERT_FALSE(run->audio().events().empty());
    const auto& last_play = run->audio().events().back();
    EXPECT_EQ(last_play.source, "music");
    EXPECT_EQ(last_play.clip, "OnlineMainMusic");

    // A mostly vertical drag moves nothing; a short one neither.
    Drag({1400, 1700}, {-90, -300});
    // This drag has no vertical part, so only its length of 80 pixels can hold it back.
    Drag({1400, 1700}, {-80, 0});
    run->runner->RunSeconds(0.7);
    EXPECT_EQ(swiper().pageCount, 1);

    // Left to right: back one page; and never before the career page.
    Drag({500, 1700}, {300, 0});
    run->runner->RunSeconds(0.7);
    EXPECT_EQ(swiper().pageCount, 0);
    Drag({500, 1700}, {300, 0});
    run->runner->RunSeconds(0.7);
    EXPECT_EQ(swiper().pageCount, 0);
    EXPECT_FLOAT_EQ(PageX(swiper().Campaign), 0);

    // The navigation bar's buttons go straight to their page.
    Tap(*swiper().SpinnerBtn->gameObject());
    run->runner->RunSeconds(0.7);
    // Pages count from the left: career 0, online 1, daily 2, prize wheel 3.
    EXPECT_EQ(swiper().pageCount, 3);
    EXPECT_FLOAT_EQ(PageX(swiper().Spinner), 0);
    EXPECT_TRUE(menu->SpinScript->rotate) << "the wheel turns on its page";
    EXPECT_TRUE(Shown(swiper().SpinnerImgOn->gameObject()));
}

TEST_F(HomeTest, LockedPagesShowTheirOverlayBelowTheUnlockLevels) {
    StartAt(7);
    Tap(*swiper().OnlineBtn->gameObject());
    run->runner->RunSeconds(0.7);
    EXPECT_TRUE(Shown(menu->OnlineNotAvailable.get()));
    EXPECT_EQ(swiper().OnlineImgOff->sprite().name, "NavLocked");
    // The highlighted online icon waits for level 11.
    EXPECT_FALSE(Shown(swiper().OnlineImgOn->gameObject()));
    // The lock message hides the bars; its continue button leads back to the career page.
    EXPECT_FALSE(Shown(menu->NavBar.get()));
    // The bars are hidden by now, so this button has to bring them back before the daily button
    // can be tapped.
    Tap(*menu->ContinueOnlineTutorial->gameObject());
    run->runner->RunSeconds(0.7);
    EXPECT_EQ(swiper().pageCount, 0);
    Tap(*swiper().DailyBtn->gameObject());
    run->runner->RunSeconds(0.7);
    EXPECT_FALSE(Shown(menu->OnlineNotAvailable.get()));
    EXPECT_TRUE(Shown(menu->DailyNotAvailable.get()));
}

TEST_F(HomeTest, TheCareerEntryOpensThePlanetOfTheCurrentLevel) {
    StartAt(40);
    auto* mercury = Find("Mercury");
    auto* venus = Find("Venus");
    ASSERT_TRUE(mercury && venus);
    // Venus opens from level 56.
    Tap(*venus);
    EXPECT_EQ(OpenMap("Venus"), nullptr);
    EXPECT_EQ(menu->backStatus, BackStatus::Home);

    Tap(*mercury);
    engine::GameObject* map = OpenMap("Mercury");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(menu->backStatus, BackStatus::Planet);
    EXPECT_EQ(menu->PlanetName, "Mercury");
    EXPECT_EQ(menu->CampignBackImg->sprite().name, "Mercury");
    EXPECT_EQ(menu->CampignBackImg->transform()->sizeDelta().x, 210);
    // Mercury holds levels 1 to 55, which is why Venus begins at 56.
    EXPECT_EQ(quabon::LevelButtonsOf(map)->childCount(), 55);
    struct Expected {
        int level;
        const char* sprite;
    };
    // Two things choose the picture: whether the level is a tenth, and whether it is beyond the
    // current one. So 39 is a solved single, 40 a solved tenth although it is still being played,
    // 41 a gray single and 50 a gray tenth. 55 ends the planet but has the ordinary picture.
    for (Expected e : {Expected{1, "earth-single-level-solved"}, Expected{10, "earth_10s_level_solved"},
                       Expected{39, "earth-single-level-solved"}, Expected{40, "earth_10s_level_solved"},
                       Expected{41, "earth-single-level-gray"}, Expected{50, "earth-10s-level-gray"},
                       Expected{55, "earth-single-level-gray"}}) {
        SCOPED_TRACE(e.level);
        EXPECT_EQ(SpriteOf(LevelButton(map, e.level)), e.sprite);
    }
    // The number texts take the colours of their pictures.
    auto text = LevelButton(map, 41)->GetComponentInChildren<ui::Text>();
    EXPECT_EQ(text->color(), engine::Color::FromBytes(91, 91, 91, 255));
    // The map scrolls to the current level and marks it with the tenth-level highlight.
    run->runner->RunSeconds(1.6);
    auto navigation = map->GetComponent<quabon::CampignNavigation>();
    // The content moves by the opposite of the button's own offset, which brings the button to the
    // middle: a button at y 300 would need the content at -300.
    EXPECT_FLOAT_EQ(navigation->scrollablePlanet->transform()->localPosition().y,
                    -LevelButton(map, 40)->transform()->localPosition().y);
    EXPECT_TRUE(Shown(navigation->tenLvl.get()));
    EXPECT_FALSE(Shown(navigation->normalLvl.get()));
}

// One tap on a level button: the profile's level and the map to open, the button tapped, and what
// the tap must leave behind.
struct LaunchCase {
    const char* name;
    int current;
    const char* planet;  // as the main menu is asked to open it
    const char* map;     // the map that opens
    int tapped;
    int popup;     // Popup_Index after the tap
    bool replay;   // IsPlayedBefore after the tap
    // False for a level not reached yet; the popup index is then still set, but no scene loads.
    bool launches;
};

// Each row runs as a test of its own, with a fresh copy of the player's folder and a fresh start
// of the game.
class LevelLaunch : public HomeTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(LevelLaunch, ATappedLevelLaunchesInGameWithItsPopup) {
    const LaunchCase& c = GetParam();
    StartAt(c.current);
    // The index is static and outlives a test. No row expects -1, so a tap that sets nothing
    // cannot pass on a value left by an earlier row.
    quabon::Reward_Popups_Manager::Popup_Index = -1;
    menu->OpenPlanetMap(c.planet);
    engine::GameObject* map = OpenMap(c.map);
    ASSERT_NE(map, nullptr);
    run->runner->RunSeconds(1.6);
    engine::GameObject* button = LevelButton(map, c.tapped);
    ASSERT_NE(button, nullptr);
    // The map is still scrolling when the button is tapped twice: one launch at most.
    button->GetComponent<ui::Button>()->onClick().Invoke();
    // Both clicks are invoked directly and no frame runs between them, so the second arrives
    // before the first could have changed the scene.
    button->GetComponent<ui::Button>()->onClick().Invoke();
    EXPECT_EQ(quabon::Reward_Popups_Manager::Popup_Index, c.popup);
    EXPECT_EQ(game().IsPlayedBefore, c.replay);
    // LevelNumber is compared for replays alone; for the other rows the test makes no claim about
    // it.
    if (c.replay) { EXPECT_EQ(quabon::CareerLevelRewardPopUp::LevelNumber, c.tapped); }
    // Waits for a grid with words in it, not just for the scene. A row that must not launch runs
    // out its 60 frames, which gives a mistaken launch time to show up.
    bool in_game = run->RunUntil(
        [] {
            return quabon::LevelManagerScript::Instance && quabon::LevelManagerScript::Instance->Grid &&
                   quabon::LevelManagerScript::Instance->Grid->numberOfWordsInTheGrid > 0;
        },
        c.launches ? 300 : 60);
    EXPECT_EQ(in_game, c.launches);
    // Counts loads by adding true as 1, so the double click must still give exactly one InGame.
    int in_game_loads = 0;
    for (const auto& scene : run->scenes) in_game_loads += scene == "InGame";
    EXPECT_EQ(in_game_loads, c.launches ? 1 : 0);
    if (c.launches) {
        EXPECT_EQ(game().Mode(), quabon::GameMode::Career);
        // The grid must be that of the tapped level, not of the current one: in the Replay row
        // that is level 20 and not 40.
        EXPECT_EQ(quabon::LevelManagerScript::Instance->Grid->length,
                  quabon::CareerLevelsManager::Instance->GetCareerLevelByID(c.tapped)->GridLength);
    }
}

// The popup is 1 for a replay, 2 for an ordinary level, 3 for a tenth, 4 for the end of a planet
// and 5 for the last level of the galaxy. Tenths count from the planet's first level: Venus begins
// at 56, so its tenth is 65. Level 240 is both a tenth and the end of Earth, and the end wins with
// 4.
INSTANTIATE_TEST_SUITE_P(
    Buttons, LevelLaunch,
    ::testing::Values(LaunchCase{"Replay", 40, "Mercury", "Mercury", 20, 1, true, true},
                      LaunchCase{"Current", 40, "Mercury", "Mercury", 40, 3, false, true},
                      LaunchCase{"NotReached", 40, "Mercury", "Mercury", 41, 2, false, false},
                      LaunchCase{"OrdinaryFirstPlay", 66, "venus", "Venus", 66, 2, false, true},
                      LaunchCase{"TenthOfVenus", 65, "Venus", "Venus", 65, 3, false, true},
                      LaunchCase{"PlanetEnd", 55, "Mercury", "Mercury", 55, 4, false, true},
                      LaunchCase{"PlanetEndAlsoTenth", 240, "Earth", "Earth", 240, 4, false, true},
                      LaunchCase{"GalaxyEnd", 1035, "Neptune", "Neptune", 1035, 5, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HomeTest, PlayCurrentLevelChoosesThePopupOfTheLevelsPlace) {
    StartAt(40);
    struct Case {
        int level, popup;
    };
    // Places are counted within the planet and not by the level number: 250 is ten past the end of
    // Earth at 240 and gives 3, while 1030 is a multiple of ten and still gives 2. 56, the first
    // of Venus, is ordinary.
    for (Case c : {Case{10, 3}, Case{11, 2}, Case{55, 4}, Case{56, 2}, Case{65, 3}, Case{130, 4}, Case{240, 4},
                   Case{250, 3}, Case{845, 3}, Case{1030, 2}, Case{1035, 5}}) {
        SCOPED_TRACE(c.level);
        // The level is passed in, so eleven places can be checked on one start whose profile stays
        // at level 40.
        EXPECT_EQ(UI_Manageer::CurrentLevelPopupIndex(c.level), c.popup);
    }
}

TEST_F(HomeTest, LeavingALevelForItsPlanetReturnsToThatPlanet) {
    StartAt(66);
    menu->OpenPlanetMap("Venus");
    ASSERT_NE(OpenMap("Venus"), nullptr);
    run->runner->Step();
    LevelButton(OpenMap("Venus"), 66)->GetComponent<ui::Button>()->onClick().Invoke();
    // GridCanvas belongs to the in-game scene, so finding it shows that the level has been entered
    // and there is something to leave.
    ASSERT_TRUE(run->RunUntil([] { return static_cast<bool>(engine::GameObject::Find("GridCanvas")); }));
    run->runner->RunFrames(5);
    // What the in-game way back does: the scene change first, then its flag and planet.
    game().StartRoutine(game().LoadScene("MainScene"));
    game().PlanetToOpen = "Venus";
    game().returnFromIngameToPlanet = true;
    // Finding the UI_Manager shows that the home screen exists, and the cleared flag that the game
    // scene is no longer the loaded one. The frames after it let the new screen act on the planet
    // request.
    ASSERT_TRUE(run->RunUntil([&] { return Find("UI_Manager") && !game().IsGameSceneLoaded; }));
    run->runner->RunFrames(2);
    menu = Find("UI_Manager")->GetComponent<UI_Manageer>();
    EXPECT_NE(OpenMap("Venus"), nullptr);
    EXPECT_EQ(menu->backStatus, BackStatus::Planet);
    EXPECT_EQ(menu->Swiper->pageCount, 0);
    // The flag is used up by opening the map; left raised, it would send a later return to Venus
    // too.
    EXPECT_FALSE(game().returnFromIngameToPlanet);
    EXPECT_EQ(SpriteOf(LevelButton(OpenMap("Venus"), 66)), "earth-single-level-solved");
}

TEST_F(HomeTest, LeavingACareerLevelFromItsMenuLogsTheLevelLeft) {
    StartAt(40);
    LoggedAnalytics analytics;
    Tap(*menu->PlayCurrentLevelButton->gameObject());
    // The scene flag alone is not enough, because the taps below need the in-game screen object
    // itself.
    ASSERT_TRUE(run->RunUntil([&] { return game().IsGameSceneLoaded && engine::FindObjectOfType<quabon::InGameUIScript>(); }));
    // Gives the level's opening time to finish, since a tap goes to where the button stands at
    // that moment.
    run->runner->RunSeconds(1.5);
    auto screen = engine::FindObjectOfType<quabon::InGameUIScript>();
    Tap(*screen->Home_Screen_Menu_Button->gameObject());
    run->runner->RunSeconds(0.6);
    Tap(*screen->Menu_Home_Button->gameObject());
    ASSERT_TRUE(run->RunUntil([&] { return Find("UI_Manager") && !game().IsGameSceneLoaded; })) << "back on the home screen";
    // The whole list is compared, so a second leave event fails the test just as a wrong mode or
    // level does.
    EXPECT_EQ(analytics.Named("leave_in_game"), (std::vector<std::string>{"leave_in_game Mode=\"Career\" Level_ID=40"}));
}

struct ReturnFlagCase {
    const char* name;
    // A pointer to member, so that one test body can raise and read a different flag of the game
    // manager for each row.
    bool GameManagerScript::*flag;
    int page;
    const char* shown;  // the object that the place shows, or none
    // Whether the flag is down again once the place has opened; the tutorial rows expect it to
    // stay up.
    bool cleared;
};

class ReturnFlags : public HomeTest, public ::testing::WithParamInterface<ReturnFlagCase> {};

TEST_P(ReturnFlags, OpenTheirPlaceOnceMainSceneHasLoaded) {
    const ReturnFlagCase& c = GetParam();
    StartAt(40);
    // Goes into a level first, so that MainScene is loaded anew and its start has a flag to read.
    game().StartRoutine(game().LoadScene("InGame"));
    ASSERT_TRUE(run->RunUntil([&] { return game().IsGameSceneLoaded; }));
    game().StartRoutine(game().LoadScene("MainScene"));
    // Raised after the load was started but before it is run to its end, so the new main screen
    // already finds it set.
    game().*c.flag = true;
    ASSERT_TRUE(run->RunUntil([&] { return Find("UI_Manager") && !game().IsGameSceneLoaded; }));
    // Lets the slide to another page end, as the Daily row lands on page 2.
    run->runner->RunSeconds(0.7);
    menu = Find("UI_Manager")->GetComponent<UI_Manageer>();
    EXPECT_EQ(menu->Swiper->pageCount, c.page);
    EXPECT_EQ(menu->backStatus, BackStatus::Home);
    if (c.shown) { EXPECT_TRUE(Shown(Find(c.shown))) << c.shown; }
    // A row with cleared set expects false here, the others true.
    EXPECT_EQ(game().*c.flag, !c.cleared);
}

// The first three rows lead to a page or a popup and use up their flag. The last three open a
// tutorial over page 0 and leave theirs raised, so a change that clears all flags together would
// break them.
INSTANTIATE_TEST_SUITE_P(
    EachFlag, ReturnFlags,
    ::testing::Values(
        ReturnFlagCase{"Campaign", &GameManagerScript::returnFromIngameToCampign, 0, nullptr, true},
        // Without the internet the online page is not opened; the no-internet popup says so.
        ReturnFlagCase{"OnlineOffline", &GameManagerScript::returnFromIngameToOnline, 0, "PopupCanvas/NoInternetPopup", true},
        // The daily page reads the flag for its prize panel and clears it.
        ReturnFlagCase{"Daily", &GameManagerScript::returnFromIngameToDailyChallenge, 2, nullptr, true},
        ReturnFlagCase{"Tutorial", &GameManagerScript::returnFromIngameForTutorial, 0, "TutorialCanvas/MilkyTutorial", false},
        ReturnFlagCase{"OnlineTutorial", &GameManagerScript::returnFromIngameForOnlineTutorial, 0, "TutorialCanvas/OnlineTutorial", false},
        ReturnFlagCase{"DailyTutorial", &GameManagerScript::returnFromIngameForDailyTutorial, 0, "TutorialCanvas/FirstDailyTutorial", false}),
    [](const auto& info) { return std::string(info.param.name); });

// One press climbs one step: from the planet map to Home, from Home to Milky, and from there to
// the exit prompt. Each state is checked before the next press, so a press that skips a step is
// caught.
TEST_F(HomeTest, TheBackKeyStepsOutOfTheCareerViewThenOffersToLeave) {
    StartAt(40);
    menu->OpenPlanetMap("mercury");
    ASSERT_NE(OpenMap("Mercury"), nullptr);
    BackKey();
    run->runner->Step();
    EXPECT_EQ(OpenMap("Mercury"), nullptr);
    EXPECT_EQ(menu->backStatus, BackStatus::Home);
    EXPECT_EQ(menu->CampignBackImg->sprite().name, "Home");
    BackKey();
    EXPECT_EQ(menu->backStatus, BackStatus::Milky);
    EXPECT_TRUE(Shown(menu->Milky_Way_Panel.get()));
    EXPECT_FALSE(Shown(menu->ExitGamePopup.get()));
    BackKey();
    EXPECT_TRUE(Shown(menu->ExitGamePopup.get()));
    // The next press closes the prompt and does not open it again.
    BackKey();
    run->runner->RunSeconds(0.3);
    EXPECT_FALSE(Shown(menu->ExitGamePopup.get()));
    // The closed prompt must also have dropped its busy mark, not just its picture.
    EXPECT_FALSE(menu->ExitScript->inProgress);
}

TEST_F(HomeTest, TheBackKeyClosesTheTopmostOpenThingFirst) {
    StartAt(40);
    // Takes a reference to a component and shows the object that it sits on.
    auto open = [](auto& ref) { ref->gameObject()->SetActive(true); };
    // Everything at once: the invitation goes first, then the friend-did-not-come popup, then the
    // side menu's popups one by one and the side menu, then the experience popup, then the page's
    // own panels.
    menu->Show_Menu_Animation();
    // The side menu gets time to open before the other panels are put on top of it.
    run->runner->RunSeconds(0.5);
    menu->Translator->SetActive(true);
    menu->RateUsOnClick();
    open(menu->Invitation);
    open(menu->InvitationRejected);
    open(menu->XP);
    menu->LeaderboardScript->gameObject()->SetActive(true);
    // Entry i tells whether press i has done its work; the list's order is the order of closing
    // that the test demands. A new panel with a place in that order needs an entry here and must
    // be opened above.
    std::vector<std::function<bool()>> closes_in_order{
        [&] { return !Shown(menu->Invitation->gameObject()); },
        [&] { return !Shown(menu->InvitationRejected->gameObject()); },
        [&] { return !Shown(menu->Translator.get()); },
        [&] { return !Shown(menu->RateUSPOPUp.get()); },
        [&] { return !menu->isMenuActive; },
        [&] { return !Shown(menu->XP->gameObject()); },
        [&] { return !Shown(menu->LeaderboardScript->gameObject()); },
        [&] { return menu->backStatus == BackStatus::Milky; },
        [&] { return Shown(menu->ExitGamePopup.get()); },
    };
    for (std::size_t i = 0; i < closes_in_order.size(); ++i) {
        SCOPED_TRACE(i);
        // Must be false before the press, or the entry would prove nothing about it.
        EXPECT_FALSE(closes_in_order[i]());
        BackKey();
        run->runner->RunSeconds(0.6);  // the experience popup closes in two 0.25 s steps
        EXPECT_TRUE(closes_in_order[i]());
        // One press may do one thing only: after the first, the eight later entries must all still
        // be false.
        for (std::size_t later = i + 1; later < closes_in_order.size(); ++later) EXPECT_FALSE(closes_in_order[later]());
    }
}

TEST_F(HomeTest, TheBackKeyOnTheOnlinePageCancelsTheWaitBeforeClosingThePicker) {
    StartAt(40);
    Tap(*swiper().OnlineBtn->gameObject());
    run->runner->RunSeconds(0.7);
    // Opened by hand, because the game runs offline here, together with the waiting panel that the
    // first press should cancel.
    menu->Token->gameObject()->SetActive(true);
    menu->OnlineMain->CompetitiveVSFriend->SetActive(true);
    BackKey();
    EXPECT_FALSE(Shown(menu->OnlineMain->CompetitiveVSFriend.get()));
    // The cancel returns to the page's main panel and does not leave the page.
    EXPECT_TRUE(Shown(menu->OnlineMain->CompetitiveMainPanel.get()));
    // The cancel closes the picker with the waiting panel; without one the back key closes the picker.
    EXPECT_FALSE(Shown(menu->Token->gameObject()));
    // Opened again without the waiting panel, to reach the other branch of the back key.
    menu->Token->gameObject()->SetActive(true);
    BackKey();
    run->runner->RunSeconds(0.3);  // the picker slides away
    EXPECT_FALSE(Shown(menu->Token->gameObject()));
    // On the bare page the exit prompt.
    BackKey();
    EXPECT_TRUE(Shown(menu->ExitGamePopup.get()));
}

TEST_F(HomeTest, TheBackKeyOnThePrizeWheelPageOpensTheExitPromptAtOnce) {
    StartAt(40);
    Tap(*swiper().SpinnerBtn->gameObject());
    run->runner->RunSeconds(0.7);
    // The career page needs a step out to the galaxy first; here a single press is enough.
    BackKey();
    EXPECT_TRUE(Shown(menu->ExitGamePopup.get()));
}

TEST_F(HomeTest, SwitchingTheAppLanguageRefillsEveryVisibleText) {
    StartAt(40, [](platform::KeyValueStore& store) { store.set_string("PlayerName", "Sam"); });
    game().OnlineTutorial = true;  // else the online page starts its tutorial and freezes the pages
    auto texts = engine::GameObject::Find("LocalizationInMain")->GetComponent<quabon::LocalizationInMain>();
    // Names that are no table's: the player's, the builder's delete key and the version line,
    // the word the deletion asks to type, and the translator's languages, named in English.
    std::set<std::string> names{game().PlayerName, "DEL", "Version", "confirm"};
    for (const auto& language : quabon::kTranslationLanguages) names.insert(std::string(language.name));
    auto visit_every_page = [&](const std::string& before) {
        // The career button comes last, so each round ends on the career page.
        for (auto* button : {swiper().OnlineBtn.get(), swiper().DailyBtn.get(), swiper().SpinnerBtn.get(),
                             swiper().CampaignBtn.get()}) {
            Tap(*button->gameObject());
            run->runner->RunSeconds(0.8);
            SCOPED_TRACE(button->gameObject()->name());
            // `before` is the language that must have left nothing on the page, so the round after
            // the switch to Arabic passes "en".
            EXPECT_TRUE(languagesweep::NothingLeftBehind(before, names));
        }
    };
    visit_every_page("ar");  // each page has filled its own texts once
    Tap(*swiper().MenuTopBar->gameObject());
    run->runner->RunSeconds(0.5);
    Tap(*menu->AppLanguage->gameObject());
    run->runner->RunSeconds(0.5);
    ASSERT_TRUE(Shown(menu->AppLangPopup.get()));
    // The seven buttons name their languages, each in its own.
    auto chooser = menu->AppLangPopup->GetComponent<quabon::ChooseAppLanguage>();
    // Arabic is compared in its shaped display form, which differs from the text as typed.
    EXPECT_EQ(chooser->arabicTxt->text(), quabon::DisplayShaping("العربية", true));
    EXPECT_EQ(chooser->germanTxt->text(), "Deutsch");
    EXPECT_TRUE(languagesweep::NothingLeftBehind("ar", names));

    Tap(*chooser->Arabic->gameObject());
    EXPECT_TRUE(languagesweep::NothingLeftBehind("en", names));
    // The alignment turns with the direction of reading: right for Arabic, and left again once
    // English is chosen.
    EXPECT_EQ(texts->RateUsBtn->alignment(), ui::TextAnchor::MiddleRight);
    Tap(*chooser->Exit->gameObject());
    run->runner->RunSeconds(0.5);
    // The exit button closed the chooser alone; this closes the side menu behind it, so that the
    // navigation bar can be tapped.
    BackKey();
    run->runner->RunSeconds(0.5);
    visit_every_page("en");

    Tap(*swiper().MenuTopBar->gameObject());
    run->runner->RunSeconds(0.5);
    Tap(*menu->AppLanguage->gameObject());
    run->runner->RunSeconds(0.5);
    Tap(*chooser->English->gameObject());
    run->runner->Step();  // the name field shows its text after the frame
    EXPECT_TRUE(languagesweep::NothingLeftBehind("ar", names));
    EXPECT_EQ(texts->RateUsBtn->alignment(), ui::TextAnchor::MiddleLeft);
    Tap(*chooser->French->gameObject());
    // A fixed translation beside the sweep, which by itself would accept any text that is no
    // longer English.
    EXPECT_EQ(texts->CareerNav->text(), "Carrière");
    EXPECT_TRUE(languagesweep::NothingLeftBehind("en", names));
}

TEST_F(HomeTest, OpeningAndClosingAMapStopsOnlyItsOwnTweens) {
    StartAt(40);
    // Someone else's tween runs through the whole open and close.
    auto probe = engine::GameObject::Create("Probe");
    auto tween = engine::Tweens::LocalMoveX(probe->transform(), 1000, 5);
    menu->OpenPlanetMap("Mercury");
    run->runner->RunSeconds(0.5);
    BackKey();
    run->runner->RunFrames(3);
    EXPECT_EQ(OpenMap("Mercury"), nullptr);
    // About half a second of the five has passed, so an inactive tween here was stopped and did
    // not finish by itself.
    EXPECT_TRUE(tween.IsActive());
    // Five more seconds are more than what is left, so the probe must stand at its exact goal.
    run->runner->RunSeconds(5);
    EXPECT_FLOAT_EQ(probe->transform()->localPosition().x, 1000);
}

TEST_F(HomeTest, ADragFromTheLeaderboardButtonDoesNotPressItButATapDoes) {
    StartAt(40);
    auto* button = menu->LeaderBoard->gameObject();
    // Away and back: the finger lifts over the button it pressed.
    engine::Vector2 at = At(*button);
    ui::Input::QueuePointer(1, ui::PointerPhase::Down, at);
    run->runner->Step();
    // The finger goes 300 pixels away and comes back to 0, so the release is over the pressed
    // button and only the movement between can cancel the click.
    for (float dy : {-100.0f, -200.0f, -300.0f, -150.0f, 0.0f}) {
        ui::Input::QueuePointer(1, ui::PointerPhase::Move, {at.x, at.y + dy});
        run->runner->Step();
    }
    ui::Input::QueuePointer(1, ui::PointerPhase::Up, at);
    run->runner->RunFrames(2);
    // Offline, a click would raise this popup, so its absence is what shows that nothing was
    // pressed.
    EXPECT_FALSE(Shown(Find("PopupCanvas/NoInternetPopup")));
    EXPECT_FALSE(Shown(menu->LeaderboardScript->gameObject()));
    // Offline, the tap says so instead of opening the list.
    Tap(*button);
    EXPECT_TRUE(Shown(Find("PopupCanvas/NoInternetPopup")));
}

TEST_F(HomeTest, TheSpinBadgeAndTheCoinCountersFollowTheirEvents) {
    StartAt(40);
    game().spinerCount = 3;
    // Setting the field changes nothing on screen by itself; this call passes the new count to the
    // badge.
    game().SetSpin();
    EXPECT_TRUE(Shown(menu->SpinnerCount.get()));
    EXPECT_EQ(menu->spinCountText->text(), "3");
    // Zero hides the badge but leaves its text, so the 3 is still there underneath.
    menu->ControlSpin(0);
    EXPECT_FALSE(Shown(menu->SpinnerCount.get()));
    EXPECT_EQ(menu->spinCountText->text(), "3");
    game().coinsCount = 1250;
    game().RefreshCoinsTexts();
    for (const auto* counter : {&menu->coinsTxt1, &menu->coinsTxt2, &menu->coinsMenu}) EXPECT_EQ((*counter)->text(), "1250$");
}

TEST_F(HomeTest, TheBarsFitTheSafeAreaAndFollowItsChanges) {
    StartAt(40);
    auto& device = quabon::GamePlatform::Get().device();
    // The size and the safe area change after the start, so one frame must be enough for the bars
    // to follow.
    device.set_screen_size(1000, 2000);
    device.set_safe_area(platform::ScreenRect{0, 100, 1000, 1800});
    run->runner->Step();
    auto* safe = Find("MainCanvas/SafeArea");
    ASSERT_NE(safe, nullptr);
    // The anchors are shares of the screen: the area begins at 100 of 2000, which is 0.05, and
    // ends at 100 + 1800 = 1900, which is 0.95. It has the full width, so the right anchor stays
    // at 1.
    EXPECT_FLOAT_EQ(safe->transform()->anchorMin().y, 0.05f);
    EXPECT_FLOAT_EQ(safe->transform()->anchorMax().y, 0.95f);
    EXPECT_FLOAT_EQ(safe->transform()->anchorMax().x, 1.0f);
}

}  // namespace

namespace {

// The daily page's gift panel: its caption asks for a shake in the app language; a tilt below the
// threshold does nothing, a shake opens the gift once (the phone buzzes once, the phone, arrows and
// caption go, the panel dims to half), and later shakes do nothing.
TEST_F(HomeTest, ShakingThePhoneOnTheDailyPageOpensItsGiftOnce) {
    StartAt(20);
    Tap(*swiper().DailyBtn->gameObject());
    run->runner->RunSeconds(1);
    auto* panel = Find("ShakePanel");
    ASSERT_TRUE(Shown(panel)) << "the daily page has no shake panel";
    auto caption = panel->transform()->Find("ShakeTxt/Text")->gameObject()->GetComponent<ui::Text>();
    EXPECT_EQ(caption->text(), "Shake your phone to open the gift!");
    auto box = panel->transform()->Find("PrizeBox")->gameObject()->GetComponent<engine::Animator>();
    auto phone = panel->transform()->Find("Phone")->gameObject()->GetComponent<engine::Animator>();
    EXPECT_EQ(box->currentStateName(), "PlayGift");
    EXPECT_EQ(phone->currentStateName(), "Shake");

    auto& device = quabon::GamePlatform::Get().device();
    // Later counts are compared with this one, so buzzes from before the test's shake do not
    // matter.
    const int buzzed = device.vibration_count();
    device.set_acceleration({0.4f, -1, 0});
    run->runner->RunSeconds(0.5);
    EXPECT_EQ(device.vibration_count(), buzzed) << "a tilt below the threshold opened the gift";
    EXPECT_EQ(box->currentStateName(), "PlayGift");

    // Only the sideways part differs from the tilt above, so the threshold is held between 0.4 and
    // 0.6.
    device.set_acceleration({0.6f, -1, 0});
    run->runner->RunSeconds(0.5);
    EXPECT_EQ(device.vibration_count(), buzzed + 1);
    EXPECT_EQ(box->currentStateName(), "ExplodeBox");
    for (const char* gone : {"ShakeTxt", "Phone", "leftArrow", "rightArrow"})
        EXPECT_FALSE(Shown(panel->transform()->Find(gone)->gameObject())) << gone;
    EXPECT_NEAR(panel->GetComponent<ui::Image>()->color().a, 0.5f, 1e-3);
    // The device still reports the same strong reading during this second, so a gift that could
    // open twice would buzz again.
    run->runner->RunSeconds(1);
    EXPECT_EQ(device.vibration_count(), buzzed + 1) << "a later shake opened it again";
    // Puts the phone at rest, so the language check below runs without a shake.
    device.set_acceleration({});

    // The caption is the app language's, written again on a change.
    game().SetAppLang("de");
    quabon::GamePlatform::Get().localization().set_language("de");
    // The caption follows the new language within this one frame.
    run->runner->Step();
    EXPECT_EQ(caption->text(), "Schüttle dein Handy, um das Geschenk zu öffnen!");
}

}  // namespace
