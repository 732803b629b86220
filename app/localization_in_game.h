#pragma once

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui/text.h"

namespace quabon {

class ChooseAppLanguage;

// The fixed texts of "InGame", written in the app language when the scene starts and again on every
// change of the app language: the texts the builders bound to their keys, the experience label and
// the language popup's names; the menu entries then line up with the reading direction.
class LocalizationInGame : public engine::Behaviour {
public:
    engine::Ref<ui::Text> XPTxt;
    engine::Ref<ui::Text> AppLangBtn, PrivacyBtn, RateUsBtn, TermsBtn;
    engine::Ref<ChooseAppLanguage> AppLangPopup;

    void FillTexts();
    void ChangeAppLanguageHandler();

    void Start() override;
    void OnDestroy() override;

private:
    int language_listener_ = 0;
};

// The same for "Online", where the language cannot be changed: it stops listening once disabled.
class LocalizationInOnline : public engine::Behaviour {
public:
    engine::Ref<ui::Text> XPTxt;

    void FillTexts();
    void ChangeAppLanguageHandler();

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    int language_listener_ = 0;
};

}  // namespace quabon
