// Smallest form of the extra words until their flights and popup land: a found extra pays its coin
// at once and counts on the extras button.
#include <algorithm>

#include "app/audio_manager_script.h"
#include "app/game_manager_script.h"
#include "crossword/grid_ui_script.h"

namespace quabon {

void GridUIScript::ExtraWordFound(const std::string& word) {
    extraCount += 1;
    extrasFilledBefore.push_back(word);
    std::erase(extras, word);
    if (isItFirstExtra) {
        isItFirstExtra = false;
        if (ExtraWords) {
            if (auto image = ExtraWords->GetComponent<ui::Image>()) image->SetSprite(ExtraPressable);
            ExtraWords->SetInteractable(true);
        }
        if (CollectedExtraCount) CollectedExtraCount->SetActive(true);
    }
    if (ExtraCounter) ExtraCounter->SetText(std::to_string(extraCount));
    if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayInGameEffects("Extra");
    if (auto gm = GameManagerScript::Instance) {
        gm->coinsCount += 1;
        gm->RefreshCoinsTexts();
        gm->SaveDataLocally();
    }
}

void GridUIScript::ExtraAddedBefore() {
    if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayInGameEffects("Existing");
}

void GridUIScript::HideExtraWordsInPopup() {
    // No popup of found extras yet.
}

}  // namespace quabon
