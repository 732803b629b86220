/*
 * Writes the fixed texts of two scenes in the app language. Start subscribes to language changes
 * and then fills the texts once, and a later change runs the same FillTexts through the handler.
 * The listener id is kept so that the subscription can be ended.
 */
#include "app/localization_in_game.h"

#include <string>

#include "app/app_language.h"
#include "app/game_manager_script.h"

namespace quabon {

namespace {

// Shows 0 experience while no game manager exists.
void FillExperienceLabel(const engine::Ref<ui::Text>& label) {
    if (!label) return;
    const int xp = GameManagerScript::Instance ? GameManagerScript::Instance->PlayerXP : 0;
    label->SetText(LocalizedTextWith("XPLevel", std::to_string(xp)));
}

}  // namespace

void LocalizationInGame::Start() {
    engine::Ref<LocalizationInGame> self(this);
    // The listener holds a Ref and checks it, so a call that comes after the component is gone
    // does nothing.
    language_listener_ = SubscribeLanguageChanged(language_listener_, [self] {
        if (self) self->ChangeAppLanguageHandler();
    });
    FillTexts();
}

void LocalizationInGame::OnDestroy() { UnsubscribeLanguageChanged(language_listener_); }

void LocalizationInGame::ChangeAppLanguageHandler() { FillTexts(); }

void LocalizationInGame::FillTexts() {
    RefillLocalizedTexts();
    if (AppLangPopup) AppLangPopup->FillLabels();
    FillExperienceLabel(XPTxt);
    // Only the exact code "ar" aligns right; another language, or no game manager, aligns left.
    const bool arabic = GameManagerScript::Instance && GameManagerScript::Instance->AppLang() == "ar";
    for (const auto* entry : {&AppLangBtn, &PrivacyBtn, &RateUsBtn, &TermsBtn})
        if (*entry) (*entry)->SetAlignment(arabic ? ui::TextAnchor::MiddleRight : ui::TextAnchor::MiddleLeft);
}

void LocalizationInOnline::Start() {
    engine::Ref<LocalizationInOnline> self(this);
    language_listener_ = SubscribeLanguageChanged(language_listener_, [self] {
        if (self) self->ChangeAppLanguageHandler();
    });
    FillTexts();
}

void LocalizationInOnline::OnDisable() { UnsubscribeLanguageChanged(language_listener_); }
void LocalizationInOnline::OnDestroy() { UnsubscribeLanguageChanged(language_listener_); }

void LocalizationInOnline::ChangeAppLanguageHandler() { FillTexts(); }

void LocalizationInOnline::FillTexts() {
    RefillLocalizedTexts();
    FillExperienceLabel(XPTxt);
}

}  // namespace quabon
