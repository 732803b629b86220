// Classifying a spelled word, the streak, and the end of a level.
#include <algorithm>

#include "app/audio_manager_script.h"
#include "app/game_manager_script.h"
#include "app/local_storage_manager.h"
#include "crossword/grid_button.h"
#include "crossword/grid_rows.h"
#include "crossword/grid_ui_script.h"
#include "daily/custom_mode_popup.h"
#include "crossword/letter_spawner.h"
#include "crossword/in_game_effects.h"
#include "crossword/reward_popups_manager.h"
#include "lookup/dictionary_translation_pop_ui.h"

namespace quabon {

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

bool HasWord(const std::vector<crossword::Word>& list, const std::string& s) {
    return std::any_of(list.begin(), list.end(), [&](const auto& w) { return w.word == s; });
}

void PlayEffect(const char* name) {
    if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayInGameEffects(name);
}

}  // namespace

void GridUIScript::FillTheWord() {
    auto wheel = Letter_Spawner::Instance;
    auto gm = GameManagerScript::Instance;
    // A word whose letters are still flying is already counted: spelled again, it is a repeat.
    const bool in_flight = words_in_flight_.count(filledWord) > 0;
    bool handled = false;
    if (!in_flight) {
        // Every entry is tested, so a word placed twice counts twice.
        const std::size_t n = wordsInTheGrid.size();
        for (std::size_t i = 0; i < n && i < wordsInTheGrid.size(); ++i) {
            if (wordsInTheGrid[i].word != filledWord || HasWord(wordsDrawnBefore, filledWord)) continue;
            handled = true;
            gradeCount += 1;
            if (translatorPopUI) translatorPopUI->UpdateList(filledWord);
            AddWordToGrid(filledWord);
            if (wheel) wheel->Invoke_Hiding_Written_Word();
            if (gm && gm->Mode() == GameMode::DailyChallenge && !Contains(AlienWords, filledWord) &&
                OnWrongAttempt.HasHandlers())
                OnWrongAttempt.Raise();
        }
    }
    if (!handled) {
        const std::string lower = crossword::ToLower(filledWord);
        // An extra still flying to its button has been counted: spelled again, it is a repeat.
        const bool extra_in_flight = extras_in_flight_.count(lower) > 0;
        if (Contains(extras, lower) && !extra_in_flight) {
            if (translatorPopUI) translatorPopUI->UpdateList(filledWord);
            ExtraWordFound(lower);
            if (wheel) wheel->Invoke_Hiding_Written_Word();
        } else if (in_flight || HasWord(wordsDrawnBefore, filledWord)) {
            ShowSuitableTutorial();
            ShakeTheWord(filledWord);
            if (wheel) wheel->Hide_Written_Word();
        } else if (extra_in_flight || Contains(extrasFilledBefore, lower)) {
            ExtraAddedBefore();
            if (wheel) wheel->Hide_Written_Word();
        } else {
            ShowSuitableTutorial();
            if (wheel) wheel->Wrong_Word_Animation();
            PlayEffect("Wrong");
            if (filledWord.size() > 2) gradeCount = 0;
        }
    }
    CheckGrid();
}

void GridUIScript::ShakeTheWord(const std::string& word) {
    auto it = WordsWithTheirButtons.find(word);
    if (it == WordsWithTheirButtons.end()) return;
    std::string direction;
    for (const auto& w : wordsDrawnBefore)
        if (w.word == word) {
            direction = w.wordAlignment;
            break;
        }
    if (direction.empty())  // still flying: the placement gives the direction
        for (const auto& w : gridWords)
            if (w.word == word) {
                direction = w.wordAlignment;
                break;
            }
    PlayEffect("Existing");
    const bool vertical = direction == "v" || direction == "V";
    for (auto& cell : it->second) {
        if (!cell) continue;
        engine::Transform* t = cell->transform();
        const engine::Vector2 p = t->anchoredPosition();
        auto along = [&](float d) { return vertical ? engine::Vector2{p.x, p.y + d} : engine::Vector2{p.x + d, p.y}; };
        auto sequence = engine::Tweens::Sequence();
        sequence.Append(engine::Tweens::AnchorPos(t, along(20), 0.1f));
        sequence.Append(engine::Tweens::AnchorPos(t, along(-20), 0.2f));
        sequence.Append(engine::Tweens::AnchorPos(t, p, 0.1f));
        engine::Ref<Grid_Button> ref(cell);
        sequence.SetTarget(this).OnKill([ref, p] {
            if (ref) ref->transform()->SetAnchoredPosition(p);
        });
    }
}

void GridUIScript::PlayerStrickes() { ShowStreak(playerStreaks.get(), gradeCount); }

void GridUIScript::CheckGrid() {
    if (!HiddenCellLeft()) CompleteLevel();
}

void GridUIScript::CompleteLevel() {
    // A level ends once: a word spelled after the last reveal, or a projectile landing on a cell an
    // ability reserved, must not hand out a second popup.
    if (level_completed_) return;
    level_completed_ = true;
    In_Game_Effects::Level_Completed = true;
    CloseLevelTutorials();
    auto gm = GameManagerScript::Instance;
    // A level's letters are cleared by its popup, in the save that advances and pays the level:
    // cleared here, a kill before the popup opens would lose both the words and the win.
    LocalStorageManager::Save();
    if (gm && gm->Mode() == GameMode::CustomBuilt) FinishCustomModeChallenge(true);
    else if (Reward_Popups_Script) Reward_Popups_Script->Level_Complete();
}

void GridUIScript::FinishCustomModeChallenge(bool result) {
    if (!Popup) return;
    Popup->SetActive(true);
    if (auto popup = Popup->GetComponent<CustomModePopup>()) popup->ShowFinishPopup(result);
}

void GridUIScript::RefreshTheWordsStatus() {
    for (const auto& text : WordOrder) {
        const auto& cells = WordsWithTheirButtons[text];
        bool all_full = std::all_of(cells.begin(), cells.end(), [](const auto& c) { return c && c->CompareTag("Full"); });
        if (!all_full || !HasWord(wordsInTheGrid, text) || HasWord(wordsDrawnBefore, text)) continue;
        for (const auto& w : wordsInTheGrid)
            if (w.word == text) {
                wordsDrawnBefore.push_back(w);
                break;
            }
        if (translatorPopUI) translatorPopUI->UpdateList(text);
    }
}

}  // namespace quabon
