// Every screen a player reaches from home, in each language of the game: each text drawn stays
// inside the button, pill or panel behind it. QUABON_TEST_SHOTS=DIR writes the frames looked at.
#include "../ui/drawn_frame.h"
#include "daily/daily_challenge_ui.h"
#include "home_fixture.h"
#include "social/delete_user_account.h"

namespace {

class LanguageLookTest : public HomeTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LanguageLookTest, EveryTextFitsItsBackingOnTheHomePagesAndTheSideMenu) {
    const std::string language = GetParam();
    StartAt(60, [&](platform::KeyValueStore& store) {
        store.set_string("AppLang", language);
        store.set_int("OnlineTutorial", 1);
        store.set_int("CurrentMilestoneIndex", 2);  // the daily track shows a completed tile too
    });
    drawn::Camera camera(*ui);
    auto look = [&](const std::string& screen) {
        SCOPED_TRACE(screen);
        drawn::Frame frame = camera.Take(screen + "_" + language);
        EXPECT_TRUE(frame.TextsFitTheirBackings({"Amount"}));
    };
    look("career");
    for (auto [name, button] : {std::pair{"online", swiper().OnlineBtn.get()}, {"daily", swiper().DailyBtn.get()},
                                {"wheel", swiper().SpinnerBtn.get()}, {"campaign", swiper().CampaignBtn.get()}}) {
        Tap(*button->gameObject());
        run->runner->RunSeconds(1.5);
        look(name);
        if (button == swiper().DailyBtn.get()) {
            auto& daily = *menu->DailyUI;
            Tap(*daily.AlioGift->gameObject());
            run->runner->RunSeconds(1);
            look("daily_preview");
            Tap(*daily.ExitReward->gameObject());
            run->runner->RunSeconds(1);
        }
    }
    Tap(*swiper().MenuTopBar->gameObject());
    run->runner->RunSeconds(1.2);
    look("side_menu");

    // The account deletion's second step: its message, its field and buttons on its panel.
    Tap(*menu->DeleteAccountAndroid->gameObject());
    run->runner->RunSeconds(1);
    auto dialog = menu->DeleteAcountPopup->GetComponent<quabon::DeleteUserAccount>();
    ASSERT_TRUE(dialog);
    Tap(*dialog->Delete->gameObject());
    run->runner->RunSeconds(1);
    SCOPED_TRACE("account deletion");
    drawn::Frame frame = camera.Take("delete_confirm_" + language);
    EXPECT_TRUE(frame.PanelHolds(*dialog->DeleteMessage, nullptr, drawn::Frame::What::Texts));
    EXPECT_TRUE(frame.TextsFitTheirBackings({"Amount"}));
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageLookTest, ::testing::Values("en", "ar", "tr", "fr", "pt", "de", "es"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
