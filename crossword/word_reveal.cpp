// A found word's letters fly into their cells, which are then revealed and saved.
#include <algorithm>

#include "app/audio_manager_script.h"
#include "app/game_manager_script.h"
#include "app/local_storage_manager.h"
#include "crossword/grid_button.h"
#include "crossword/grid_ui_script.h"

namespace quabon {

namespace {

// Colour given to a letter's text when its cell is revealed.
const engine::Color kRevealedLetter = engine::Color::FromBytes(171, 80, 0);

// Shifts only a to z, so 'q' becomes "Q" while any other character passes through unchanged.
std::string UpperLetter(char c) {
    return std::string(1, (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c);
}

float GameFontSize(float fallback) {
    auto gm = GameManagerScript::Instance;
    return gm ? gm->CurrentFontSize : fallback;
}

}  // namespace

// Puts the flying letters back on a row in steps of 60 units, so index 3 starts at x = 180. The
// positions are local to the letters' parent.
void GridUIScript::ResetTheLettersPosition() {
    for (std::size_t i = 0; i < lettersForDrawingOnGrid.size(); ++i)
        if (auto& letter = lettersForDrawingOnGrid[i])
            letter->transform()->SetLocalPosition({60.f * static_cast<float>(i), 0, 0});
}

void GridUIScript::ResetTheLettersStatus() {
    for (auto& letter : lettersForDrawingOnGrid)
        if (letter) letter->gameObject()->SetActive(false);
}

// Starts the flight and leaves the reveal to FinishFlight. The word is noted as in flight before
// the sequence exists, because FinishFlight ignores a word it doesn't find there.
void GridUIScript::AddWordToGrid(const std::string& word) {
    words_in_flight_.insert(word);
    auto it = WordsWithTheirButtons.find(word);
    ResetTheLettersPosition();
    auto sequence = engine::Tweens::Sequence();
    if (it != WordsWithTheirButtons.end()) {
        const auto& cells = it->second;
        // Stops at the shortest of the word, its cells and the flying letters. A letter left
        // without a flight is still revealed, since DrawWordOnTheGrid works from the word's cells
        // and not from this loop.
        for (std::size_t i = 0; i < word.size() && i < cells.size() && i < lettersForDrawingOnGrid.size(); ++i) {
            auto& letter = lettersForDrawingOnGrid[i];
            if (!letter || !cells[i]) continue;
            letter->SetText(UpperLetter(word[i]));
            letter->SetFontSize(GameFontSize(fontSize));
            letter->gameObject()->SetActive(true);
            engine::Transform* cell = cells[i]->transform();
            engine::Transform* row = cell->parent();
            float row_y = row ? row->anchoredPosition().y : 0;
            // Combines the cell's x with its row's y. With cell x 120, row y -80 and gridHeight
            // 600 the target is (220, 520).
            engine::Vector3 target{cell->anchoredPosition().x + 100, gridHeight - std::abs(row_y), 0};
            sequence.Join(engine::Tweens::LocalMove(letter->transform(), target, 0.2f));
        }
    }
    // With no move joined the sequence has no length; the pause gives it the same 0.2 seconds, so
    // a word without buttons still reaches FinishFlight.
    if (sequence.Duration() <= 0) sequence.AppendInterval(0.2f);
    // The reveal waits for the flight however the flight ends: completed, or stopped by another
    // component (a shuffle, a closing tutorial).
    engine::Ref<GridUIScript> self(this);
    // The word is captured as a copy, because the caller's string may be gone when the callback
    // runs.
    sequence.SetTarget(this).OnKill([self, word] {
        if (self) self->FinishFlight(word);
    });
}

void GridUIScript::FinishFlight(const std::string& word) {
    auto it = words_in_flight_.find(word);
    if (it == words_in_flight_.end()) return;  // the level was laid out again meanwhile
    words_in_flight_.erase(it);
    DrawWordOnTheGrid(word);
    ResetTheLettersStatus();
    GoToAnotherTutorial(word);
}

void GridUIScript::RevealCellLook(Grid_Button* cell, const std::string& letter, float font_size) {
    if (cell->txt) {
        std::string upper;
        for (char c : letter) upper += UpperLetter(c);
        cell->txt->SetText(upper);
        cell->txt->SetFontSize(font_size);
        cell->txt->SetColor(kRevealedLetter);
    }
    if (cell->Cell) {
        cell->Cell->SetSprite(Collision_Sprite);
        cell->Cell->SetColor(engine::Color::white());
    }
}

// Drops empty references as well as cells tagged "Full", the tag DrawWordOnTheGrid sets on
// revealed cells.
void GridUIScript::RemoveRevealedFromVisible() {
    std::erase_if(Visible_Buttons, [](const auto& cell) { return !cell || cell->CompareTag("Full"); });
}

// Prunes the list before answering, so the call changes Visible_Buttons.
bool GridUIScript::HiddenCellLeft() {
    RemoveRevealedFromVisible();
    return !Visible_Buttons.empty();
}

// Pulses the cell to 1.2 and back in 0.2 seconds. The kill callback restores scale 1, so a pulse
// stopped halfway doesn't leave the cell enlarged.
void GridUIScript::AnimateButton(Grid_Button* cell) {
    auto sequence = engine::Tweens::Sequence();
    sequence.Append(engine::Tweens::Scale(cell->transform(), 1.2f, 0.1f));
    sequence.Append(engine::Tweens::Scale(cell->transform(), 1.0f, 0.1f));
    engine::Ref<Grid_Button> ref(cell);
    sequence.SetTarget(this).OnKill([ref] {
        if (ref) ref->transform()->SetLocalScale({1, 1, 1});
    });
}

void GridUIScript::DrawWordOnTheGrid(const std::string& word) {
    auto entry = std::find_if(wordsInTheGrid.begin(), wordsInTheGrid.end(), [&](const auto& w) { return w.word == word; });
    if (entry == wordsInTheGrid.end()) return;  // drawn meanwhile
    // A copy, because the word's entry is erased from wordsInTheGrid further down.
    const Word record = *entry;
    auto cells = CellsOf(record);
    auto gm = GameManagerScript::Instance;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        Grid_Button* cell = cells[i];
        if (!cell) continue;
        // Cell i takes letter i: for "cat", cell 1 shows "A".
        RevealCellLook(cell, record.word.substr(i, 1), GameFontSize(fontSize));
        AnimateButton(cell);
        cell->Beam_Alien();
        cell->CollectTheCoin();
        // A cell shared with an earlier word is already "Full" and isn't saved again. This test
        // has to precede the tagging below, and it follows RevealCellLook so that the saved text
        // is the revealed letter.
        if (!cell->CompareTag("Full") && gm && cell->txt)
            gm->SaveSolvedSquares(cell->transform()->parent()->gameObject()->name(), cell->gameObject()->name(),
                                  cell->txt->text());
        cell->gameObject()->SetTag("Full");
    }
    // The word's cells reach the disk with the word, so a closed or killed game resumes from here.
    LocalStorageManager::Save();
    if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayInGameEffects("Found");
    // The word changes lists before PlayerStrickes and CheckGrid run, so both already find it
    // among the drawn words.
    wordsDrawnBefore.push_back(record);
    std::erase_if(wordsInTheGrid, [&](const auto& w) { return w.word == word; });
    PlayerStrickes();
    CheckGrid();
}

}  // namespace quabon
