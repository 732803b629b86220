/*
 * Turns a word into a pointer gesture over the wheel's letters. Each character is matched to a
 * letter object, and the pointer is then pressed on the first, moved over the rest and released on
 * the last. A word the wheel cannot supply fails the running test and sends no events.
 */
#include "wheel_spelling.h"

#include <gtest/gtest.h>

#include <cctype>

#include "crossword/letter.h"
#include "engine/ui/input.h"
#include "engine/ui/screen.h"

namespace boardtest {

namespace {

std::vector<engine::Ref<engine::GameObject>> LetterButtonsFor(const std::string& word) {
    std::vector<engine::Ref<engine::GameObject>> letters;
    for (auto& go : engine::GameObject::FindGameObjectsWithTag("Letter")) letters.push_back(go);
    std::vector<engine::Ref<engine::GameObject>> chosen;
    // Marks letters already taken, so a word with the same letter twice needs two separate letters
    // on the wheel.
    std::vector<bool> used(letters.size(), false);
    for (char c : word) {
        const std::string want(1, static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
        bool found = false;
        for (std::size_t i = 0; i < letters.size() && !found; ++i) {
            auto letter = letters[i]->GetComponent<quabon::Letter>();
            if (used[i] || !letter || letter->letterText()->text() != want) continue;
            used[i] = true;
            chosen.push_back(letters[i]);
            found = true;
        }
        if (!found) ADD_FAILURE() << "the wheel has no free letter " << want << " for " << word;
    }
    return chosen;
}

}  // namespace

void SpellOnWheel(engine::HeadlessRunner& run, const std::string& word, bool each) {
    auto buttons = LetterButtonsFor(word);
    // A letter that was not found leaves the list short. Stopping here also keeps an empty word
    // away from buttons[0].
    if (buttons.size() != word.size()) return;
    auto at = [](const engine::Ref<engine::GameObject>& letter) {
        return ui::Screen::CanvasToScreen(engine::Vector2(letter->GetComponent<quabon::Letter>()->button()->position()));
    };
    ui::Input::QueuePointer(1, ui::PointerPhase::Down, at(buttons[0]));
    if (each) run.Step();
    for (std::size_t i = 1; i < buttons.size(); ++i) {
        ui::Input::QueuePointer(1, ui::PointerPhase::Move, at(buttons[i]));
        if (each) run.Step();
    }
    ui::Input::QueuePointer(1, ui::PointerPhase::Up, at(buttons.back()));
    // Without a frame for each event, this single step handles the whole gesture.
    run.Step();
}

}  // namespace boardtest
