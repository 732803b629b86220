/*
 * Drives the home screen the way a player does, with taps, back-key presses and seconds of game
 * time, then checks which panels show, what is stored, which sounds play and which pages are
 * opened. Most tests begin with Open, which starts the game at a career level, and then call
 * Settle after each action so that animations reach their end before anything is checked. Restart
 * builds a second run on the same data folder, which is how persistence is shown. Network state is
 * shared by the whole process and has to be put back after each test. Two parameterised suites run
 * one body over the settings switches and over the locked pages.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_language.h"
#include "app/exit_game.h"
#include "app/game_platform.h"
#include "app/local_storage_manager.h"
#include "career/campign_navigation.h"
#include "online/choose_difficulty_script.h"
#include "online/online_ui_script.h"
#include "online/online_invitation_rejection.h"
#include "online/round_invitation_script.h"
#include "social/leader_board_script.h"
#include "crossword/reward_popups_manager.h"
#include "daily/first_daily_challenge_arrows.h"
#include "engine/ui/image.h"
#include "home_fixture.h"
#include "platform/image/image.h"
#include "social/rate_us.h"
#include "crossword/grid_ui_script.h"
#include "engine/scene_manager.h"
#include "lookup/dictionary_translation_pop_ui.h"
#include "lookup/google_cloud_translation.h"
#include "lookup/translation_script.h"
#include "../board/wheel_spelling.h"

namespace {

using quabon::UI_Manageer;

// The home screen's menus, with the pages the device opens caught instead of opened.
class MenusTest : public HomeTest {
protected:
    // The opener is set after the start because the device is reached through the platform
    // services of the running game, and those are opened anew with each run.
    void Open(int level) {
        StartAt(level);
        CatchPages();
    }
    // The callback writes into this fixture, so it must not be called once the fixture is gone.
    // Restart installs it again, because the one set before belonged to the services of the run
    // that ended.
    void CatchPages() {
        quabon::GamePlatform::Get().device().set_url_opener([this](const std::string& url) { opened.push_back(url); });
    }
    // The same player starts the game again.
    void Restart() {
        // Teardown goes from the user inward: the reference into the scene first, then the UI
        // system, which was built on the run's engine, and the run itself last.
        menu = nullptr;
        ui.reset();
        run.reset();
        // Input belongs to neither the UI system nor the run, so resetting those two leaves it as
        // it was; presses of the old run must not reach the new one.
        ui::Input::Reset();
        // The same data folder is what makes this the same player: everything stored by the first
        // run is found again by the second.
        run = std::make_unique<GameRun>(dir.path());
        ui = std::make_unique<ui::UISystem>(run->runner->engine());
        // Set before Start, so that the start-up itself already runs offline.
        platform::NetworkStatus::shared().set_offline(true);
        run->Start();
        // The home screen is not there straight after Start. The wait ends when its manager
        // exists, and the short run after it lets the screen settle before the menu reference is
        // taken.
        ASSERT_TRUE(run->RunUntil([] { return static_cast<bool>(engine::GameObject::Find("UI_Manager")); }));
        run->runner->RunSeconds(0.6);
        menu = Find("UI_Manager")->GetComponent<UI_Manageer>();
        CatchPages();
    }
    // Clears the offline flag and also forces the reachability, so the result does not hang on the
    // connection of the machine that runs the tests.
    void Online() {
        platform::NetworkStatus::shared().set_offline(false);
        platform::NetworkStatus::shared().force(platform::Reachability::Network);
    }
    // The status object outlives the test. Without lifting the forced value here, a test that went
    // online would leave the next one online too.
    ~MenusTest() override { platform::NetworkStatus::shared().force(std::nullopt); }

    // Advances the game by seconds of its own time. Popups grow and panels slide over several
    // frames, so a check of a final scale or position made without this would read a value on the
    // way.
    void Settle(double seconds = 0.5) { run->runner->RunSeconds(seconds); }
    // Opens the menu through the top bar of the career view, so that view has to be on screen; it
    // is hidden while the menu is open, and a second call needs the menu closed first.
    void OpenSideMenu() {
        Tap(*swiper().MenuTopBar->gameObject());
        Settle();
        ASSERT_TRUE(menu->isMenuActive);
    }
    // Ends editing of the profile popup's name field with this text typed.
    void TypeName(const std::string& name) {
        // The field is activated first so that deactivating it really ends an edit. Afterwards the
        // text waits in the menu's nameToFill and becomes the player's name only once it is
        // confirmed.
        menu->input->ActivateInputField();
        menu->input->SetText(name);
        menu->input->DeactivateInputField();
        Settle();
    }
    // Counts the click sounds since the last clear_events of this run, so a test clears the log
    // just before the step it measures.
    int clicks() {
        int n = 0;
        for (const auto& e : run->audio().events())
            if (e.kind == platform::AudioEvent::Kind::PlayOneShot && e.clip == "Click") ++n;
        return n;
    }
    // The switches show their state by swapping the picture on the button, so the sprite's name
    // tells on from off.
    std::string SpriteOf(const engine::Ref<ui::Button>& button) {
        return button->gameObject()->GetComponent<ui::Image>()->sprite().name;
    }

    // Addresses in the order they were opened. Restart does not clear the list, so it covers the
    // whole test and not just the latest run.
    std::vector<std::string> opened;
};

// Open and closed differ in where the panel stands, so its world x is compared with the marker
// objects of the two positions.
float MenuX(UI_Manageer& m) { return m.Menu->transform()->position().x; }

// The panel slides between Menu_Initial_Pos and Menu_Target, and the bars and the career view are
// hidden while it is out. Either way of closing has to bring back the same x as before and
// everything that was hidden.
TEST_F(MenusTest, TheSideMenuOpensFromTheTopBarAndClosesByItsButtonAndTheBackKey) {
    Open(40);
    float closed_x = MenuX(*menu);
    EXPECT_FLOAT_EQ(closed_x, menu->Menu_Initial_Pos->transform()->position().x);
    EXPECT_FALSE(menu->isMenuActive);
    OpenSideMenu();
    EXPECT_FLOAT_EQ(MenuX(*menu), menu->Menu_Target->transform()->position().x);
    EXPECT_FALSE(Shown(menu->NavBar.get()));
    EXPECT_FALSE(Shown(menu->TopBar.get()));
    EXPECT_FALSE(Shown(swiper().gameObject()));

    Tap(*menu->Menu_Back_Button->gameObject());
    Settle();
    EXPECT_FALSE(menu->isMenuActive);
    EXPECT_FLOAT_EQ(MenuX(*menu), closed_x);
    EXPECT_TRUE(Shown(menu->NavBar.get()));
    EXPECT_TRUE(Shown(swiper().gameObject()));

    OpenSideMenu();
    BackKey();
    Settle();
    EXPECT_FALSE(menu->isMenuActive);
    EXPECT_FLOAT_EQ(MenuX(*menu), closed_x);
    EXPECT_TRUE(Shown(menu->TopBar.get()));
    // The back key went to the menu, not to the career view.
    EXPECT_EQ(menu->backStatus, UI_Manageer::BackStatus::Home);
}

// The name is changed after the home screen has been built, so the label must be up to date by the
// time the menu is open. The hyphen and semicolon must come through unchanged.
TEST_F(MenusTest, TheSideMenuShowsTheNameAsTyped) {
    Open(40);
    game().PlayerName = "Ana-Lu;1";
    OpenSideMenu();
    EXPECT_TRUE(Shown(menu->PlayerNameObj.get()));
    EXPECT_EQ(menu->PlayerNameTxt->text(), "Ana-Lu;1");
    // No picture of the player: the helmet.
    EXPECT_TRUE(Shown(menu->playerHemlet.get()));
    EXPECT_FALSE(Shown(menu->playerMask.get()));
}

// One row of the settings table: the button to tap, the storage key it flips and what a player
// should see and hear for it.
struct SwitchCase {
    const char* name;
    // A pointer to a member, since the table is built before any menu exists; it is applied to the
    // live menu as (*menu).*c.button, and so also works on the new menu after a restart.
    engine::Ref<ui::Button> UI_Manageer::*button;
    const char* key;
    // What the key reads as on a fresh data folder. The test starts by checking it, and every
    // later expectation is derived from it.
    bool on_at_first;
    const char* off_sprite;
    const char* source;  // the sound source it mutes, or none
};

class SettingsSwitches : public MenusTest, public ::testing::WithParamInterface<SwitchCase> {};

// Flips a switch, restarts, and flips it back. Sound starts at 1: the tap stores 0, mutes the
// effects and shows Sound_Button_Off, the restart keeps all three, and the second tap stores 1 and
// unmutes. Notifications start at 0, so their first tap stores 1, and after the restart the button
// must not show the off picture.
TEST_P(SettingsSwitches, PersistAcrossARestartAndMuteWhatTheySay) {
    const SwitchCase& c = GetParam();
    Open(40);
    // The services of the run in play: a restart opens new ones.
    auto source = [&]() -> platform::AudioSource* {
        // Rows without a sound source give null here, and each use below is guarded by the same
        // c.source test.
        if (!c.source) return nullptr;
        auto& platform = quabon::GamePlatform::Get();
        return std::string(c.source) == "music" ? &platform.music() : &platform.effects();
    };
    EXPECT_EQ(quabon::LocalStorageManager::GetInt(c.key) != 0, c.on_at_first);
    OpenSideMenu();
    // From the first-run state to the other one.
    Tap(*((*menu).*c.button)->gameObject());
    bool now_on = !c.on_at_first;
    EXPECT_EQ(quabon::LocalStorageManager::GetInt(c.key), now_on ? 1 : 0);
    if (c.source) { EXPECT_EQ(source()->mute(), !now_on); }
    // The picture is compared only when the switch has just gone off, as a row names no sprite for
    // the on state.
    if (!now_on) { EXPECT_EQ(SpriteOf((*menu).*c.button), c.off_sprite); }

    Restart();
    EXPECT_EQ(quabon::LocalStorageManager::GetInt(c.key), now_on ? 1 : 0);
    if (c.source) { EXPECT_EQ(source()->mute(), !now_on); }
    if (!now_on) EXPECT_EQ(SpriteOf((*menu).*c.button), c.off_sprite);
    else EXPECT_NE(SpriteOf((*menu).*c.button), c.off_sprite);

    // And back again.
    OpenSideMenu();
    Tap(*((*menu).*c.button)->gameObject());
    EXPECT_EQ(quabon::LocalStorageManager::GetInt(c.key), c.on_at_first ? 1 : 0);
    if (c.source) { EXPECT_EQ(source()->mute(), !c.on_at_first); }
}

// The last argument turns each row's name into the end of the test's name, so names have to be
// unique and made of letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    EachSwitch, SettingsSwitches,
    ::testing::Values(SwitchCase{"Sound", &UI_Manageer::Sound_Button, "Sound_Enable", true, "Sound_Button_Off", "effects"},
                      SwitchCase{"Music", &UI_Manageer::Music_Button, "Music_Enable", true, "Music_Button_Off", "music"},
                      SwitchCase{"Notifications", &UI_Manageer::Notification_Button, "Notification_Enable", false,
                                 "Notification_Button_Off", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// The order inside Sound() matters both ways. Turning off has to mute without a click, and turning
// on has to unmute before the click plays, which is why the click must be the last event at the
// end.
TEST_F(MenusTest, SoundOffIsSilentAndSoundOnClicksOnceUnmuted) {
    Open(40);
    OpenSideMenu();
    auto& effects = quabon::GamePlatform::Get().effects();
    // Opening the menu may have left sounds in the log; clearing them makes the counts below
    // belong to Sound() alone.
    run->audio().clear_events();
    menu->Sound();
    EXPECT_TRUE(effects.mute());
    EXPECT_EQ(clicks(), 0);
    // A muted effects source is heard at volume 0: the click of another button is silent.
    EXPECT_EQ(run->audio().events().back().kind, platform::AudioEvent::Kind::Volume);
    EXPECT_EQ(run->audio().events().back().volume, 0);
    menu->Sound();
    EXPECT_FALSE(effects.mute());
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(run->audio().events().back().clip, "Click");
}

// Tries the ways out of the prompt in turn: the stay button, the back key, then the leave button.
// Leaving comes last, because the earlier checks need a device on which no quit has been requested
// yet.
TEST_F(MenusTest, TheExitPromptQuitsOnlyOnItsConfirm) {
    Open(40);
    auto& device = quabon::GamePlatform::Get().device();
    menu->ExitScript->ShowExitGame();
    Settle();
    ASSERT_TRUE(Shown(menu->ExitGamePopup.get()));
    Tap(*menu->ExitScript->StayBtn->gameObject());
    Settle();
    EXPECT_FALSE(Shown(menu->ExitGamePopup.get()));
    EXPECT_FALSE(device.quit_requested());
    // The back key closes it as stay does.
    menu->ExitScript->ShowExitGame();
    Settle();
    BackKey();
    Settle();
    EXPECT_FALSE(Shown(menu->ExitGamePopup.get()));
    EXPECT_FALSE(menu->ExitScript->inProgress);
    EXPECT_FALSE(device.quit_requested());
    menu->ExitScript->ShowExitGame();
    Settle();
    Tap(*menu->ExitScript->LeaveBtn->gameObject());
    EXPECT_TRUE(device.quit_requested());
}

// The second press arrives while the first close is still running. The inProgress flag stays set
// until that close has ended and makes the extra press do nothing, so two presses give one click
// and not two.
TEST_F(MenusTest, TwoQuickBackPressesOnThePromptStartOneClose) {
    Open(40);
    BackKey();  // to the Milky Way view
    BackKey();  // the prompt
    Settle();
    ASSERT_TRUE(Shown(menu->ExitGamePopup.get()));
    run->audio().clear_events();
    BackKey();
    BackKey();
    EXPECT_TRUE(menu->ExitScript->inProgress);
    Settle();
    EXPECT_EQ(clicks(), 1);
    EXPECT_FALSE(Shown(menu->ExitGamePopup.get()));
    EXPECT_FALSE(menu->ExitScript->inProgress);
}

// The popup appears in place of the leaderboard and hides the bars and the career view. Only its
// own back button ends it here, and that button has to undo all of it, including CanMove, without
// which the pages would stay stuck.
TEST_F(MenusTest, AnOnlineActionOfflineOpensTheNoInternetPopupAndItsBackGivesTheBarsBack) {
    Open(40);  // the fixture runs with --offline
    Tap(*menu->LeaderBoard->gameObject());
    Settle();
    auto* popup = Find("PopupCanvas/NoInternetPopup");
    ASSERT_TRUE(Shown(popup));
    EXPECT_FALSE(Shown(menu->LeaderboardScript->gameObject()));
    EXPECT_FALSE(Shown(menu->NavBar.get()));
    EXPECT_FALSE(Shown(swiper().gameObject()));
    // A scale of 1 means the popup has finished growing in, not merely that it is active.
    EXPECT_FLOAT_EQ(menu->NoInternetPOPUp->transform()->localScale().x, 1);
    // The back key leaves it open.
    BackKey();
    Settle();
    EXPECT_TRUE(Shown(popup));
    Tap(*Find("PopupCanvas/NoInternetPopup/Panel/Back"));
    Settle();
    EXPECT_FALSE(Shown(popup));
    EXPECT_TRUE(Shown(menu->NavBar.get()));
    EXPECT_TRUE(Shown(menu->TopBar.get()));
    EXPECT_TRUE(Shown(swiper().gameObject()));
    EXPECT_TRUE(swiper().CanMove);
}

// Offline, both buttons do nothing at all, not even click. The log is not cleared between the two
// halves, so the final count of 2 for four taps also shows that the offline pair stayed silent.
TEST_F(MenusTest, TermsAndPrivacyOpenTheirSettingOnlyWithTheInternet) {
    Open(40);
    OpenSideMenu();
    run->audio().clear_events();
    Tap(*menu->TermOfUse->gameObject());
    Tap(*menu->PrivacyPolicy->gameObject());
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(clicks(), 0);
    Online();
    Tap(*menu->TermOfUse->gameObject());
    Tap(*menu->PrivacyPolicy->gameObject());
    // The expected addresses are read from the settings, so changing them there does not break the
    // test. The comparison also fixes the order and that each tap opens one page.
    auto& settings = quabon::GamePlatform::Get().settings();
    EXPECT_EQ(opened, (std::vector<std::string>{settings.string("terms_url"), settings.string("privacy_url")}));
    EXPECT_EQ(clicks(), 2);
}

TEST_F(MenusTest, ANameTypedInTheProfilePopupIsStoredAsTypedAndSurvivesARestart) {
    Open(40);
    // An empty name is the case in which the field falls back on its placeholder.
    game().PlayerName = "";
    OpenSideMenu();
    Tap(*menu->OpenPlayerDetails->gameObject());
    Settle();
    ASSERT_TRUE(Shown(menu->PlayerInfo.get()));
    // No name yet: the field is empty, its placeholder shows the localised default name.
    EXPECT_EQ(menu->input->text(), "");
    Settle(0.1);
    ASSERT_TRUE(menu->input->placeholder);
    EXPECT_TRUE(menu->input->placeholder->enabled());
    // The cast is unchecked, so the placeholder of this field has to be a text component.
    EXPECT_EQ(static_cast<ui::Text*>(menu->input->placeholder.get())->text(), quabon::LocalizedText("player1"));
    // Set-now without editing keeps the name empty.
    Tap(*menu->SetNameNowBtn->gameObject());
    Settle();
    EXPECT_FALSE(Shown(menu->PlayerInfo.get()));
    EXPECT_EQ(game().PlayerName, "");

    // Characters that separate the entries of stored lists are kept as they are.
    const std::string name = "Zoe-Ann;\"x\"|7";
    Tap(*menu->OpenPlayerDetails->gameObject());
    Settle();
    TypeName(name);
    Tap(*menu->SetNameNowBtn->gameObject());
    Settle();
    EXPECT_EQ(game().PlayerName, name);
    EXPECT_EQ(menu->PlayerNameTxt->text(), name);
    // After the restart the name is read both from the game and straight from storage, so an
    // escaped or altered stored form would be noticed.
    Restart();
    EXPECT_EQ(game().PlayerName, name);
    EXPECT_EQ(quabon::LocalStorageManager::GetString("PlayerName"), name);
}

// Two forms of the name are kept apart: nameToFill holds it as typed, while the field shows it
// shaped for display. Confirming must store the typed form, since a stored shaped name would be
// shaped a second time when shown.
TEST_F(MenusTest, AnArabicNameIsStoredBeforeShapingAndTheFieldShowsItShaped) {
    Open(40);
    Tap(*swiper().MenuTopBar->gameObject());
    Settle();
    menu->ShowPlayerDetails();
    Settle();
    const std::string name = "\xd8\xb3\xd9\x84\xd9\x85\xd9\x89";  // a four-letter Arabic name
    TypeName(name);
    EXPECT_EQ(menu->nameToFill, name);
    EXPECT_EQ(menu->input->text(), quabon::DisplayShaping(name, true));
    // Shows that shaping does change this name; if it did not, the equality above would prove
    // nothing.
    EXPECT_NE(menu->input->text(), name);
    menu->SetNameNow();
    Settle();
    EXPECT_EQ(game().PlayerName, name);
}

// The 30 letters must stay more than kPlayerNameLimit. At a limit of exactly 30 this would pass
// without anything being cut, and above 30 it would fail.
TEST_F(MenusTest, TheNameFieldTakesAtMostTheLimit) {
    Open(40);
    menu->ShowPlayerDetails();
    Settle();
    TypeName(std::string(30, 'a'));
    EXPECT_EQ(menu->nameToFill, std::string(UI_Manageer::kPlayerNameLimit, 'a'));
}

// Typing fills only the draft. Closing by this button drops the draft, so the name set before
// stays.
TEST_F(MenusTest, LaterClosesTheProfilePopupAndKeepsTheName) {
    Open(40);
    game().PlayerName = "Kai";
    menu->ShowPlayerDetails();
    Settle();
    TypeName("Other");
    Tap(*menu->LaterSetNameBtn->gameObject());
    Settle();
    EXPECT_FALSE(Shown(menu->PlayerInfo.get()));
    EXPECT_EQ(game().PlayerName, "Kai");
}

// Width leads and the height keeps the proportion: 2000 by 1000 becomes 512 wide and 1000 * 512 /
// 2000 = 256 high. The source holds four bytes a pixel, 8,000,000 in all.
TEST_F(MenusTest, APickedPictureIsStoredAtMost512PixelsWide) {
    Open(40);
    platform::Image big{2000, 1000, std::vector<std::uint8_t>(2000u * 1000u * 4u, 200)};
    auto png = platform::encode_png(big);
    ASSERT_TRUE(png);
    // Written under another name than User.png, so the stored copy read at the end cannot be the
    // picked file itself.
    auto picked = dir / "picked.png";
    ASSERT_TRUE(platform::write_file_atomic(picked, *png));
    auto& device = quabon::GamePlatform::Get().device();
    menu->ShowPlayerDetails();
    Settle();
    // Cancelled: nothing changes.
    device.set_gallery_pick(std::nullopt);
    Tap(*menu->AddImg->gameObject());
    Settle();
    ASSERT_TRUE(device.last_gallery_request());
    EXPECT_EQ(device.last_gallery_request()->title, "Select an image for your account");
    EXPECT_EQ(device.last_gallery_request()->type, "image/png");
    EXPECT_TRUE(Shown(menu->hemletInPopup.get()));
    EXPECT_NE(game().PlayerImage, "SavedLocally");

    // The pick is set before the tap, because the request is answered while the tap and the wait
    // after it run.
    device.set_gallery_pick(picked);
    Tap(*menu->AddImg->gameObject());
    Settle();
    EXPECT_FALSE(Shown(menu->hemletInPopup.get()));
    EXPECT_TRUE(Shown(menu->maskInPopup.get()));
    EXPECT_EQ(game().PlayerImage, "SavedLocally");
    // PlayerImage holds only a marker that a picture was saved; the pixels themselves are in
    // User.png in the data folder.
    auto stored = quabon::GamePlatform::Get().data_folder().read("User.png");
    ASSERT_TRUE(stored);
    auto decoded = platform::decode_image(*stored);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 512);
    EXPECT_EQ(decoded->height, 256);
}

// The Milky Way tutorial is what the career reward popup sends a player back for after level 5.
TEST_F(MenusTest, TheMilkyWayTutorialShowsOnceAfterLevelFive) {
    // The flag is set by hand in place of the reward popup, and the home scene is loaded after it
    // so that the new screen comes up with the flag on. That load builds new objects, so the menu
    // reference has to be fetched again.
    StartAt(6);
    game().returnFromIngameForTutorial = true;
    game().StartRoutine(game().LoadScene("MainScene"));
    ASSERT_TRUE(run->RunUntil([&] { return Find("UI_Manager") && Find("UI_Manager") != nullptr && Shown(Find("TutorialCanvas/MilkyTutorial")); }));
    menu = Find("UI_Manager")->GetComponent<UI_Manageer>();
    Settle(1);
    EXPECT_TRUE(Shown(menu->Milky_Way_Panel.get()));
    EXPECT_TRUE(Shown(menu->MilkyHand->gameObject()));
    EXPECT_FALSE(Shown(swiper().gameObject()));
    EXPECT_TRUE(Shown(menu->NavBar.get()));
    EXPECT_FLOAT_EQ(menu->PopupLayer->color().a, 0.6f);
    // The hand pulses on its height.
    float h1 = menu->MilkyHand->transform()->localScale().y;
    Settle(0.2);
    EXPECT_NE(menu->MilkyHand->transform()->localScale().y, h1);
    // The pages do not move under the tutorial.
    Tap(*swiper().OnlineBtn->gameObject());
    Settle(0.7);
    EXPECT_EQ(swiper().pageCount, 0);

    // The galaxy leads on to the campaign guide, then Mercury ends the tutorial.
    Tap(*menu->MilkyWayCampignButton->gameObject());
    Settle(1);
    EXPECT_FALSE(Shown(menu->MilkyTutorial.get()));
    EXPECT_TRUE(Shown(menu->CampignTutorial.get()));
    EXPECT_TRUE(Shown(menu->CampignHand->gameObject()));
    EXPECT_FALSE(Shown(menu->Milky_Way_Panel.get()));
    // The menu has two members that differ only in case: Mercury is the canvas whose sorting is
    // checked here, and mercury is the object that gets tapped. An order of its own lets the
    // planet draw apart from the page around it.
    EXPECT_TRUE(menu->Mercury->overrideSorting());
    Tap(*menu->mercury);
    Settle(0.7);
    // The tap on Mercury clears the flag, and that is why loading the home scene again at the end
    // shows no tutorial.
    EXPECT_FALSE(game().returnFromIngameForTutorial);
    // The Mercury map opens under the first planet's guide, in place of the campaign guide.
    ASSERT_TRUE(Find("MainCanvas/Pages/Campaign/Planet_Map/Mercury"));
    auto* mercury_guide = Find("TutorialCanvas/MercuryTutorial");
    ASSERT_TRUE(Shown(mercury_guide));
    EXPECT_FLOAT_EQ(mercury_guide->transform()->Find("Aliobi")->localScale().x, 1);
    EXPECT_EQ(mercury_guide->transform()->Find("Aliobi/Msg")->GetChild(0)->gameObject()->GetComponent<ui::Text>()->text(),
              quabon::StringExtensions::Localize("TutorialMercury"));
    EXPECT_FALSE(Shown(menu->CampignTutorial.get()));
    EXPECT_FLOAT_EQ(menu->PopupLayer->color().a, 0.6f);
    EXPECT_FALSE(Shown(menu->mercury->transform()->GetChild(0)->gameObject())) << "the icon gives way to its map";
    // The guide's card draws over the map's level buttons, which draw on a sorting order of their own.
    auto map = Find("MainCanvas/Pages/Campaign/Planet_Map/Mercury")->GetComponentInChildren<quabon::CampignNavigation>();
    ASSERT_TRUE(map && map->ButtonsCanvas);
    // The guide's sorting order counts only while it overrides its parent's, so the override is
    // required before the two orders are compared.
    auto guide_canvas = mercury_guide->GetComponent<ui::Canvas>();
    ASSERT_TRUE(guide_canvas && guide_canvas->overrideSorting());
    EXPECT_GT(guide_canvas->sortingOrder(), map->ButtonsCanvas->sortingOrder());
    // Closing the map without playing ends the guide and gives the icon back.
    BackKey();
    Settle(0.5);
    EXPECT_FALSE(Find("MainCanvas/Pages/Campaign/Planet_Map/Mercury"));
    EXPECT_FALSE(Shown(mercury_guide));
    EXPECT_FALSE(Shown(Find("TutorialCanvas/PopupLayer")));
    EXPECT_TRUE(Shown(menu->mercury->transform()->GetChild(0)->gameObject()));

    // Home again later: no tutorial.
    game().StartRoutine(game().LoadScene("MainScene"));
    ASSERT_TRUE(run->RunUntil([&] { return Find("UI_Manager") != nullptr && !Shown(Find("TutorialCanvas/CampignTutorial")); }));
    Settle(1);
    EXPECT_FALSE(Shown(Find("TutorialCanvas/MilkyTutorial")));
    EXPECT_FALSE(Shown(Find("TutorialCanvas/PopupLayer")));
}

TEST_F(MenusTest, TheDailyTutorialLaunchesDailyLevelOneOnce) {
    // As with the Milky Way tutorial, the flag goes up before the home scene is loaded. The level
    // ID of 5 is set here so that the end of the test can show that the launch left it alone.
    StartAt(11);
    game().returnFromIngameForDailyTutorial = true;
    game().DailyChallengeLevelID = 5;
    game().StartRoutine(game().LoadScene("MainScene"));
    ASSERT_TRUE(run->RunUntil([&] { return Shown(Find("TutorialCanvas/FirstDailyTutorial")); }));
    menu = Find("UI_Manager")->GetComponent<UI_Manageer>();
    Settle(1);
    EXPECT_FLOAT_EQ(menu->AlioDaily->transform()->localScale().x, 1);
    // Its arrows stand over the Daily tab, just above the bar, and nowhere else.
    auto* arrows = menu->FirstDailyTutorial->GetComponent<quabon::FirstDailyChallengeArrows>().get();
    ASSERT_TRUE(arrows);
    // Corners run clockwise from the bottom left: 0 is bottom left, 1 top left, 2 top right. So x
    // of 0 and 2 are the sides and y of 1 is the top edge.
    const auto tab = swiper().DailyBtn->transform()->GetWorldCorners();
    const auto bar = menu->NavBar->transform()->GetWorldCorners();
    for (auto* arrow : {arrows->Arrow1.get(), arrows->Arrow2.get(), arrows->Arrow3.get()}) {
        const auto c = arrow->transform()->GetWorldCorners();
        // The arrow's middle must fall within the tab, and its lower edge less than half a bar's
        // height above the bar. With a bar from y 0 to 100, that edge may lie from 100 up to just
        // under 150.
        const float mid = (c[0].x + c[2].x) / 2;
        EXPECT_GT(mid, tab[0].x);
        EXPECT_LT(mid, tab[2].x);
        EXPECT_GE(c[0].y, bar[1].y) << "above the bar";
        EXPECT_LT(c[0].y - bar[1].y, (bar[1].y - bar[0].y) / 2) << "close over the tab";
    }
    // Only the daily button still answers.
    Tap(*swiper().OnlineBtn->gameObject());
    Settle(0.2);
    EXPECT_EQ(swiper().pageCount, 0);
    // The index is static and could still hold a value from earlier, so it is zeroed to show that
    // the tap sets it.
    quabon::Reward_Popups_Manager::Popup_Index = 0;
    Tap(*swiper().DailyBtn->gameObject());
    EXPECT_EQ(quabon::Reward_Popups_Manager::Popup_Index, 6);
    EXPECT_FALSE(game().returnFromIngameForDailyTutorial);
    ASSERT_TRUE(run->RunUntil([&] { return game().IsGameSceneLoaded; }));
    EXPECT_EQ(game().Mode(), quabon::GameMode::DailyChallenge);
    EXPECT_EQ(game().DailyChallengeLevelID, 5);
}

// Finds a language by the name of its button's object. It returns null when no button has that
// name, and the result is dereferenced at once, so the name must match one in the chooser.
engine::GameObject* LanguageButton(engine::GameObject& chooser, const std::string& language) {
    for (auto& button : chooser.GetComponent<quabon::TranslationScript>()->Languages)
        if (button->gameObject()->name() == language) return button->gameObject();
    return nullptr;
}

// Into career level 40 from the home screen, with its first grid word found on the wheel and the
// look-up popup opened on it by its button.
TEST_F(MenusTest, TheSideMenusTranslationChooserPicksTheLanguageTheLookUpTranslatesInto) {
    Open(40);
    OpenSideMenu();
    Tap(*menu->Menu_Translator_Button->gameObject());
    Settle();
    engine::GameObject* chooser = menu->Translator.get();
    ASSERT_TRUE(Shown(chooser));
    ASSERT_TRUE(chooser->GetComponent<quabon::TranslationScript>()) << "the real chooser";
    EXPECT_FLOAT_EQ(chooser->transform()->localScale().x, 1);
    // The button is found by its English name, but what is kept is the language code. It is held
    // by the game and in storage, which is how a choice made on the home screen reaches the
    // look-up inside a level.
    Tap(*LanguageButton(*chooser, "Persian"));
    EXPECT_EQ(game().TranslatorLanguage, "fa");
    EXPECT_EQ(quabon::LocalStorageManager::GetString("TranslatorLanguage"), "fa");
    // The back key closes the chooser alone; the menu stays open.
    BackKey();
    Settle();
    EXPECT_FALSE(Shown(chooser));
    EXPECT_TRUE(menu->isMenuActive);

    // In a level, the look-up translates into Persian without asking for a language.
    Online();
    game().LoadLevel(40, quabon::GameMode::Career, nullptr);
    ASSERT_TRUE(run->RunUntil([&] { return game().IsGameSceneLoaded; }));
    // The scene being loaded is not enough; the extra seconds give the board time to come up
    // before letters are spelled on the wheel.
    Settle(3);
    auto board = engine::GameObject::FindWithTag("Container")->GetComponent<quabon::GridUIScript>();
    // The word is taken from the board itself, so the test does not depend on what level 40
    // contains, and it can be compared with what reaches the translator.
    const std::string word = board->gridWords.front().word;
    boardtest::SpellOnWheel(*run->runner, word);
    Settle(2);
    Tap(*board->TranslatorButton->gameObject());
    Settle();
    auto& popup = *board->translatorPopUI;
    ASSERT_TRUE(Shown(popup.gameObject()));
    Tap(*popup.TranslationBtn->gameObject());
    Settle();
    EXPECT_FALSE(Shown(popup.SelectLangauageMsg->gameObject())) << "a language is chosen: no prompt";
    EXPECT_EQ(popup.TranslatorScript->currentWord, word) << "the word went to the translator";
}

// No language is chosen here, unlike in the test above, so the look-up asks for one and its
// chooser opens on top of the popup. Each back press may close just the topmost layer, and neither
// may leave the level.
TEST_F(MenusTest, TheInGameBackKeyClosesTheLookUpsChooserAloneThenThePopup) {
    Open(40);
    Online();
    game().LoadLevel(40, quabon::GameMode::Career, nullptr);
    ASSERT_TRUE(run->RunUntil([&] { return game().IsGameSceneLoaded; }));
    Settle(3);
    auto board = engine::GameObject::FindWithTag("Container")->GetComponent<quabon::GridUIScript>();
    boardtest::SpellOnWheel(*run->runner, board->gridWords.front().word);
    Settle(2);
    Tap(*board->TranslatorButton->gameObject());
    Settle();
    auto& popup = *board->translatorPopUI;
    Tap(*popup.TranslationBtn->gameObject());
    Settle();
    ASSERT_TRUE(Shown(popup.ChooseLanguageBtn->gameObject())) << "no language yet: the prompt";
    Tap(*popup.ChooseLanguageBtn->gameObject());
    Settle();
    ASSERT_TRUE(Shown(popup.LanguagesPanel.get()));
    BackKey();
    Settle();
    EXPECT_FALSE(Shown(popup.LanguagesPanel.get()));
    EXPECT_TRUE(Shown(popup.gameObject())) << "the look-up popup stays";
    EXPECT_TRUE(engine::SceneManager::GetActiveScene().name() == "InGame");
    BackKey();
    Settle();
    EXPECT_FALSE(Shown(popup.gameObject())) << "the next press closes the popup";
}

// One locked page: a career level just too low for it, the page's index and the overlay that
// explains the lock.
struct LockCase {
    const char* name;
    int level;
    // The index used by swiper().pageCount: 1 is online, 2 is daily, and 0 is the career page that
    // the back key returns to.
    int page;
    engine::Ref<engine::GameObject> UI_Manageer::*overlay;
    const char* message;
};

class LockedPages : public MenusTest, public ::testing::WithParamInterface<LockCase> {};

// The same body serves both pages. Asking for a locked page must bring up its overlay and nothing
// that belongs to the page, and the back key must undo it completely.
TEST_P(LockedPages, SayWhyAndOpenNothing) {
    const LockCase& c = GetParam();
    Open(c.level);
    game().OnlineTutorial = false;
    swiper().GoToSuitableMode(c.page, false, false);
    Settle(1);
    engine::GameObject* overlay = ((*menu).*c.overlay).get();
    ASSERT_TRUE(Shown(overlay));
    // The text is reached partly by position: the first child of the overlay, then Message, then
    // that one's first child. Reordering those children breaks the test, not the game.
    auto* message = overlay->transform()->GetChild(0)->Find("Message")->GetChild(0)->gameObject()->GetComponent<ui::Text>().get();
    EXPECT_EQ(message->text(), c.message);
    EXPECT_FLOAT_EQ(overlay->transform()->GetChild(0)->localScale().x, 1);
    // Nothing of the page opened: no tutorial, no name prompt, no daily reward; the bars are gone.
    EXPECT_FALSE(Shown(menu->OnlineTutorial.get()));
    EXPECT_FALSE(Shown(menu->OnlineMain->SetNameObj.get()));
    EXPECT_FALSE(Shown(menu->NavBar.get()));
    EXPECT_FALSE(Shown(swiper().gameObject()));
    // The back key leads back to the career page and gives the bars back.
    BackKey();
    Settle(1);
    EXPECT_FALSE(Shown(overlay));
    EXPECT_EQ(swiper().pageCount, 0);
    EXPECT_TRUE(Shown(menu->NavBar.get()));
    EXPECT_TRUE(Shown(swiper().gameObject()));
}

// Each level is one below the unlocking level in its message, 7 against 8 and 10 against 11, so an
// unlock that came one level early would fail. The messages are compared in English.
INSTANTIATE_TEST_SUITE_P(
    EachPage, LockedPages,
    ::testing::Values(LockCase{"Online", 7, 1, &UI_Manageer::OnlineNotAvailable, "Reach level 8 to unlock online matches"},
                      LockCase{"Daily", 10, 2, &UI_Manageer::DailyNotAvailable, "Reach level 11 to unlock the daily challenge"}),
    [](const auto& info) { return std::string(info.param.name); });

// The prompt comes at the minimum level and then every frequency levels: with 3 and 2, level 5 is
// due as 5 - 3 = 2, while level 6 is not. A frequency of 0 means once, at the minimum only. The
// table covers a player who has not yet answered the prompt.
TEST(RatePrompt, ComesOnTheLevelsOfItsSettings) {
    struct Case {
        int level, min, frequency;
        bool comes;
    };
    for (const Case& c : std::vector<Case>{{2, 3, 2, false},
                                           {3, 3, 2, true},
                                           {4, 3, 2, false},
                                           {5, 3, 2, true},
                                           {6, 3, 2, false},
                                           {7, 3, 2, true},
                                           {4, 4, 0, true},
                                           {5, 4, 0, false},
                                           {3, 4, 0, false},
                                           {9, 3, 3, true},
                                           {8, 3, 3, false}}) {
        SCOPED_TRACE(std::to_string(c.level) + " " + std::to_string(c.min) + " " + std::to_string(c.frequency));
        EXPECT_EQ(quabon::RatePromptComesAt(c.level, c.min, c.frequency), c.comes);
    }
}

// Levels 5 and 7 with a minimum of 3 and a frequency of 2 are due by the table above, so a false
// for them can only come from the answer. The offline tap goes first because answering is lasting.
TEST_F(MenusTest, TheRatePopupOpensTheStoreListingAndThenPromptsNoMore) {
    Open(40);
    OpenSideMenu();
    Tap(*menu->RateUsButtonMenu->gameObject());
    Settle();
    ASSERT_TRUE(Shown(menu->RateUSPOPUp.get()));
    EXPECT_FLOAT_EQ(menu->RateUsLayer->color().a, 1);
    auto* rate = menu->RateScript.get();
    ASSERT_NE(rate, nullptr);
    // Offline: nothing, and later level-ups still prompt.
    Tap(*rate->RateUs->gameObject());
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(quabon::RatePromptComesAt(5, 3, 2));
    Online();
    Tap(*rate->RateUs->gameObject());
    EXPECT_EQ(opened, (std::vector<std::string>{quabon::GamePlatform::Get().settings().string("store_listing_url")}));
    EXPECT_FALSE(quabon::RatePromptComesAt(5, 3, 2));
    // Answered: it stays so after a restart.
    Restart();
    EXPECT_FALSE(quabon::RatePromptComesAt(7, 3, 2));
}

// A popup opened from the side menu takes the back key first and closes as its own button does;
// the next press closes the menu, and the one after it goes to the home screen behind.
TEST_F(MenusTest, TheBackKeyClosesAPopupOverTheSideMenuBeforeTheMenu) {
    // Pointers to members let one loop open and check each popup. The loop calls Open in every
    // pass, so no popup or menu state is carried from one case to the next.
    struct Case {
        const char* name;
        engine::Ref<ui::Button> UI_Manageer::*opener;
        engine::Ref<engine::GameObject> UI_Manageer::*popup;
    };
    for (Case c : {Case{"language", &UI_Manageer::AppLanguage, &UI_Manageer::AppLangPopup},
                   Case{"profile", &UI_Manageer::OpenPlayerDetails, &UI_Manageer::PlayerInfo},
                   Case{"account deletion", &UI_Manageer::DeleteAccountAndroid, &UI_Manageer::DeleteAcountPopup}}) {
        SCOPED_TRACE(c.name);
        Open(40);
        OpenSideMenu();
        auto* opener = ((*menu).*c.opener)->gameObject();
        ASSERT_TRUE(Shown(opener));
        Tap(*opener);
        Settle();
        engine::GameObject* popup = ((*menu).*c.popup).get();
        ASSERT_TRUE(Shown(popup));
        // From the bare home screen the back key moves to the Milky Way view. The position is
        // noted so that the second press can be shown to close the menu without also moving the
        // view behind it.
        const float view = swiper().transform()->position().x;
        BackKey();
        Settle();
        EXPECT_FALSE(Shown(popup));
        EXPECT_TRUE(menu->isMenuActive) << "the menu stays under the popup it opened";
        BackKey();
        Settle();
        EXPECT_FALSE(menu->isMenuActive);
        EXPECT_FALSE(Shown(menu->ExitGamePopup.get()));
        EXPECT_FLOAT_EQ(swiper().transform()->position().x, view);
        EXPECT_EQ(menu->backStatus, UI_Manageer::BackStatus::Home);
    }
}

// The same order for the rate popup, opened here by calling its handler directly: the first press
// takes the popup, the second the menu.
TEST_F(MenusTest, TheBackKeyClosesTheRatePopupBeforeTheMenu) {
    Open(40);
    OpenSideMenu();
    menu->RateUsOnClick();
    Settle();
    BackKey();
    Settle();
    EXPECT_FALSE(Shown(menu->RateUSPOPUp.get()));
    EXPECT_TRUE(menu->isMenuActive);
    BackKey();
    Settle();
    EXPECT_FALSE(menu->isMenuActive);
}

}  // namespace

