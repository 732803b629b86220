/*
 * Turns keys into text of the current app language, shapes it for display and rewrites bound texts
 * when asked. SetLocalizedText leaves a LocalizedLabel on the text's object with the key and the
 * exact string it wrote; RefillLocalizedTexts later visits the labels, which write afresh if that
 * string is still shown. ChooseAppLanguage hands a chosen code to the game manager and the
 * localization library, then marks the matching label.
 */
#include "app/app_language.h"

#include <vector>

#include "app/audio_manager_script.h"
#include "app/game_manager_script.h"
#include "app/game_platform.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "platform/text/arabic_shaper.h"

namespace quabon {
namespace {

constexpr float PopupSeconds = 0.2f;
constexpr engine::Color CurrentLabelColor = engine::Color::FromBytes(213, 127, 244, 255);

// The stored app language; without a game manager, the library's language stands in for it.
std::string CurrentAppLang() {
    if (GameManagerScript::Instance) return GameManagerScript::Instance->AppLang();
    if (auto* services = GamePlatform::GetOrNull()) return services->localization().current_language();
    // Empty means no language is known: DisplayShaping then returns the text as it came, and
    // ChooseAppLanguage::OnEnable leaves the labels as they are.
    return "";
}

}  // namespace

std::string DisplayShaping(std::string_view text, bool rtl) {
    if (rtl) return platform::shape_rtl(text, platform::DigitStyle::Eastern);
    // Returns before the tag removal, so outside Arabic the rich-text tags stay in the text.
    if (CurrentAppLang() != "ar") return std::string(text);
    return platform::shape_rtl(platform::remove_rich_text_tags(text), platform::DigitStyle::Eastern);
}

std::string PlainShaping(std::string_view text) { return platform::shape_rtl(text, platform::DigitStyle::Keep); }

std::string StringExtensions::Localize(std::string_view key) {
    auto* services = GamePlatform::GetOrNull();
    return services ? services->localization().text(key) : std::string(key);
}

std::string LocalizedText(std::string_view key) { return DisplayShaping(StringExtensions::Localize(key)); }

std::string LocalizedTextWith(std::string_view key, std::string_view tail) {
    return DisplayShaping(StringExtensions::Localize(key) + std::string(tail));
}

void SetLocalizedText(const engine::Ref<ui::Text>& text, std::string_view key) {
    if (!text) return;
    // An object keeps one label: a second call for the same text replaces the key instead of
    // adding another binding.
    auto label = text->gameObject()->GetComponent<LocalizedLabel>();
    if (!label) label = text->gameObject()->AddComponent<LocalizedLabel>();
    label->key = std::string(key);
    // Keeps the shaped string, not the raw one, because Refill compares it with what the text
    // element holds.
    label->written = LocalizedText(key);
    text->SetText(label->written);
}

void LocalizedLabel::Refill() {
    auto text = gameObject()->GetComponent<ui::Text>();
    // If the label wrote "Score" and a component then set "Score 12", the strings differ and
    // "Score 12" stays.
    if (!text || text->text() != written) return;
    written = LocalizedText(key);
    text->SetText(written);
}

void RefillLocalizedTexts() {
    auto* engine = engine::Engine::CurrentOrNull();
    if (!engine) return;
    std::vector<engine::GameObject*> objects;
    // The list is complete before the first text is written. Inactive objects are in it, so a
    // closed popup already has the new language when it opens.
    engine->CollectHierarchy(true, objects);
    for (engine::GameObject* object : objects)
        if (auto label = object->GetComponent<LocalizedLabel>()) label->Refill();
}

int SubscribeLanguageChanged(int previous_id, std::function<void()> handler) {
    auto* services = GamePlatform::GetOrNull();
    if (!services) return 0;
    auto& library = services->localization();
    if (previous_id) library.remove_language_changed(previous_id);
    // The wrapper drops the library's argument so that handlers take none. The subscription lasts
    // until its id is removed, so an owner captured by the handler must unsubscribe before it goes
    // away.
    return library.add_language_changed([handler = std::move(handler)](platform::Localization&) { handler(); });
}

void UnsubscribeLanguageChanged(int& id) {
    if (!id) return;
    if (auto* services = GamePlatform::GetOrNull()) services->localization().remove_language_changed(id);
    // Cleared even when the services are already gone, so a second call does nothing.
    id = 0;
}

// Labels, Buttons, AppLanguageCodes and the keys in FillLabels are matched by index alone: index 3
// is frenchTxt, French, "fr" and "French". A new language has to take the same place in all four.
std::array<engine::Ref<ui::Text>*, 7> ChooseAppLanguage::Labels() {
    return {&arabicTxt, &englishTxt, &turkishTxt, &frenchTxt, &portugeseTxt, &germanTxt, &spanishTxt};
}

std::array<engine::Ref<ui::Button>*, 7> ChooseAppLanguage::Buttons() {
    return {&Arabic, &English, &Turkish, &French, &Portugese, &German, &Spanish};
}

void ChooseAppLanguage::Start() {
    if (Exit) Exit->onClick().AddListener(this, &ChooseAppLanguage::ExitOnClick);
    auto buttons = Buttons();
    // The click handlers hold a Ref and test it, so a click that comes after this component is
    // gone does nothing.
    engine::Ref<ChooseAppLanguage> self(this);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (!*buttons[i]) continue;
        std::string code(AppLanguageCodes[i]);
        (*buttons[i])->onClick().AddListener([self, code] {
            if (self) self->ChangeAppLanguage(code);
        });
    }
}

// Marks the label again at each enabling, which picks up a language changed elsewhere while the
// popup was closed.
void ChooseAppLanguage::OnEnable() {
    std::string lang = CurrentAppLang();
    if (!lang.empty()) SetCurrentLangEffect(lang);
}

void ChooseAppLanguage::FillLabels() {
    // These are lookup keys, not display text, so their spelling has to match the localization
    // tables.
    static constexpr std::array<const char*, 7> kKeys{"Arabic", "English", "Turkish", "French",
                                                     "Portugese", "German", "Spanish"};
    auto labels = Labels();
    for (std::size_t i = 0; i < labels.size(); ++i)
        if (*labels[i]) (*labels[i])->SetText(DisplayShaping(StringExtensions::Localize(kKeys[i]), true));
}

void ChooseAppLanguage::ChangeAppLanguage(const std::string& lang) {
    // The game manager goes first because CurrentAppLang asks it before the library: code that
    // reacts to the library's change then already finds the new code.
    if (GameManagerScript::Instance) GameManagerScript::Instance->SetAppLang(lang);
    if (auto* services = GamePlatform::GetOrNull()) services->localization().set_language(lang);
    SetCurrentLangEffect(lang);
}

void ChooseAppLanguage::SetCurrentLangEffect(const std::string& Language) {
    // Plain looks first, so the label marked before loses its mark. A code outside
    // AppLanguageCodes leaves all seven plain.
    ResetTexts();
    auto labels = Labels();
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (AppLanguageCodes[i] != Language || !*labels[i]) continue;
        ui::Text& label = **labels[i];
        label.SetColor(CurrentLabelColor);
        label.SetFontSize(CurrentFontSize);
        label.SetFontStyle(ui::FontStyle::Bold);
    }
}

void ChooseAppLanguage::ResetTexts() {
    for (auto* label : Labels()) {
        if (!*label) continue;
        (*label)->SetColor(engine::Color::white());
        (*label)->SetFontSize(PlainFontSize);
        (*label)->SetFontStyle(ui::FontStyle::Normal);
    }
}

void ChooseAppLanguage::ExitOnClick() {
    if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayClick();
    // The popup is switched off after the 0.2 second shrink; the Ref covers its being destroyed
    // meanwhile. It ends at scale 0, so showing it again takes scaling up as well as activating.
    engine::Ref<engine::GameObject> popup(gameObject());
    engine::Tweens::Scale(transform(), 0, PopupSeconds).OnComplete([popup] {
        if (popup) popup->SetActive(false);
    });
}

void TestTheFont::Start() {
    for (auto* text : {&txt1, &txt2, &txt3, &txt4})
        if (*text) (*text)->SetText(DisplayShaping((*text)->text(), true));
}

}  // namespace quabon
