/*
 * Plays the demo word puzzle with a simulated finger: each pointer event is queued and a frame is
 * stepped so that the UI takes it in. A press on a letter starts a word, moves add or take off
 * letters, and the release submits it. The tests read the result from the wheel, the cells and the
 * popup. Pointer state is static, so the fixture resets it before and after each test.
 */
#include "app/demo/demo_screen.h"

#include <gtest/gtest.h>

#include "engine/headless_runner.h"
#include "engine/ui/input.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_system.h"

namespace demo {
namespace {

class DemoScreenTest : public ::testing::Test {
protected:
    engine::HeadlessRunner run;
    ui::UISystem ui{run.engine()};
    std::shared_ptr<DemoScreen> screen;

    DemoScreenTest() {
        ui::Input::Reset();
        // At the reference size the letter positions need no other scale.
        ui::Screen::SetSize(ui::Screen::kReferenceWidth, ui::Screen::kReferenceHeight);
        screen = BuildDemoScreen();
        run.Step();
    }
    ~DemoScreenTest() override { ui::Input::Reset(); }

    // Presses the first letter, drags over the others and lets go on the last.
    void Spell(const std::string& letters) {
        // Needs at least one letter; a one-letter word is just a press and a release.
        ui::Input::QueuePointer(1, ui::PointerPhase::Down, LetterPosition(*screen, letters[0]));
        run.Step();
        for (std::size_t i = 1; i < letters.size(); ++i) {
            ui::Input::QueuePointer(1, ui::PointerPhase::Move, LetterPosition(*screen, letters[i]));
            run.Step();
        }
        ui::Input::QueuePointer(1, ui::PointerPhase::Up, LetterPosition(*screen, letters.back()));
        run.Step();
    }
    bool Revealed(const std::string& word) {
        // A word counts as revealed when all of its cells are; at() throws for a word that the
        // puzzle does not list.
        for (int i : screen->words.at(word))
            if (!screen->cells[i].revealed) return false;
        return true;
    }
};

TEST_F(DemoScreenTest, DraggingAcrossLettersSpellsAndRevealsAWord) {
    ui::Input::QueuePointer(1, ui::PointerPhase::Down, LetterPosition(*screen, 'S'));
    run.Step();
    ui::Input::QueuePointer(1, ui::PointerPhase::Move, LetterPosition(*screen, 'E'));
    run.Step();
    ui::Input::QueuePointer(1, ui::PointerPhase::Move, LetterPosition(*screen, 'A'));
    run.Step();
    EXPECT_EQ(screen->wheel->word(), "SEA");
    EXPECT_GE(screen->wheel->line->Points().size(), 4u) << "three letters and the finger";
    // Back toward E: A comes off again.
    ui::Input::QueuePointer(1, ui::PointerPhase::Move, LetterPosition(*screen, 'E'));
    run.Step();
    EXPECT_EQ(screen->wheel->word(), "SE");
    ui::Input::QueuePointer(1, ui::PointerPhase::Move, LetterPosition(*screen, 'A'));
    run.Step();
    ui::Input::QueuePointer(1, ui::PointerPhase::Up, LetterPosition(*screen, 'A'));
    run.Step();
    EXPECT_TRUE(Revealed("SEA"));
    // The release ends the spelling and empties the line, whereas the revealed cells stay.
    EXPECT_FALSE(screen->wheel->spelling());
    EXPECT_TRUE(screen->wheel->line->Points().empty());
}

TEST_F(DemoScreenTest, FindingEveryWordScalesThePopupIn) {
    for (const char* word : {"CASE", "SEA", "EAT"}) Spell(word);
    ASSERT_TRUE(screen->popup->gameObject()->activeInHierarchy());
    // Read straight after the last word, while the panel is still growing; half a second later it
    // must have reached full size.
    float early = screen->popup->panel->localScale().x;
    run.RunSeconds(0.5);
    EXPECT_LT(early, 0.9f);
    EXPECT_NEAR(screen->popup->panel->localScale().x, 1, 0.001f);
    // The popup's own canvas puts it above the wheel.
    EXPECT_NE(ui.Raycast(LetterPosition(*screen, 'C')), screen->letters['C']->gameObject());
    ui::Input::QueuePointer(1, ui::PointerPhase::Down, screen->close->transform()->position());
    ui::Input::QueuePointer(1, ui::PointerPhase::Up, screen->close->transform()->position());
    run.RunSeconds(0.5);
    EXPECT_FALSE(screen->popup->gameObject()->activeInHierarchy());
}

}  // namespace
}  // namespace demo
