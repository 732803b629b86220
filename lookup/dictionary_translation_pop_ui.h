#pragma once

#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace quabon {

// The look-up popup of a play board: the strip of words found in the level, in the order found.
// Definitions and translations join later; opening and closing already work.
class DictionaryTranslationPopUI : public engine::Behaviour {
public:
    std::vector<std::string> wordsInLevel;

    engine::Ref<ui::Image> PopLayer;
    engine::Ref<engine::Transform> POPUP;
    engine::Ref<engine::GameObject> wordsParent;  // its children are the word buttons, each with one text
    engine::Ref<ui::Text> DictionaryText;
    engine::Ref<ui::Text> TranslatorText;
    engine::Ref<ui::Button> exitButoon;

    void Awake() override;

    // At level start: forgets the found words and hides the strip. The arguments are not used.
    void IninilizeTheWordPanel(const std::vector<std::string>& words, int charactersCount);
    // A word found: appended and shown on the strip (beyond the last button it is kept, not shown).
    void UpdateList(const std::string& word);
    void ShowPopUp();
    void ExitButton();
};

}  // namespace quabon
