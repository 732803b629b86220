#pragma once

#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/event.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"

namespace quabon {

// The translation language chooser: one button per language of the table (each button and its text
// named by the language's English name) and a back button. A press stores the language's code in
// GameManagerScript::TranslatorLanguage and saves the profile.
class TranslationScript : public engine::Behaviour {
public:
    using UpdateStatus = engine::Event<>;
    // Raised when a chooser opened from the look-up popup closes.
    static inline UpdateStatus OnUpdateLanguage;

    std::vector<engine::Ref<ui::Button>> Languages;
    engine::Ref<ui::Button> backBtn;
    engine::Ref<engine::GameObject> BG;
    bool isMain = false;
    bool IsPlayerSelectLanguageInGame = false;
    std::string selectedLanguageCode;
    engine::Ref<ui::Canvas> DictionaryBtn;

    void Awake() override;
    void OnEnable() override;

    static std::string GetCodeFromLanguage(const std::string& language);
    static std::string GetLanguageFromCode(const std::string& language);
    void LanguageButtonOnClick();
    void ExitTranslator(bool Online);
    void HideTranslator(bool Online);
    void OpenPopupInGame() { IsPlayerSelectLanguageInGame = true; }

private:
    void ResetButtons();
    static void Highlight(ui::Button& button);
};

}  // namespace quabon
