#pragma once

// Spelling a word on the wheel as a finger would: a press on its first letter, a move onto each
// next one and the release, a frame each.

#include <cctype>
#include <string>
#include <vector>

#include "crossword/letter.h"
#include "engine/game_object.h"
#include "engine/headless_runner.h"
#include "engine/ui/input.h"
#include "engine/ui/screen.h"

namespace tools {

inline void Spell(engine::HeadlessRunner& run, const std::string& word) {
    auto letters = engine::GameObject::FindGameObjectsWithTag("Letter");
    std::vector<bool> used(letters.size());
    bool first = true;
    engine::Vector2 last;
    for (char c : word) {
        for (std::size_t i = 0; i < letters.size(); ++i) {
            auto letter = letters[i]->GetComponent<quabon::Letter>();
            if (used[i] || letter->letterText()->text() != std::string(1, static_cast<char>(std::toupper(c)))) continue;
            used[i] = true;
            last = ui::Screen::CanvasToScreen(engine::Vector2(letter->button()->position()));
            ui::Input::QueuePointer(1, first ? ui::PointerPhase::Down : ui::PointerPhase::Move, last);
            run.Step();
            first = false;
            break;
        }
    }
    ui::Input::QueuePointer(1, ui::PointerPhase::Up, last);
    run.Step();
}


}  // namespace tools
