/*
 * Tests the prize wheel from the odds of one tray up to full spins on the home screen, then the
 * popup that sells online cards for coins or an ad. Tray odds are measured by drawing thousands of
 * prizes from a fixed seed. The page tests open the wheel with real taps, run the headless engine
 * through the animations and compare the game manager's counters with the prize code the tray
 * showed. Opening the page is also what fills in the wheel reference and brings the ad network
 * online, so it comes first in each of them. Waiting matters throughout, since taps, payments and
 * panels depend on how far an animation has got.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "../ui/both_painters.h"
#include "../app/home_fixture.h"
#include "../app/screen_shot.h"
#include "app/game_platform.h"
#include "career/localised_text.h"
#include "online/online_ui_script.h"
#include "online/choose_difficulty_script.h"
#include "online/online_invitation_rejection.h"
#include "online/round_invitation_script.h"
#include "engine/headless_runner.h"
#include "engine/math/random.h"
#include "rewards/ad_manager.h"
#include "rewards/rewarded_ad_gift.h"
#include "rewards/spinner.h"
#include "engine/ui/painter.h"
#include "platform/config/paths.h"
#include "platform/draw/offscreen_renderer.h"
#include "platform/draw/ui_painter.h"
#include "rewards/tokens_script_in_main_scene.h"

namespace {

using quabon::Spinner_Tray;
using Kind = Spinner_Tray::Tray_Type;

// The weights must name every prize the tray can give and add up to 1, because a drawn code
// missing from the map fails the test.
struct TrayDraw {
    const char* name;
    Kind kind;
    std::vector<int> values;
    std::map<std::string, double> weights;  // prize code -> share of the draws
    friend void PrintTo(const TrayDraw& d, std::ostream* os) { *os << d.name; }
};

class TrayWeightTest : public ::testing::TestWithParam<TrayDraw> {
protected:
    engine::HeadlessRunner run;
};

TEST_P(TrayWeightTest, ATrayRollsItsPrizesWithTheirWeights) {
    const TrayDraw& d = GetParam();
    auto tray = engine::GameObject::Create("Tray")->AddComponent<Spinner_Tray>();
    // The kind decides which value list matters. The meteor or spin tray takes no list, so its row
    // leaves the values empty and neither assignment runs.
    tray->Reward_Type = d.kind;
    if (d.kind == Kind::Coin) tray->Coin_Values = d.values;
    if (d.kind == Kind::Ability) tray->Ability_Values = d.values;
    // A fixed seed gives the same draws on each run, so a failure here can be repeated.
    engine::Random::InitState(1234);
    constexpr int kDraws = 6000;
    std::map<std::string, int> counts;
    for (int i = 0; i < kDraws; ++i) {
        tray->Set_Random_Reward();
        ++counts[tray->PrizeCode()];
    }
    // Catches prizes outside the table. The loop after it catches the opposite case: a listed
    // prize that was never drawn reads as 0 from the map and falls far below its mean.
    for (const auto& [code, count] : counts) EXPECT_TRUE(d.weights.count(code)) << "a prize the tray never holds: " << code;
    // For a coin prize with weight 1/3 the mean is 2000 and the deviation about 36.5, so counts
    // from roughly 1854 to 2146 pass. For an ability prize with weight 1/6 the mean is 1000 and
    // the tolerance about 115.
    for (const auto& [code, p] : d.weights) {
        // Four standard deviations of a binomial count: a fair draw falls outside once in ~16000 runs.
        const double mean = kDraws * p, tolerance = 4 * std::sqrt(kDraws * p * (1 - p));
        EXPECT_NEAR(counts[code], mean, tolerance) << code;
    }
}

// The weights are written as 1 / 3.0 to force floating-point division; 1 / 3 would be 0. Three
// ability kinds with two amounts each make six equal codes.
INSTANTIATE_TEST_SUITE_P(
    Trays, TrayWeightTest,
    ::testing::Values(
        TrayDraw{"coins", Kind::Coin, {10, 20, 30}, {{"1,10", 1 / 3.0}, {"1,20", 1 / 3.0}, {"1,30", 1 / 3.0}}},
        // Hint (2), rocket (4) or pointer (3), never the meteor shower, each amount alike.
        TrayDraw{"abilities",
                 Kind::Ability,
                 {1, 2},
                 {{"2,1", 1 / 6.0}, {"2,2", 1 / 6.0}, {"4,1", 1 / 6.0}, {"4,2", 1 / 6.0}, {"3,1", 1 / 6.0}, {"3,2", 1 / 6.0}}},
        TrayDraw{"meteor or spin", Kind::Spinner_Or_Meteor_Shower, {}, {{"5,1", 0.5}, {"6,1", 0.5}}}),
    [](const auto& info) {
        // Spaces are not allowed in GoogleTest names, so "meteor or spin" becomes
        // "meteor_or_spin".
        std::string n = info.param.name;
        for (auto& c : n)
            if (c == ' ') c = '_';
        return n;
    });

// The home screen's wheel page, online, with the house-ad network answering at once and never failing.
class WheelPageTest : public HomeTest {
protected:
    // Brings the device online, swaps in the quick network and lets the 5 s retry pass, so an ad
    // is loaded before the page opens. The spin count is set just before the tap, so the page
    // opens with it. A failed ASSERT at the end returns only from this helper.
    void OpenWheel(int spins) {
        StartAt(40);
        platform::NetworkStatus::shared().set_offline(false);
        quabon::ADManager::HouseAds()->SetNetwork({0.1, 0, 5, 3, false});
        run->runner->RunSeconds(5.5);  // the loads that failed offline are asked again
        game().spinerCount = spins;
        Tap(*swiper().SpinnerBtn->gameObject());
        run->runner->RunSeconds(1.5);
        wheel = menu->SpinScript;
        ASSERT_TRUE(wheel->rotate);
    }
    // Counters the prizes go to, in reward kind order 1 to 6.
    std::vector<int> counters() {
        // The order matters: callers find the counter for a kind at position kind minus 1, so
        // spins, kind 6, are at index 5.
        auto& g = game();
        return {g.coinsCount, g.hintsCount, g.pointerCount, g.rocketsCount, g.beesCount, g.spinerCount};
    }
    // The screen point of the pointer at the top of the wheel, over the tray below it.
    engine::Vector2 PointerSpot() const {
        // The spot is fixed relative to the wheel's centre, so it stays put while the trays turn
        // beneath it. Taps need screen coordinates, hence the conversion from canvas units.
        auto c = wheel->Wheel->position();
        return ui::Screen::CanvasToScreen({c.x, c.y + 470});
    }
    engine::Ref<quabon::Spinner> wheel;
};

// The wheel turns for as long as its page is shown: each frame repaints around its trays alone (the
// ring looks the same at every turn, the trays' discs stay upright with their prizes), and shows
// what a full paint shows.
TEST_F(WheelPageTest, TheIdleWheelRepaintsAroundItsTraysAloneAndShowsWhatAFullPaintShows) {
    OpenWheel(1);
    auto catalogue = std::make_shared<draw::SpriteCatalogue>();
    ASSERT_EQ(catalogue->load_file((platform::assets_dir() / "sprites" / "catalogue.json").string()), "");
    // Two renderers of the same size and catalogue receive the same paint calls. Only kept is
    // switched to incremental painting, so full serves as the reference.
    draw::OffscreenRenderer kept(540, 960, catalogue), full(540, 960, catalogue);
    ASSERT_TRUE(kept.ok() && full.ok());
    kept.set_incremental(true);
    draw::UiPainter kept_painter(kept), full_painter(full);
    uitest::BothPainters both(kept_painter, full_painter);
    // Matches the screen to the renderers' size, so both paint the same 540 by 960 layout.
    ui::Screen::SetSize(540, 960);
    ui->SetPainter(&both);
    run->runner->Step();  // the first frame paints in full
    int painted = 0;
    long long most = 0;
    for (int frame = 0; frame < 40; ++frame) {
        run->runner->Step();
        // Skips the comparison when nothing was painted. The count after the loop still demands
        // all 40 frames, so a wheel that stopped turning cannot pass by being skipped.
        if (!ui->paintedLastFrame()) continue;
        ++painted;
        most = std::max(most, kept.painted_pixels());
        const auto a = kept.pixels(), b = full.pixels();
        std::size_t differ = 0;
        for (std::size_t i = 0; i < a.size(); ++i) differ += a[i] != b[i];
        ASSERT_EQ(differ, 0u) << "frame " << frame;
    }
    // The painter is a local object held by pointer, so it is detached before it goes out of
    // scope.
    ui->SetPainter(nullptr);
    EXPECT_EQ(painted, 40) << "the wheel turns every frame";
    // A tenth of 540 by 960 is 51840 pixels. The limit applies to the largest frame, not to the
    // average.
    EXPECT_LE(most, 540 * 960 / 10) << "the ring's box is a third of the screen; its eight trays a tenth";
    // A disc is upright when its own turn cancels the wheel's. With the wheel at 100 degrees and
    // the disc at 260 the sum is 360, which leaves a remainder of 0; a sum of 359.5 gives -0.5 and
    // still passes.
    for (auto& tray : wheel->Trays)
        EXPECT_NEAR(std::remainder(wheel->Wheel->localEulerAngles().z + tray->Base->transform()->localEulerAngles().z, 360.0f), 0, 1)
            << tray->gameObject()->name() << "'s disc stands upright";
}

TEST_F(WheelPageTest, ASpinPaysExactlyThePrizeUnderThePointerOnceAndTapsDuringItStartNothing) {
    OpenWheel(1);
    Tap(*wheel->Shuffle_Button->gameObject());
    EXPECT_EQ(game().spinerCount, 0) << "the shuffle spends the spin";
    EXPECT_TRUE(wheel->Spinning());
    run->runner->RunSeconds(1.5);
    // Taken after the shuffle has spent its spin, so that cost does not show up as a change when
    // the prizes are compared.
    const auto before = counters();
    Tap(PointerSpot());                           // a tray tapped mid-spin
    Tap(*wheel->Shuffle_Button->gameObject());    // and the shuffle again
    EXPECT_EQ(wheel->picksPaid, 0);
    EXPECT_EQ(counters(), before);
    EXPECT_FALSE(wheel->ADPopup->activeSelf()) << "no ad is asked for during a spin";

    // Trays accept a pick only once this static flag is set. The wait is asserted because every
    // later step depends on it.
    ASSERT_TRUE(run->RunUntil([] { return Spinner_Tray::Clickable; }));
    const int under = wheel->TrayUnderPointer();
    // Read before the tap, because a paid tray is given a new prize and would then show a
    // different code.
    const std::string shown = wheel->Trays[static_cast<size_t>(under)]->PrizeCode();
    Tap(PointerSpot());
    Tap(PointerSpot());  // a second tap on the way out
    ASSERT_EQ(wheel->picksPaid, 1);
    EXPECT_EQ(wheel->lastPaid, shown) << "tray " << under << " lay under the pointer";
    auto after = counters();
    // The kind is a single digit and the amount starts after the comma, so "1,20" is kind 1 and
    // amount 20.
    const int kind = std::stoi(shown.substr(0, 1)), amount = std::stoi(shown.substr(2));
    // Checks all six counters: the one for the paid kind rises by the amount and the other five
    // must not move.
    for (int k = 1; k <= 6; ++k)
        EXPECT_EQ(after[static_cast<size_t>(k - 1)] - before[static_cast<size_t>(k - 1)], k == kind ? amount : 0) << "kind " << k;
    // Lets the whole celebration run out, then compares again, so a payment made late by the
    // second tap would be caught.
    run->runner->RunSeconds(8);
    EXPECT_EQ(wheel->picksPaid, 1);
    EXPECT_EQ(counters(), after);
    EXPECT_TRUE(Shown(menu->TopBar.get())) << "the bars come back after the congratulation";
}

// The angle a prize shows on screen: its own turn plus its wheel's, in -180 to 180.
float ScreenAngle(const quabon::Spinner& wheel, const Spinner_Tray& tray) {
    return std::remainder(wheel.Wheel->localEulerAngles().z + tray.Prize->transform()->localEulerAngles().z, 360.0f);
}
float Alpha(const engine::Ref<ui::Image>& image) { return image->color().a; }

TEST_F(WheelPageTest, APickShowsThePrizeDoubledInTheSpotlightWithItsAmountThenItsTrayRollsUpright) {
    OpenWheel(1);
    for (auto& tray : wheel->Trays) EXPECT_NEAR(ScreenAngle(*wheel, *tray), 0, 1) << tray->gameObject()->name() << " wheel " << wheel->Wheel->localEulerAngles().z << " prize " << tray->Prize->transform()->localEulerAngles().z;
    ShootScreen(*ui, *run->runner, "wheel_idle");
    Tap(*wheel->Shuffle_Button->gameObject());
    ASSERT_TRUE(run->RunUntil([] { return Spinner_Tray::Clickable; }));
    // Time for the prompt to fade in, the hint text to fade out and the wheel to slow to its idle
    // speed, all of which are checked next.
    run->runner->RunSeconds(1.1);
    // The pick prompt says what to do, in its own words; the fast turning has slowed to the idle pace.
    ASSERT_TRUE(Shown(wheel->SelectText->gameObject()));
    EXPECT_EQ(wheel->SelectText->text(), "Tap a tray to win its prize!");
    EXPECT_NE(wheel->SelectText->text(), wheel->HitText->text());
    EXPECT_NEAR(wheel->SelectText->color().a, 1, 0.01);
    EXPECT_NEAR(wheel->HitText->color().a, 0, 0.01);
    EXPECT_FLOAT_EQ(wheel->Wheel_Rotate_Speed, quabon::PrizeWheel::kIdleSpeed);
    ShootScreen(*ui, *run->runner, "wheel_pick_prompt");

    // Tray and amount are noted before the tap. The amount is copied as a string, since the tray's
    // text is rewritten once it rolls a new prize.
    const int under = wheel->TrayUnderPointer();
    auto& tray = *wheel->Trays[static_cast<size_t>(under)];
    const std::string amount = tray.PrizeText->text();
    Tap(PointerSpot());
    run->runner->RunSeconds(1.0);  // the cap is open and the prize has reached the centre
    // The pick moves the prize under the spotlight and later back to its tray. This pointer
    // follows the same transform through both moves.
    engine::Transform* prize = tray.Prize->transform();
    EXPECT_EQ(prize->parent(), tray.Highlight->transform()) << "the prize sits in the spotlight";
    // Siblings are drawn in order, so the last index is on top of the others.
    EXPECT_EQ(tray.Highlight->transform()->GetSiblingIndex(), tray.Highlight->transform()->parent()->childCount() - 1)
        << "the spotlight is in front";
    const auto centre = wheel->Wheel->position(), at = prize->position();
    EXPECT_NEAR(at.x, centre.x, 1);
    EXPECT_NEAR(at.y, centre.y, 1);
    EXPECT_NEAR(prize->localScale().x, 2, 0.01);
    EXPECT_NEAR(Alpha(tray.Fading_Panel), 0.5f, 0.01);
    EXPECT_NEAR(Alpha(tray.Highlight), 1, 0.01);
    EXPECT_NEAR(tray.Cap->color().a, 0, 0.01);
    EXPECT_FALSE(amount.empty());
    EXPECT_EQ(tray.PrizeText->text(), amount) << "the amount won is shown with the prize";
    EXPECT_NEAR(tray.PrizeText->color().a, 1, 0.01);
    EXPECT_TRUE(Shown(wheel->CongratulationsText->gameObject()));
    ShootScreen(*ui, *run->runner, "wheel_pick_presentation");

    // Long enough for the presentation to undo itself. From here the checks mirror those above:
    // parent, scale, drawing order and fade must all be back.
    run->runner->RunSeconds(5);
    EXPECT_EQ(prize->parent(), tray.transform()) << "back in its tray";
    EXPECT_NEAR(prize->localScale().x, 1, 0.01);
    EXPECT_LT(tray.Highlight->transform()->GetSiblingIndex(), wheel->Wheel->GetSiblingIndex()) << "behind the wheel";
    EXPECT_NEAR(Alpha(tray.Fading_Panel), 0, 0.01);
    EXPECT_TRUE(wheel->rotate);
    // Covers each tray and not only the picked one: the picked prize left the turning wheel for a
    // while and has to line up again with the rest.
    for (auto& t : wheel->Trays) EXPECT_NEAR(ScreenAngle(*wheel, *t), 0, 1) << t->gameObject()->name();
    EXPECT_NEAR(tray.Prize->color().a, 1, 0.01) << "the new prize shows";
    EXPECT_NEAR(tray.Cap->color().a, 0, 0.01) << "the caps open again";
    ShootScreen(*ui, *run->runner, "wheel_after_pick");
}

TEST_F(WheelPageTest, ALanguageChangeRewritesTheWheelsButtonAndPickPrompt) {
    OpenWheel(1);
    // The language changes while the page is open, so the texts have to be rewritten in place; the
    // short run gives them time to do so.
    quabon::GamePlatform::Get().localization().set_language("fr");
    run->runner->RunSeconds(0.2);
    EXPECT_EQ(wheel->SelectText->text(), "Touche une case pour gagner son prix !");
    // Matching the lookup alone would also pass if both sides were still English, so the next
    // check rules out the English word.
    EXPECT_EQ(wheel->ShuffleText->text(), quabon::LocalisedText("ShuffleBtn"));
    EXPECT_NE(wheel->ShuffleText->text(), "Spin");
    // The button's wording depends on the spin count. With no spin left the next rewrite must use
    // the ad text instead of the shuffle text.
    game().spinerCount = 0;
    quabon::GamePlatform::Get().localization().set_language("de");
    run->runner->RunSeconds(0.2);
    EXPECT_EQ(wheel->ShuffleText->text(), quabon::LocalisedText("WatchAD"));
    EXPECT_NE(wheel->ShuffleText->text(), "Watch Ad");
}

TEST_F(WheelPageTest, WithNoSpinTheShuffleAsksForAnAdThatGrantsOneSpinOnce) {
    OpenWheel(0);
    Tap(*wheel->Shuffle_Button->gameObject());
    auto* ads = quabon::ADManager::HouseAds();
    ASSERT_TRUE(ads->RewardedOnScreen());
    // Slightly longer than the 5 s the ad needs to earn its reward, so the close that follows
    // comes after the reward and must not cancel it.
    run->runner->RunSeconds(5.3);
    ads->HandleRewardedClosed();
    // Covers the delay before the grant and the spin animation that closes the popup.
    run->runner->RunSeconds(3);
    EXPECT_EQ(game().spinerCount, 1);
    EXPECT_FALSE(wheel->ADPopup->activeSelf()) << "the spin animation ends the popup";
    EXPECT_TRUE(Shown(menu->TopBar.get()));
    Tap(*wheel->Shuffle_Button->gameObject());
    EXPECT_EQ(game().spinerCount, 0) << "the granted spin is spent by the next shuffle";
}

// Closing after 1 s is too early to earn. Beyond paying nothing, the page must recover: popup
// gone, bars back and the button ready for another ad.
TEST_F(WheelPageTest, AnAdClosedEarlyGrantsNoSpinAndTheShuffleAsksAgain) {
    OpenWheel(0);
    Tap(*wheel->Shuffle_Button->gameObject());
    auto* ads = quabon::ADManager::HouseAds();
    ASSERT_TRUE(ads->RewardedOnScreen());
    run->runner->RunSeconds(1);
    ads->HandleRewardedClosed();
    run->runner->RunSeconds(1.5);
    EXPECT_EQ(game().spinerCount, 0);
    EXPECT_FALSE(wheel->ADPopup->activeSelf());
    EXPECT_TRUE(Shown(menu->TopBar.get())) << "the bars are restored";
    run->runner->RunSeconds(0.5);  // the next ad loads
    Tap(*wheel->Shuffle_Button->gameObject());
    EXPECT_TRUE(ads->RewardedOnScreen()) << "the shuffle button works again";
}

// OpenWheel leaves an ad loaded, so after the network is made to fail a fresh request replaces it.
// That load fails after 0.1 s, before the tap at 0.3 s.
TEST_F(WheelPageTest, AFailedAdLoadShowsTheNoAdPanel) {
    OpenWheel(0);
    auto* ads = quabon::ADManager::HouseAds();
    ads->SetNetwork({0.1, 1.0, 5, 3, false});
    ads->RequestRewarded();
    run->runner->RunSeconds(0.3);
    Tap(*wheel->Shuffle_Button->gameObject());
    run->runner->RunSeconds(0.5);
    EXPECT_FALSE(ads->RewardedOnScreen());
    EXPECT_EQ(wheel->ADRewardPopup->shownCase, 2);
    EXPECT_TRUE(wheel->ADRewardPopup->UnAvailableAD->activeSelf());
    EXPECT_EQ(game().spinerCount, 0);
}

TEST_F(WheelPageTest, OfflineTheShuffleWithNoSpinShowsTheNoInternetPanel) {
    OpenWheel(0);
    // Set after OpenWheel, which turns the network on. An ad is already loaded by then, yet being
    // offline takes precedence and case 1 is shown instead of the ad.
    platform::NetworkStatus::shared().set_offline(true);
    Tap(*wheel->Shuffle_Button->gameObject());
    run->runner->RunSeconds(0.5);
    auto& gift = *wheel->ADRewardPopup;
    EXPECT_FALSE(quabon::ADManager::HouseAds()->RewardedOnScreen());
    EXPECT_TRUE(wheel->ADPopup->activeSelf());
    EXPECT_EQ(gift.shownCase, 1);
    ASSERT_TRUE(gift.NoInternet->activeSelf());
    EXPECT_FLOAT_EQ(gift.NoInternet->transform()->localScale().x, 1) << "the panel scales in";
    EXPECT_FALSE(gift.UnAvailableAD->activeSelf());
    EXPECT_EQ(game().spinerCount, 0);
}

// Each case of the ad popup, asked with no screen to shrink first, shows its own panel alone, scaled in.
TEST_F(WheelPageTest, EachCaseOfTheAdPopupScalesInItsOwnPanelAlone) {
    OpenWheel(0);
    auto& gift = *wheel->ADRewardPopup;
    // Listed in the order of the case numbers, so case 1 is the first entry and case 4 the last.
    const std::vector<engine::GameObject*> panels{gift.NoInternet.get(), gift.UnAvailableAD.get(), gift.RewardIsReady.get(),
                                                  gift.CloseAD.get()};
    for (int index = 1; index <= 4; ++index) {
        SCOPED_TRACE(index);
        // The popup is not closed between cases, so each call must also hide the panel the one
        // before it left open.
        gift.ShowSuitableCase(index);
        run->runner->RunSeconds(0.4);
        EXPECT_EQ(gift.shownCase, index);
        for (int i = 1; i <= 4; ++i) {
            auto* panel = panels[static_cast<size_t>(i - 1)];
            EXPECT_EQ(panel->activeSelf(), i == index) << "panel " << i;
            if (i == index) { EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 1) << "panel " << i; }
        }
    }
}

// The gains are compared with the counters directly, which works because the test sets both to 0
// first. An empty invitationCall marks a purchase that must be refused.
struct TopUp {
    const char* type;
    int coins;
    int coinsAfter, blueGain, purpleGain;
    const char* invitationCall;  // what the invitation was asked afterwards, or ""
    friend void PrintTo(const TopUp& t, std::ostream* os) { *os << t.type << " with " << t.coins; }
};

class CardTopUpTest : public HomeTest, public ::testing::WithParamInterface<TopUp> {};

TEST_P(CardTopUpTest, ACardForCoinsIsBoughtOnlyWithEnoughCoins) {
    const TopUp& t = GetParam();
    StartAt(40);
    auto& tokens = *menu->TokensPopup;
    game().blueToken = 0;
    game().purpleToken = 0;
    // Set after the home screen has started and before the popup opens, so the price is weighed
    // against exactly this many coins.
    game().coinsCount = t.coins;
    tokens.Show(menu->Invitation.get(), 1, "opponent-7", t.type);
    run->runner->RunSeconds(0.3);
    // Wrapped in a string because comparing two char pointers would compare addresses. Any type
    // other than "blue" costs 60, the empty one included.
    EXPECT_EQ(tokens.TokenPrice->text(), std::string(t.type) == "blue" ? "30 $" : "60 $");
    Tap(*tokens.GetTokenByCoin->gameObject());
    run->runner->RunSeconds(0.6);
    EXPECT_EQ(game().coinsCount, t.coinsAfter);
    EXPECT_EQ(game().blueToken, t.blueGain);
    EXPECT_EQ(game().purpleToken, t.purpleGain);
    // The invitation is shown again with the entry it came with.
    const std::string& shown = menu->Invitation->FriendIDInMain;
    // A successful purchase closes the popup and hands the opponent back to the invitation. A
    // refused one leaves the popup open and the invitation without an opponent.
    if (*t.invitationCall) {
        EXPECT_EQ("Show " + shown, t.invitationCall);
        EXPECT_FALSE(tokens.gameObject()->activeSelf());
    } else {
        EXPECT_TRUE(shown.empty());
        EXPECT_TRUE(tokens.gameObject()->activeSelf()) << "a top-up that fails changes nothing";
    }
}

// Each price is tried one coin short and exactly met: 29 and 30 for blue, 59 and 60 for purple. A
// card with no type is sold as purple, so 100 coins leave 40.
INSTANTIATE_TEST_SUITE_P(Prices, CardTopUpTest,
                         ::testing::Values(TopUp{"blue", 29, 29, 0, 0, ""}, TopUp{"blue", 30, 0, 1, 0, "Show opponent-7"},
                                           TopUp{"purple", 59, 59, 0, 0, ""}, TopUp{"purple", 60, 0, 0, 1, "Show opponent-7"},
                                           TopUp{"", 100, 40, 0, 1, "Show opponent-7"}));

// Uses the wheel page's setup for its online network and loaded ad; the wheel itself is not spun.
// The first ad is closed early and the second watched to the end, so one card in total must be
// granted.
TEST_F(WheelPageTest, ACardForAnAdIsGrantedOnceAndAnAdClosedEarlyGrantsNone) {
    OpenWheel(0);
    auto& tokens = *menu->TokensPopup;
    game().blueToken = 0;
    tokens.Show(menu->Invitation.get(), 1, "opponent-7", "blue");
    run->runner->RunSeconds(0.3);
    auto* ads = quabon::ADManager::HouseAds();

    Tap(*tokens.FreeTokenBtn->gameObject());
    ASSERT_TRUE(ads->RewardedOnScreen());
    run->runner->RunSeconds(1);
    ads->HandleRewardedClosed();
    run->runner->RunSeconds(1);
    EXPECT_EQ(game().blueToken, 0);
    EXPECT_TRUE(tokens.gameObject()->activeSelf());

    // Gives the next ad time to load, which takes 0.1 s on this network.
    run->runner->RunSeconds(0.5);
    Tap(*tokens.FreeTokenBtn->gameObject());
    ASSERT_TRUE(ads->RewardedOnScreen());
    run->runner->RunSeconds(5.3);
    // The ad has already earned its reward by now, so this is a second report of the same one. The
    // count of 1 below shows it is ignored.
    ads->HandleUserEarnedReward();
    ads->HandleRewardedClosed();
    run->runner->RunSeconds(3);
    EXPECT_EQ(game().blueToken, 1);
    EXPECT_FALSE(tokens.gameObject()->activeSelf()) << "the card animation returns to the invitation";
    EXPECT_EQ(menu->Invitation->FriendIDInMain, "opponent-7");
}

}  // namespace
