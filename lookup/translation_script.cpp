/*
 * Runs the language chooser: it lights the current language's button when shown, stores and saves
 * a newly pressed language, and shrinks away on closing. Buttons are tied to languages only by
 * object names, which must equal the table's English names exactly. Both places that light a
 * button call ResetButtons first, so at most one is lit.
 */
#include "lookup/translation_script.h"

#include <cmath>

#include "app/audio_manager_script.h"
#include "app/game_manager_script.h"
#include "engine/tween/tweens.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "lookup/language_table.h"

namespace quabon {
namespace {

const engine::Color kHighlight = engine::Color::FromBytes(46, 20, 84, 255);
constexpr const char* kButton = "PurpleBtn";
constexpr const char* kChosenButton = "YellowBtn";
// kNameEnds is the width kept free for both rounded ends together.
constexpr float kNameSize = 84, kNameEnds = 90;

void PlayClick() {
    if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayClick();
}

ui::Text* TextOf(ui::Button& button) { return button.gameObject()->GetComponentInChildren<ui::Text>(true).get(); }

}  // namespace

std::string TranslationScript::GetCodeFromLanguage(const std::string& language) { return CodeFromLanguage(language); }
std::string TranslationScript::GetLanguageFromCode(const std::string& language) { return LanguageFromCode(language); }

void TranslationScript::Awake() {
    // The callbacks capture a reference and test it before use, since a press may arrive when the
    // chooser is gone.
    engine::Ref<TranslationScript> self(this);
    if (backBtn)
        backBtn->onClick().AddListener([self] {
            bool online = GameManagerScript::Instance && GameManagerScript::Instance->Mode() == GameMode::Online;
            if (self) self->ExitTranslator(online);
        });
    for (auto& button : Languages)
        if (button)
            button->onClick().AddListener([self] {
                if (self) self->LanguageButtonOnClick();
            });
    if (BG && GameManagerScript::Instance) {
        float factor = GameManagerScript::Instance->Factor();
        BG->transform()->SetLocalScale({factor, factor, factor});
    }
}

void TranslationScript::ResetButtons() {
    for (auto& button : Languages) {
        if (!button) continue;
        if (auto image = button->gameObject()->GetComponent<ui::Image>()) image->SetSprite(kButton);
        if (ui::Text* text = TextOf(*button)) {
            text->SetFontStyle(ui::FontStyle::Bold);
            text->SetColor(engine::Color::white());
            // A long name shrinks to stay clear of its button's rounded ends.
            text->SetFontSize(kNameSize);
            // The width is measured at full size, so an earlier shrink does not affect it. A 540
            // wide button leaves room for 450; a name 500 wide drops to floor(84 × 450 / 500) =
            // 75.
            const float room = button->transform()->sizeDelta().x - kNameEnds;
            const float width = text->preferredWidth();
            if (width > room) text->SetFontSize(std::floor(kNameSize * room / width));
        }
    }
}

// The chosen language's button lights up; its name keeps its size, so it stays inside.
void TranslationScript::Highlight(ui::Button& button) {
    if (auto image = button.gameObject()->GetComponent<ui::Image>()) image->SetSprite(kChosenButton);
    if (ui::Text* text = TextOf(button)) text->SetColor(kHighlight);
}

void TranslationScript::OnEnable() {
    // Holds the English name, which is what the button objects are named by. An unknown code gives
    // "None", which matches no table name.
    selectedLanguageCode = GetLanguageFromCode(GameManagerScript::Instance ? GameManagerScript::Instance->TranslatorLanguage : "");
    ResetButtons();
    ui::Button* chosen = nullptr;
    for (auto& button : Languages)
        if (button && button->gameObject()->name() == selectedLanguageCode) {
            chosen = button.get();
            break;
        }
    // With no match the first button is lit, but nothing is stored until the player presses one.
    if (!chosen && !Languages.empty()) chosen = Languages.front().get();
    if (chosen) Highlight(*chosen);
}

void TranslationScript::LanguageButtonOnClick() {
    PlayClick();
    ResetButtons();
    // One handler serves all the language buttons, so the pressed one is taken from the event
    // system's current selection.
    ui::EventSystem* events = ui::EventSystem::current();
    engine::GameObject* pressed = events ? events->currentSelectedGameObject() : nullptr;
    if (!pressed) return;
    auto button = pressed->GetComponent<ui::Button>();
    if (button) Highlight(*button);
    ui::Text* text = button ? TextOf(*button) : nullptr;
    auto* game = GameManagerScript::Instance.get();
    if (!game) return;
    // Reads the object's name, not its label, which may be localised: the text named "Dutch"
    // stores "nl" whatever it shows. A button without a text stores "".
    game->TranslatorLanguage = GetCodeFromLanguage(text ? text->gameObject()->name() : "");
    game->SaveDataLocally();
}

void TranslationScript::ExitTranslator(bool /*Online*/) {
    PlayClick();
    if (IsPlayerSelectLanguageInGame && OnUpdateLanguage.HasHandlers()) OnUpdateLanguage.Raise();
    if (!isMain && DictionaryBtn) {
        DictionaryBtn->SetOverrideSorting(true);
        DictionaryBtn->SetSortingOrder(2);
    }
    engine::Ref<TranslationScript> self(this);
    // The object is deactivated only once the 0.2 second shrink has ended; doing it at once would
    // cut the animation short.
    engine::Tweens::Scale(transform(), 0.0f, 0.2f).SetTarget(this).OnComplete([self] {
        if (self) self->HideTranslator(false);
    });
}

void TranslationScript::HideTranslator(bool /*Online*/) { gameObject()->SetActive(false); }

}  // namespace quabon
