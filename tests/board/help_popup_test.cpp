// The help popup of the play screen, opened from the settings menu and driven by taps.

#include "../ui/drawn_frame.h"
#include "board_fixture.h"
#include "crossword/help_player_script.h"
#include "crossword/in_game_ui_script.h"
#include "engine/ui/input.h"

namespace boardtest {
namespace {

using quabon::HelpPlayerScript;
using Way = HelpPlayerScript::HelpWay;

// Reaches the help as a player does, by taps through the settings menu, so the menu stays open
// beneath it and the tests can check which of the two a key or button closes. The waits after taps
// let the popup's opening, closing and paging motion finish before anything is read.
class HelpPopupTest : public BoardTest {
protected:
    HelpPlayerScript& help() const { return *o.inGameUI->HelpPopup; }
    bool open() const { return help().gameObject()->activeInHierarchy(); }
    // Tap presses at the object's current place on the screen, so the menu gets a full second to
    // arrive before its help button is tapped.
    void OpenFromMenu() {
        gm->Current_Level = 9;
        PlayCareer(9);
        Tap(*o.inGameUI->Home_Screen_Menu_Button->transform());
        Wait(1.0);
        Tap(*o.inGameUI->HelpButton->transform());
        Wait(0.3);
    }
    // Press and release take a frame each, so a second call is seen as a new press and not as a
    // key still held.
    void BackKey() {
        ui::Input::QueueKey(ui::KeyCode::Escape, true);
        run.Step();
        ui::Input::QueueKey(ui::KeyCode::Escape, false);
        run.Step();
    }
    void TapAndSettle(const Ref<ui::Button>& button) {
        Tap(*button->transform());
        Wait(0.3);
    }
    // Joins the numbers of the lit dots as digits: dot 2 alone gives 2, dots 1 and 3 together give
    // 13, none gives 0. One comparison thus proves that the expected dot is lit and no other;
    // hidden dots are left out.
    int lit() const {
        int n = 0;
        for (const auto& [dot, i] : {std::pair{help().Dot1, 1}, {help().Dot2, 2}, {help().Dot3, 3}})
            if (dot->gameObject()->activeSelf() && dot->sprite() == help().OnLed) n = n * 10 + i;
        return n;
    }
};

TEST_F(HelpPopupTest, OpensFromTheMenuAndClosesByItsButtonAndTheBackKey) {
    OpenFromMenu();
    ASSERT_TRUE(open());
    EXPECT_EQ(help().HelpPopUp->transform()->localScale().x, 1.f);
    TapAndSettle(help().ExitBtn);
    EXPECT_FALSE(open());
    EXPECT_TRUE(o.inGameUI->isMenu) << "the menu it opened from stays";

    Tap(*o.inGameUI->HelpButton->transform());
    Wait(0.3);
    ASSERT_TRUE(open());
    // An unrelated one-second tween that is still running when the back key hides the popup. If
    // hiding stopped every tween, its completion would not be reported and probe_done would stay
    // false.
    auto probe = engine::GameObject::Create("Probe");
    bool probe_done = false;
    engine::Tweens::Scale(probe->transform(), 2, 1.0f).OnComplete([&] { probe_done = true; });
    BackKey();
    Wait(0.3);
    EXPECT_FALSE(open()) << "the back key closes the help first";
    EXPECT_TRUE(o.inGameUI->isMenu);
    Wait(1.0);
    EXPECT_TRUE(probe_done) << "hiding the popup stops only its own tweens";
    BackKey();
    EXPECT_FALSE(o.inGameUI->isMenu) << "then the menu";
}

TEST_F(HelpPopupTest, TopicsPageByTheirArrows) {
    OpenFromMenu();
    // One arrow tap and the state expected after it. The strip moves left by 1928 a page, so page
    // 2 puts x at -3856.
    struct Press {
        bool right;
        int page, lit;
        float x;
    };
    // Pointers to members let one loop drive all three topics; `lit` here is the dot expected on
    // opening. The presses go past both ends where a topic has pages, to show that the page stops
    // there and does not wrap. "Other" has two pages and hides the middle dot, so its page 1
    // lights dot 3.
    struct Case {
        const char* name;
        Ref<ui::Button> HelpPlayerScript::*topic;
        Way way;
        Ref<engine::GameObject> HelpPlayerScript::*strip;
        int lit;
        std::vector<Press> presses;
    } cases[] = {
        {"how", &HelpPlayerScript::HowToPlay, Way::How, &HelpPlayerScript::HowBG, 1,
         {{false, 0, 1, 0}, {true, 1, 2, -1928}, {true, 2, 3, -3856}, {true, 2, 3, -3856}, {false, 1, 2, -1928},
          {true, 2, 3, -3856}}},
        {"other", &HelpPlayerScript::Other, Way::Other, &HelpPlayerScript::OtherBG, 1,
         {{true, 1, 3, -1928}, {true, 1, 3, -1928}, {false, 0, 1, 0}, {false, 0, 1, 0}}},
        {"daily", &HelpPlayerScript::DailyChallenge, Way::Daily, &HelpPlayerScript::DailyBG, 2,
         {{true, 0, 2, 0}, {false, 0, 2, 0}}},
    };
    // The popup stays open from one topic to the next, so each topic must leave the page, dots and
    // arrows reset or the next case fails.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TapAndSettle(help().*c.topic);
        ASSERT_EQ(help().Help, c.way);
        auto strip = help().*c.strip;
        EXPECT_TRUE(strip->activeSelf());
        EXPECT_EQ(lit(), c.lit);
        const bool daily = c.way == Way::Daily;
        EXPECT_EQ(help().Right->interactable(), !daily) << "daily's arrows take no taps";
        EXPECT_EQ(help().Dot1->gameObject()->activeSelf(), !daily);
        EXPECT_EQ(help().Dot2->gameObject()->activeSelf(), c.way != Way::Other);
        for (const auto& p : c.presses) {
            TapAndSettle(p.right ? help().Right : help().Left);
            EXPECT_EQ(help().NumberOfClicks, p.page);
            EXPECT_EQ(lit(), p.lit);
            EXPECT_NEAR(strip->transform()->localPosition().x, p.x, 1e-3);
        }
        // Back to the topics from wherever it is: the strip is on its first page before it shrinks.
        Tap(*help().ExitHelpShot->transform());
        // Nothing waits between the tap and these two checks, so the page must be reset at once,
        // while the topic is still closing. Help returns to None and the strip hides within the
        // next 0.3 s.
        EXPECT_EQ(strip->transform()->localPosition().x, 0.f);
        EXPECT_EQ(help().NumberOfClicks, 0);
        Wait(0.3);
        EXPECT_EQ(help().Help, Way::None);
        EXPECT_FALSE(strip->activeSelf());
        EXPECT_FALSE(help().Right->gameObject()->activeSelf());
        EXPECT_FALSE(help().ExitHelpShot->gameObject()->activeSelf());
    }
}

// Over the menu it opens from, the help popup dims what is behind it; each page of a topic
// explains its picture in words on the page.
TEST_F(HelpPopupTest, ItsPagesExplainTheirPicturesOverADimLayer) {
    drawn::Camera camera{ui};
    OpenFromMenu();
    Wait(0.4);
    engine::GameObject& root = *help().gameObject();
    drawn::Frame frame = camera.Take("help_popup");
    EXPECT_TRUE(frame.NothingOver(root, root));
    TapAndSettle(help().HowToPlay);
    Wait(0.4);
    drawn::Frame page = camera.Take("help_how_to_play");
    EXPECT_TRUE(page.NothingOver(root, root));
    engine::Transform* strip = help().HowBG->transform();
    // Pages with nothing drawn in this frame are skipped in the loop, so the count is what keeps
    // the test from passing when no page was checked at all.
    int explained = 0;
    for (int i = 0; i < strip->childCount(); ++i) {
        engine::GameObject& one = *strip->GetChild(i)->gameObject();
        if (page.Of(one).empty()) continue;
        EXPECT_TRUE(page.PanelHolds(one, nullptr, drawn::Frame::What::Texts));
        explained += static_cast<int>(page.Texts(one).size());
    }
    EXPECT_GT(explained, 0) << "the page shown says what its picture means";
}

}  // namespace
}  // namespace boardtest
