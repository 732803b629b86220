// First-play gifts of the early career levels and the restore of a level's saved progress.
#include "app/audio_manager_script.h"
#include "app/game_manager_script.h"
#include "app/local_storage_manager.h"
#include "crossword/grid_button.h"
#include "crossword/grid_ui_script.h"
#include "crossword/saved_progress.h"
#include "crossword/tutorial_script.h"

namespace quabon {

// Only the current career level or today's daily level has saved text to read. For a replayed
// career level saved stays empty, so there are no gifts and nothing is restored.
void GridUIScript::GetTheSavedSquares(int lvlID) {
    auto gm = GameManagerScript::Instance;
    if (!gm) return;
    std::string saved;
    if (gm->Mode() == GameMode::DailyChallenge && lvlID == gm->DailyChallengeLevelID)
        saved = LocalStorageManager::GetString("SavedDaily");
    else if (gm->Mode() == GameMode::Career && lvlID == gm->Current_Level)
        saved = LocalStorageManager::GetString("SavedCareer");

    if (gm->Mode() == GameMode::Career && lvlID == gm->Current_Level) {
        // An empty save stands for a fresh start. Level 5 adds one bee to the count, while levels
        // 2 to 4 set their count to 1.
        if (lvlID == 5 && saved.empty()) gm->beesCount += 1;
        if (lvlID == 1) {
            if (Tutorial) Tutorial->gameObject()->SetActive(true);
            StartMatchingTutorial(saved);
        }
        if (saved.empty() && lvlID >= 2 && lvlID <= 4) {
            const char* type = lvlID == 2 ? "hint" : lvlID == 3 ? "point" : "rocket";
            (lvlID == 2 ? gm->hintsCount : lvlID == 3 ? gm->pointerCount : gm->rocketsCount) = 1;
            // Refreshed after the count changes, so the button texts include the gift before its
            // tutorial opens.
            ControlAbilitiesTexts();
            GoToSuitableTutorial(type);
        }
    }

    if (saved.empty()) return;
    for (const auto& entry : crossword::SplitPieces(saved, ',')) {
        auto square = crossword::ParseSavedSquare(entry);
        if (!square) {
            ClearrogressWhenConflict();
            return;
        }
        // ShowTheCell has already wiped the stored text when it returns false, so the rest of the
        // entries are dropped.
        if (!ShowTheCell(square->row, square->cell, square->letter)) return;
    }
}

// Saved rows and cells count from 1 and the grid from 0, so "3-5-a" checks the cell at 2, 4. A
// repeated entry counts as a conflict, because the first one changed the tag from Used to Full.
bool GridUIScript::ShowTheCell(int row, int cell, const std::string& content) {
    Grid_Button* button = CellAt(row - 1, cell - 1);
    if (!button || !button->CompareTag("Used")) {
        ClearrogressWhenConflict();
        return false;
    }
    // A letter other than the level's own at that cell means the progress belongs to another level.
    auto expected = letters_.find({row - 1, cell - 1});
    // Case is ignored, and a saved piece longer than one byte never matches. What gets shown is
    // the level's own letter, not the saved text.
    std::string letter = crossword::ToLower(content);
    if (expected == letters_.end() || letter.size() != 1 ||
        crossword::ToLower(std::string(1, expected->second)) != letter) {
        ClearrogressWhenConflict();
        return false;
    }
    button->gameObject()->SetTag("Full");
    RemoveRevealedFromVisible();
    RevealCellLook(button, std::string(1, expected->second), currentFontSizeForGrid);
    auto sequence = engine::Tweens::Sequence();
    sequence.Append(engine::Tweens::Scale(button->transform(), 1.25f, 0.1f));
    sequence.Append(engine::Tweens::Scale(button->transform(), 1.0f, 0.1f));
    // The reference goes null if the cell is destroyed during the 0.2 s pulse, and the handler
    // restores the scale if the pulse is cut short.
    engine::Ref<Grid_Button> cell_ref(button);
    sequence.SetTarget(this).OnKill([cell_ref] {
        if (cell_ref) cell_ref->transform()->SetLocalScale({1, 1, 1});
    });
    return true;
}

// Anything but career mode, even a missing game manager, clears the daily text. Cells already
// revealed stay on the board; only the stored text goes.
void GridUIScript::ClearrogressWhenConflict() {
    auto gm = GameManagerScript::Instance;
    bool career = gm && gm->Mode() == GameMode::Career;
    LocalStorageManager::SetString(career ? "SavedCareer" : "SavedDaily", "");
    LocalStorageManager::Save();
}

}  // namespace quabon
