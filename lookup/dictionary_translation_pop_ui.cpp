#include "lookup/dictionary_translation_pop_ui.h"

#include "app/audio_manager_script.h"
#include "app/game_manager_script.h"
#include "engine/ui/ui_tweens.h"

namespace quabon {

void DictionaryTranslationPopUI::Awake() {
    if (!PopLayer) PopLayer = GetComponent<ui::Image>();
    if (exitButoon) {
        engine::Ref<DictionaryTranslationPopUI> self(this);
        exitButoon->onClick().AddListener([self] {
            if (self) self->ExitButton();
        });
    }
}

void DictionaryTranslationPopUI::IninilizeTheWordPanel(const std::vector<std::string>& /*words*/,
                                                       int /*charactersCount*/) {
    wordsInLevel.clear();
    if (DictionaryText) DictionaryText->SetText("");
    if (TranslatorText) TranslatorText->SetText("");
    if (!wordsParent) return;
    engine::Transform* strip = wordsParent->transform();
    for (int i = 0; i < strip->childCount(); ++i) strip->GetChild(i)->gameObject()->SetActive(false);
}

void DictionaryTranslationPopUI::UpdateList(const std::string& word) {
    wordsInLevel.push_back(word);
    if (!wordsParent) return;
    engine::Transform* strip = wordsParent->transform();
    for (std::size_t i = 0; i < wordsInLevel.size(); ++i) {
        engine::Transform* button = strip->GetChild(static_cast<int>(i));
        if (!button) break;
        if (auto text = button->gameObject()->GetComponentInChildren<ui::Text>(true)) text->SetText(wordsInLevel[i]);
        button->gameObject()->SetActive(true);
    }
}

void DictionaryTranslationPopUI::ShowPopUp() {
    if (PopLayer) ui::UITweens::Fade(PopLayer.get(), 0.8f, 0.2f).SetTarget(this);
    if (POPUP) engine::Tweens::Scale(POPUP.get(), 1.0f, 0.2f).SetTarget(this);
}

void DictionaryTranslationPopUI::ExitButton() {
    if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayClick();
    engine::Ref<DictionaryTranslationPopUI> self(this);
    if (PopLayer) ui::UITweens::Fade(PopLayer.get(), 0, 0.2f).SetTarget(this);
    if (POPUP)
        engine::Tweens::Scale(POPUP.get(), 0.0f, 0.2f).SetTarget(this).OnComplete([self] {
            if (self) self->gameObject()->SetActive(false);
        });
    else gameObject()->SetActive(false);
}

}  // namespace quabon
