/*
 * Plays custom-built levels through the running game, from typing letters on the builder's
 * keyboard to the win, lose or refusal popup. The tests act by simulated taps, drags and a clock
 * they advance themselves, then look at the scene's objects and at the drawn frame.
 * StartWithGenerator comes first and points the game at a level generator; OpenBuilder, Type and
 * PressPlay follow in that order. PlayAnsweredGrid chains them against a ServerProcess and waits
 * for the level, which Spell can then solve word by word. The refusal tests use a wrong token, a
 * FakeGenerator or an address where nothing listens instead.
 */
#include <gtest/gtest.h>

#include "../app/log_capture.h"

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <thread>

#include <httplib.h>

#include "../app/home_fixture.h"
#include "../app/screen_shot.h"
#include "../platform/http_test_server.h"
#include "../ui/drawn_frame.h"
#include "app/audio_manager_script.h"
#include "app/exit_game.h"
#include "crossword/grid_ui_script.h"
#include "crossword/letter.h"
#include "daily/custom_grid_ui.h"
#include "daily/custom_mode_popup.h"
#include "daily/custom_mode_timer.h"
#include "engine/log.h"
#include "rewards/ad_manager.h"
#include "services/house_ad_platform.h"
#include "server_process.h"

namespace {

using quabon::CustomGridUI;
template <typename T>
using Ref = engine::Ref<T>;


// A level generator of our own making on a free loopback port, answering every request alike.
class FakeGenerator : public HttpTestServer {
public:
    FakeGenerator(int status, std::string body) {
        // Status and body are captured by value, because the handler runs long after the
        // constructor's parameters are gone.
        server.Get("/api/levels", [status, body](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            res.set_header("Connection", "close");  // so stopping the server waits for no idle client
            res.set_content(body, "application/json");
        });
    }
    // Gives the bare base address, without a path, since the game adds the request's path itself.
    std::string url() const { return HttpTestServer::url(""); }
};

class CustomModeTest : public HomeTest {
protected:
    // The home screen of a player at level 40, online, with the level generator at `host`.
    void StartWithGenerator(const std::string& host, const std::string& token = ServerProcess::kTestToken) {
        StartAt(40);
        platform::NetworkStatus::shared().set_offline(false);
        // Neither the online tutorial nor the name prompt covers the online page.
        game().OnlineTutorial = true;
        game().PlayerName = "Ann";
        // The address and token go into the settings of the session that StartAt has set up, so
        // this has to be done before Play is pressed.
        auto& settings = run->session->platform().settings();
        settings.set("level_generator_host", host);
        settings.set("level_generator_token", token);
    }

    // Returns an empty reference when the panel is not in the current scene, so callers can test
    // it before use.
    Ref<CustomGridUI> Builder() {
        auto panel = engine::GameObject::Find("CustomBuiltCanvas/CustomBuiltUI");
        return panel ? panel->GetComponent<CustomGridUI>() : Ref<CustomGridUI>();
    }
    engine::GameObject* Key(const std::string& name) { return Find("CustomBuiltCanvas/CustomBuiltUI/Keyboard/" + name); }

    // As a player: to the online page with a swipe, then its custom-built button.
    void OpenBuilder() {
        // A leftward drag moves from the home page to the online page, and the wait lets the slide
        // finish before the page number is read and the button tapped.
        Drag({1400, 1700}, {-300, 0});
        run->runner->RunSeconds(0.7);
        // A failed ASSERT in a helper returns from the helper only, and the calling test goes on.
        ASSERT_EQ(swiper().pageCount, 1);
        auto* button = Find("MainCanvas/Pages/Online/CompetitiveMainPanel/CustomBuilt");
        ASSERT_TRUE(Shown(button));
        Tap(*button);
        ASSERT_TRUE(Builder() && Builder()->gameObject()->activeInHierarchy());
        EXPECT_FALSE(Shown(menu->NavBar.get()));
    }
    // Keys are found by their one-letter names, and those are capitals, so `letters` has to be in
    // capitals too.
    void Type(const std::string& letters) {
        for (char c : letters) {
            ASSERT_TRUE(Key(std::string(1, c))) << c;
            Tap(*Key(std::string(1, c)));
        }
    }
    void PressPlay() { Tap(*Builder()->PlayBtn->gameObject()); }

    // Polled while the scene changes, so each stage is checked before the next is touched: the
    // grid object, its board component, the board's visible buttons, and last the timer.
    bool InCustomLevel() {
        auto grid = engine::GameObject::Find("Grid");
        if (!grid) return false;
        auto board = grid->GetComponent<quabon::GridUIScript>();
        return board && !board->Visible_Buttons.empty() && quabon::CustomModeTimer::Instance;
    }
    // Follows both pointers unchecked, so it may be called only once InCustomLevel() has held.
    quabon::GridUIScript& Board() { return *engine::GameObject::Find("Grid")->GetComponent<quabon::GridUIScript>(); }
    // Gives null while the scene has no result popup; several tests rely on that to ask whether
    // one is there.
    quabon::CustomModePopup* Popup() {
        auto holder = engine::GameObject::Find("CustomModePopup");
        return holder ? holder->GetComponent<quabon::CustomModePopup>().get() : nullptr;
    }

    // A finger across the wheel letters of `word`.
    void Spell(const std::string& word) {
        std::vector<engine::Ref<engine::GameObject>> letters;
        for (auto& go : engine::GameObject::FindGameObjectsWithTag("Letter")) letters.push_back(go);
        // Marks the tiles already taken, so a letter that occurs twice in a word needs two
        // separate tiles, as it would for a player.
        std::vector<bool> used(letters.size(), false);
        std::vector<engine::Vector2> path;
        for (char c : word) {
            // The tiles show capitals while the board's words may be in small letters, so both are
            // compared as capitals.
            const std::string want(1, static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
            for (std::size_t i = 0; i < letters.size(); ++i) {
                auto letter = letters[i]->GetComponent<quabon::Letter>();
                if (used[i] || !letter || letter->letterText()->text() != want) continue;
                used[i] = true;
                // Pointer input is given in screen coordinates, while the tile's position is in
                // canvas ones.
                path.push_back(ui::Screen::CanvasToScreen(engine::Vector2(letter->button()->position())));
                break;
            }
        }
        // A letter without a free tile adds no point, so the lengths differ. Stopping here also
        // keeps path[0] from being read on an empty path.
        ASSERT_EQ(path.size(), word.size()) << word;
        ui::Input::QueuePointer(1, ui::PointerPhase::Down, path[0]);
        // One frame is stepped after each queued event, so the wheel sees press, moves and release
        // one after another, and the finger on every tile on its way.
        run->runner->Step();
        for (std::size_t i = 1; i < path.size(); ++i) {
            ui::Input::QueuePointer(1, ui::PointerPhase::Move, path[i]);
            run->runner->Step();
        }
        ui::Input::QueuePointer(1, ui::PointerPhase::Up, path.back());
        run->runner->Step();
        // Leaves the board time to deal with the word before the next one is spelled.
        run->runner->RunSeconds(1.2);
    }

    void Shoot(const std::string& name) { ShootScreen(*ui, *run->runner, name); }

    void PlayAnsweredGrid(ServerProcess& server, const std::string& letters) {
        // The caller owns the server, so it stays up for the whole test and its log can be read
        // afterwards.
        StartWithGenerator(server.url());
        OpenBuilder();
        Type(letters);
        // Play lights up only for a full wheel. The builder opens on the 5-letter one, so
        // `letters` must be exactly five.
        EXPECT_EQ(Builder()->PlayImg->sprite().name, "PlayOn");
        Shoot("custom_builder_full_wheel");
        PressPlay();
        // The answer and the change of scene take an unknown time, so the condition is polled; the
        // server's log is printed if the level never comes.
        ASSERT_TRUE(run->RunUntil([this] { return InCustomLevel(); }, 6000)) << server.Log();
        run->runner->RunSeconds(0.5);
    }
};

TEST_F(CustomModeTest, TypedLettersBuildALevelThatIsPlayedThroughTheWheelToTheWinPopup) {
    ServerProcess server;
    LogCapture log;
    PlayAnsweredGrid(server, "STALE");
    // The request as the builder sends it, the letters in the order typed.
    const std::string served = server.Log();
    // The letters go out in small letters but in the order typed, not sorted: STALE becomes
    // "stale".
    EXPECT_NE(served.find("/api/levels?gameMode=self-challenge&characters=stale&wordCount="), std::string::npos) << served;
    EXPECT_EQ(game().Mode(), quabon::GameMode::CustomBuilt);
    auto& timer = *quabon::CustomModeTimer::Instance;
    EXPECT_TRUE(timer.gameObject()->activeInHierarchy());
    EXPECT_EQ(timer.minutes, 3) << "five letters play for three minutes";
    // At least half a second of the 180 has passed since the level appeared, so 179 whole seconds
    // are left, shown as 02:59.
    EXPECT_EQ(timer.timeText->text(), "02:59");
    EXPECT_FALSE(Shown(Find("XPTop")));
    EXPECT_FALSE(Shown(Board().CoinPanel.get()));
    std::string wheel;
    for (auto& go : engine::GameObject::FindGameObjectsWithTag("Letter"))
        wheel += go->GetComponent<quabon::Letter>()->letterText()->text();
    // Sorted, so the check holds however the letters are laid out around the wheel.
    std::sort(wheel.begin(), wheel.end());
    EXPECT_EQ(wheel, "AELST");
    Shoot("custom_level_in_play");

    // Copied, because a word leaves the board's own list once it is found, and the loop would
    // otherwise walk a list that shrinks under it.
    auto words = Board().wordsInTheGrid;
    ASSERT_GE(words.size(), 4u);
    for (const auto& w : words) Spell(w.word);
    run->runner->RunSeconds(1);
    ASSERT_TRUE(Popup());
    EXPECT_TRUE(Shown(Popup()->WinPopup.get()));
    EXPECT_FALSE(Shown(Popup()->LosePopup.get()));
    EXPECT_EQ(Popup()->rewardAmountText->text(), "5");
    EXPECT_EQ(Popup()->WinUpMsg->text(), "You solved your own challenge!");
    EXPECT_TRUE(timer.GameIsFinish);
    // Kept to compare with later. The 200 seconds added next are more than the level's whole 180,
    // so a clock still running would reach zero and open the lose popup.
    const std::string shown = timer.timeText->text();
    // The solved level's clock is stopped: later time changes nothing and no lose popup follows.
    run->runner->clock().Advance(200);
    run->runner->RunSeconds(0.5);
    EXPECT_EQ(timer.timeText->text(), shown);
    EXPECT_FALSE(Shown(Popup()->LosePopup.get()));
    Shoot("custom_result_win");
    {
        drawn::Camera camera(*ui);
        drawn::Frame frame = camera.Take();
        EXPECT_TRUE(frame.PanelHolds(*Popup()->WinPopup));
        EXPECT_TRUE(frame.NothingOver(*Popup()->gameObject(), *Popup()->WinPopup));
    }
    // The token is sent with the request, but must show up neither in the game's log nor in the
    // server's.
    EXPECT_EQ(log.Text().find(ServerProcess::kTestToken), std::string::npos) << "the bearer token reached the log";
    EXPECT_EQ(server.Log().find(ServerProcess::kTestToken), std::string::npos) << "the server logged the token";

    Tap(*Popup()->BackWin->gameObject());
    ASSERT_TRUE(run->RunUntil([this] { return run->scenes.back() == "MainScene"; }));
    // The flag tells the main scene to come back to the online page, where the player started.
    EXPECT_TRUE(game().returnFromIngameToOnline);
}

TEST_F(CustomModeTest, EachWatchedCoinAdOfTheWinPopupPaysItsStepOfFiveUpToForty) {
    // Has to be set before PlayAnsweredGrid, which starts the game; the ad network is chosen at
    // the start.
    before_start = [] { quabon::ADManager::Network = services::HouseAdNetwork{0.1, 0, 5, 9, false}; };
    ServerProcess server;
    PlayAnsweredGrid(server, "STALE");
    // Network is static and would carry over into the tests that follow. The running game already
    // has its ads, as HouseAds() shows below.
    quabon::ADManager::Network.reset();
    const auto words = Board().wordsInTheGrid;  // found words leave the board's list
    for (const auto& w : words) Spell(w.word);
    run->runner->RunSeconds(1);
    ASSERT_TRUE(Popup() && Shown(Popup()->WinPopup.get()));
    auto* ads = quabon::ADManager::HouseAds();
    ASSERT_TRUE(ads);
    auto& popup = *Popup();
    for (int ad = 1; ad <= 9; ++ad) {
        // The pay goes up by five with each ad and stops at 40: ad 1 pays 5, ad 7 pays 35, ad 8
        // pays 40, and ad 9 pays 40 again instead of 45.
        const int pays = std::min(5 * ad, 40);
        SCOPED_TRACE("ad " + std::to_string(ad));
        EXPECT_EQ(popup.rewardAmountText->text(), std::to_string(pays));
        // Read anew for each ad, so every payment is checked by itself and not just the sum.
        const int coins = game().coinsCount;
        Tap(*popup.ShowAd->gameObject());
        ASSERT_TRUE(ads->RewardedOnScreen()) << "Claim shows a rewarded ad";
        EXPECT_EQ(quabon::ADManager::Type, quabon::ADType::Coin);
        // Long enough for closing the ad to count as having watched it; the early-close test below
        // waits one second and is paid nothing.
        run->runner->RunSeconds(5.3);
        if (ad == 1) Shoot("custom_coin_ad");
        auto* close = Find("HouseAds/RewardedAd/RewardedAdClose");
        ASSERT_TRUE(close);
        Tap(*close);
        run->runner->RunSeconds(0.8);
        if (ad == 1) {
            // Mid-flight: the coin bar stands where the timer was, over the popup.
            EXPECT_TRUE(Shown(popup.CoinBarCanvas->gameObject()));
            EXPECT_FALSE(Shown(popup.TimerObj.get()));
            Shoot("custom_coin_flight");
        }
        // Lets the coins land and the badge step to its next amount before the balance and the
        // popup are checked.
        run->runner->RunSeconds(4);
        EXPECT_EQ(game().coinsCount, coins + pays);
        // adCount is the number of the ad on offer, not of those watched: it starts at 1 and is 2
        // after the first payment.
        EXPECT_EQ(popup.adCount, ad + 1);
        EXPECT_FALSE(popup.Paying());
        EXPECT_FALSE(Shown(popup.CoinBarCanvas->gameObject())) << "the bar goes when the badge has stepped";
        EXPECT_TRUE(Shown(popup.TimerObj.get()));
        EXPECT_FALSE(Shown(popup.ADPopup.get()));
        EXPECT_TRUE(Shown(popup.WinPopup.get()));
    }
    EXPECT_EQ(popup.rewardAmountText->text(), "40");
    Shoot("custom_after_coin_ads");
    // The coins are the player's: the next save carries them.
    game().SaveDataLocally();
    // Opens the saved file directly instead of asking the game. The default of -1 cannot pass for
    // a balance if the key is missing.
    auto store = platform::KeyValueStore::open(dir / "prefs.db");
    ASSERT_TRUE(store);
    EXPECT_EQ((*store)->get_int("coinsCount", -1), game().coinsCount);
}

TEST_F(CustomModeTest, ACoinAdClosedEarlyPaysNothingAndTheOfferStays) {
    before_start = [] { quabon::ADManager::Network = services::HouseAdNetwork{0.1, 0, 5, 9, false}; };
    ServerProcess server;
    PlayAnsweredGrid(server, "TESLA");
    quabon::ADManager::Network.reset();
    const auto words = Board().wordsInTheGrid;  // found words leave the board's list
    for (const auto& w : words) Spell(w.word);
    run->runner->RunSeconds(1);
    ASSERT_TRUE(Popup() && Shown(Popup()->WinPopup.get()));
    // Taken after the level is won, so only the ad could change it.
    const int coins = game().coinsCount;
    Tap(*Popup()->ShowAd->gameObject());
    ASSERT_TRUE(quabon::ADManager::HouseAds()->RewardedOnScreen());
    // Well short of the 5.3 seconds that count as watched in the test above.
    run->runner->RunSeconds(1);
    Tap(*Find("HouseAds/RewardedAd/RewardedAdClose"));
    run->runner->RunSeconds(2);
    EXPECT_EQ(game().coinsCount, coins);
    // The offer does not move on: it is still the first ad and still worth five coins.
    EXPECT_EQ(Popup()->adCount, 1);
    EXPECT_EQ(Popup()->rewardAmountText->text(), "5");
    EXPECT_TRUE(Shown(Popup()->WinPopup.get()));
    // The popup's scale is animated, so nearly full size is enough.
    EXPECT_GT(Popup()->transform()->localScale().x, 0.99f) << "the result popup comes back";
}

TEST_F(CustomModeTest, TheClockRunningOutOpensTheLosePopupOnce) {
    ServerProcess server;
    PlayAnsweredGrid(server, "TESLA");
    auto& timer = *quabon::CustomModeTimer::Instance;
    int finishes = 0;  // each opening of a result popup announces the finished challenge
    // The handler refers to a local variable, so it is removed under the same owner and name once
    // the count has been checked.
    quabon::CustomModePopup::OnCustomChallengeIsFinished.Add(this, "finishes", [&] { ++finishes; });
    run->audio().clear_events();
    // Of the 180 seconds at most 14.5 are left after this, since some time has already run. That
    // is late enough for the alarm but too early for the closing effect. Time is only noticed when
    // a frame runs, hence the Step after each Advance.
    run->runner->clock().Advance(180 - 14.5);  // the wall clock moves with the frames' clock
    run->runner->Step();
    EXPECT_TRUE(timer.AlarmStarted);
    EXPECT_FALSE(timer.FinishTimerEffect);
    // Ten seconds more leave at most 4.5, which is inside the closing effect's range but not yet
    // the end.
    run->runner->clock().Advance(10);
    run->runner->Step();
    EXPECT_TRUE(timer.FinishTimerEffect);
    EXPECT_TRUE(Shown(timer.Effect->gameObject()));
    // The popup may not exist yet; a null object is then taken as not shown.
    EXPECT_FALSE(Shown(Popup() ? Popup()->LosePopup.get() : nullptr));
    // Five seconds from at most 4.5 overshoot the end by half a second or more, so the remaining
    // time must be held at 0 and not go negative.
    run->runner->clock().Advance(5);
    run->runner->Step();
    EXPECT_EQ(timer.timeText->text(), "00:00");
    EXPECT_EQ(timer.remainingTime, 0);
    ASSERT_TRUE(Popup());
    EXPECT_TRUE(Shown(Popup()->LosePopup.get()));
    EXPECT_FALSE(Shown(Popup()->WinPopup.get()));
    run->runner->RunSeconds(0.5);
    EXPECT_FALSE(Shown(timer.Effect->gameObject()));
    EXPECT_EQ(Popup()->DefeatTimeIsUp->text(), "Time's up!");
    // Once: the frames and the clock going on after the time-up open nothing more.
    run->runner->clock().Advance(60);
    run->runner->RunSeconds(1);
    EXPECT_EQ(finishes, 1);
    quabon::CustomModePopup::OnCustomChallengeIsFinished.Remove(this, "finishes");
    Shoot("custom_result_lose");
    drawn::Camera camera(*ui);
    drawn::Frame frame = camera.Take();
    EXPECT_TRUE(frame.PanelHolds(*Popup()->LosePopup));
    EXPECT_TRUE(frame.NothingOver(*Popup()->gameObject(), *Popup()->LosePopup));
}

// Lists the clips in the order they were played and skips audio events that name none.
std::vector<std::string> Clips(GameRun& run) {
    std::vector<std::string> clips;
    for (const auto& e : run.audio().events())
        if (!e.clip.empty()) clips.push_back(e.clip);
    return clips;
}
// Looks at everything since the last clear_events(), so a test clears the events just before the
// action it wants to hear.
bool Played(GameRun& run, const std::string& clip) {
    auto clips = Clips(run);
    return std::find(clips.begin(), clips.end(), clip) != clips.end();
}

TEST_F(CustomModeTest, TheKeyboardFillsOnlyTheSelectedWheelAndPlayWaitsForAFullOne) {
    // No generator is started, because this test never gets as far as sending a request.
    StartWithGenerator("http://127.0.0.1:9");
    OpenBuilder();
    // The reference is used to the end of the test: closing the builder only deactivates it, so
    // its fields can still be read.
    auto b = Builder();
    EXPECT_EQ(b->LevelType->text(), "Easy");
    // `wheels` is the number of letters of the selected wheel, while `wheelCount` is its position
    // in the carousel: 5 goes with 0, and 6 with 1.
    EXPECT_EQ(b->wheels, 5);
    auto* purple_coins = menu->Swiper->CoinsTopBarPurple->gameObject();
    EXPECT_FALSE(purple_coins->activeSelf()) << "the builder has its own coin counter";
    // Play on a wheel that is not full: the wrong sound, no request.
    Type("QWER");
    run->audio().clear_events();
    PressPlay();
    EXPECT_TRUE(Played(*run, "Wrong"));
    run->runner->RunSeconds(0.3);
    EXPECT_EQ(b->requestsSent, 0);
    Type("T");
    EXPECT_EQ(b->insertedString5, "QWERT");
    EXPECT_EQ(b->FiveTextsOnCircle[4]->text(), "T");
    // A sixth letter on the full wheel changes nothing.
    run->audio().clear_events();
    Type("Y");
    EXPECT_TRUE(Played(*run, "Wrong"));
    EXPECT_EQ(b->insertedString5, "QWERT");
    EXPECT_EQ(b->insertedLettersCount5, 5);
    // Frees the fifth slot, and Play goes dark again because the wheel is no longer full.
    Tap(*Key("Del"));
    EXPECT_EQ(b->insertedString5, "QWER");
    EXPECT_EQ(b->FiveTextsOnCircle[4]->text(), "");
    EXPECT_EQ(b->PlayImg->sprite().name, "PlayOff");

    // The right arrow at the 5-letter wheel does nothing, not even a sound.
    run->audio().clear_events();
    // The right arrow leads toward smaller wheels, and this is the smallest, so there is nowhere
    // to go.
    Tap(*b->RightBtn->gameObject());
    run->runner->RunSeconds(0.6);
    EXPECT_EQ(b->wheelCount, 0);
    EXPECT_FALSE(Played(*run, "Scroll"));
    // A swipe begun on the keyboard (the lower half) never slides the carousel.
    Drag(At(*Key("G")), {-400, 0});
    run->runner->RunSeconds(0.6);
    EXPECT_EQ(b->wheelCount, 0);
    // A leftward swipe over the wheels moves toward the 8-letter wheel.
    Drag({1500, 2100}, {-500, 0});
    run->runner->RunSeconds(0.6);
    EXPECT_EQ(b->wheelCount, 1);
    EXPECT_EQ(b->wheels, 6);
    EXPECT_EQ(b->LevelType->text(), "Medium");
    // The selected wheel sits in the middle at x 0, and the one left behind is moved aside and
    // tilted. The angle is read as -45, not wrapped round to 315.
    EXPECT_FLOAT_EQ(b->Six->transform()->localPosition().x, 0);
    EXPECT_FLOAT_EQ(b->Five->transform()->localPosition().x, -1000);
    EXPECT_FLOAT_EQ(b->Five->transform()->localEulerAngles().z, -45);
    Type("STALER");
    EXPECT_EQ(b->PlayImg->sprite().name, "PlayOn");
    // The left arrow goes on to the next larger wheel, like the leftward swipe, and the right
    // arrow goes back.
    Tap(*b->LeftBtn->gameObject());
    run->runner->RunSeconds(0.6);
    EXPECT_EQ(b->wheels, 7);
    // Play follows the selected wheel alone: the 7-letter wheel is empty, although the 6-letter
    // one beside it is full.
    EXPECT_EQ(b->PlayImg->sprite().name, "PlayOff");
    Tap(*b->RightBtn->gameObject());
    run->runner->RunSeconds(0.6);
    EXPECT_EQ(b->insertedString6, "STALER") << "letters stay on their wheel";
    EXPECT_EQ(b->PlayImg->sprite().name, "PlayOn");
    EXPECT_EQ(b->insertedString5, "QWER");

    // Closed and opened again: four empty wheels, the 5-letter one selected.
    Tap(*b->BackBtn->gameObject());
    run->runner->RunSeconds(0.5);
    EXPECT_FALSE(b->gameObject()->activeInHierarchy());
    EXPECT_TRUE(Shown(menu->NavBar.get()));
    EXPECT_TRUE(purple_coins->activeSelf()) << "the page's purple coin counter is back";
    Tap(*Find("MainCanvas/Pages/Online/CompetitiveMainPanel/CustomBuilt"));
    EXPECT_EQ(b->wheels, 5);
    EXPECT_EQ(b->LevelType->text(), "Easy");
    // The joined text is empty only if all four wheels are.
    EXPECT_EQ(b->insertedString5 + b->insertedString6 + b->insertedString7 + b->insertedString8, "");
    EXPECT_EQ(b->SixTextsOnCircle[0]->text(), "");
    EXPECT_EQ(b->PlayImg->sprite().name, "PlayOff");
}

TEST_F(CustomModeTest, DelTakesBackTheLastLettersAndTheBackKeyClosesTheBuilder) {
    StartWithGenerator("http://127.0.0.1:9");
    OpenBuilder();
    auto b = Builder();
    Type("STAR");
    Tap(*Key("Del"));
    Tap(*Key("Del"));
    EXPECT_EQ(b->insertedString5, "ST");
    // All five slots are joined, so a letter left behind in a slot that Del should have cleared
    // would show up.
    std::string shown;
    for (auto& slot : b->FiveTextsOnCircle) shown += slot->text();
    EXPECT_EQ(shown, "ST");
    // The typed letters stand out from their wheel.
    const auto letter = b->FiveTextsOnCircle[0]->color();
    EXPECT_EQ(b->Five->sprite().name, "BuilderWheel");
    EXPECT_LT(letter.r, 0.5f) << "dark letters on the light disc";
    Shoot("custom_builder_typed");
    // The builder has to take the key for itself; if it also reached the home screen, the
    // leave-the-game prompt would open.
    BackKey();
    run->runner->RunSeconds(0.5);
    EXPECT_FALSE(b->gameObject()->activeInHierarchy()) << "the back key closes the builder";
    ASSERT_TRUE(menu->ExitScript);
    EXPECT_FALSE(Shown(menu->ExitScript->Popup.get())) << "no leave-the-game prompt";
    EXPECT_TRUE(Shown(menu->NavBar.get()));
}

// An answer the builder cannot play, and which popup it opens.
struct Refusal {
    // Also used as the name of the test case, so it may hold only letters, digits and underscores.
    const char* name;
    int status;        // of the fake generator; 0 the real server with another token; -1 no server at all
    std::string body;
    bool noInternet;
    // GoogleTest prints a parameter through this, so a failure shows the short name and not a body
    // that can be 200 KB long.
    friend void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }
};

// The home fixture is an ordinary one, so the parameter comes in through WithParamInterface and
// the helpers above stay usable.
class CustomModeRefusal : public CustomModeTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(CustomModeRefusal, OpensItsPopupAndClosingItEmptiesTheWheel) {
    const Refusal& r = GetParam();
    // Both are declared out here so that whichever is started lives until the test ends. With
    // status -1 neither is, and the host below stays as it is.
    std::unique_ptr<ServerProcess> real;
    std::unique_ptr<FakeGenerator> fake;
    std::string host = "http://127.0.0.1:9";  // nothing listens: the connection is refused
    std::string token = ServerProcess::kTestToken;
    if (r.status == 0) {
        real = std::make_unique<ServerProcess>();
        host = real->url();
        token = "not-the-server-token";
    } else if (r.status > 0) {
        fake = std::make_unique<FakeGenerator>(r.status, r.body);
        host = fake->url();
    }
    StartWithGenerator(host, token);
    OpenBuilder();
    Type("TESLA");
    PressPlay();
    auto builder = Builder();
    // One of the two popups must open and the other stay shut, so a lost connection is not
    // mistaken for a bad answer, nor the reverse.
    auto* shown = (r.noInternet ? builder->NoNet : builder->CanNotBuildGridBG)->gameObject();
    auto* other = (r.noInternet ? builder->CanNotBuildGridBG : builder->NoNet)->gameObject();
    ASSERT_TRUE(run->RunUntil([&] { return Shown(shown); }, 3000)) << r.name;
    run->runner->RunSeconds(0.3);
    EXPECT_FALSE(Shown(other));
    EXPECT_EQ(run->scenes.back(), "MainScene") << "no level starts";
    if (r.status == 0) {
        // Shows that the request did reach the real server and was turned down for its token, so
        // the popup has the intended cause.
        EXPECT_NE(real->Log().find("-> 401"), std::string::npos) << real->Log();
    }
    if (std::string(r.name) == "OversizedAnswer") Shoot("custom_cannot_build");
    {
        // The refusal's panel stands behind its texts, over the builder.
        drawn::Camera camera(*ui);
        drawn::Frame frame = camera.Take();
        // Relies on the panel being the popup's first child.
        engine::GameObject* panel = shown->transform()->GetChild(0)->gameObject();
        EXPECT_TRUE(frame.PanelHolds(*panel));
        EXPECT_TRUE(frame.NothingOver(*shown, *panel));
    }
    // Each popup has its own back button, and either one must leave the 5-letter wheel empty for a
    // new try.
    auto back = r.noInternet ? builder->BackNoNet : builder->BackUnAble;
    Tap(*back->gameObject());
    run->runner->RunSeconds(0.4);
    EXPECT_FALSE(Shown(shown));
    EXPECT_EQ(builder->insertedLettersCount5, 0);
    EXPECT_EQ(builder->insertedString5, "");
}

// Well-formed and with the right types, but its layout does not fit: a five-letter word laid along
// x from 3 would reach x 7, and a width of 5 ends at x 4.
const std::string kUnfit =
    R"({"levelCharacters":"tesla","wordCount":5,"gridWidth":5,"gridHeight":5,"gridWords":[{"str":"tesla","dir":0,"x":3,"y":0},
        {"str":"sale","dir":1,"x":0,"y":0},{"str":"seal","dir":1,"x":2,"y":0},{"str":"least","dir":1,"x":4,"y":0}]})";
// The one word fits the grid, but wordCount says 3.
const std::string kTooFewWords =
    R"({"levelCharacters":"tesla","wordCount":3,"gridWidth":5,"gridHeight":5,"gridWords":[{"str":"tesla","dir":0,"x":0,"y":0}]})";

// Each row goes through the same test under its own name. Only the refused connection expects the
// no-internet popup; every case in which a server answered expects the cannot-build one. The last
// body is 204800 opening brackets, so it is both very long and, to a JSON parser, very deeply
// nested.
INSTANTIATE_TEST_SUITE_P(
    Answers, CustomModeRefusal,
    ::testing::Values(Refusal{"WrongToken", 0, "", false}, Refusal{"ServerError", 500, R"({"error":"boom"})", false},
                      Refusal{"ConnectionRefused", -1, "", true}, Refusal{"TooFewWords", 200, kTooFewWords, false},
                      Refusal{"WordOutsideTheGrid", 200, kUnfit, false},
                      Refusal{"WrongTypes", 200, R"({"levelCharacters":5,"wordCount":"many"})", false},
                      Refusal{"NotJson", 200, "<html>hello</html>", false},
                      Refusal{"OversizedAnswer", 200, std::string(200 * 1024, '['), false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
