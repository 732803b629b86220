#pragma once

// The app language: texts by key in the current language, the two shaping forms, the app-language
// popup and the font check component.
//
// Game code takes a localised text through one of these calls with the key as a string literal:
// StringExtensions::Localize("Key"), LocalizedText("Key") or SetLocalizedText(text, "Key"). The
// localisation tables' test finds the keys the code uses by those calls (and by the library's own
// text("Key")), so a key written any other way is not checked against the seven tables.

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "engine/behaviour.h"
#include "engine/ref.h"

namespace ui {
class Button;
class Text;
}  // namespace ui

namespace quabon {

// The app languages in the order of the app-language popup's buttons.
inline constexpr std::array<std::string_view, 7> AppLanguageCodes = {"ar", "en", "tr", "fr", "pt", "de", "es"};

// Display shaping. With rtl false (the form filled texts use) the text changes only while the app
// language is "ar": rich-text tags removed, then shaped right to left with Eastern Arabic digits.
// With rtl true the text is shaped whatever the language, tags kept.
std::string DisplayShaping(std::string_view text, bool rtl = false);

// Plain shaping: right to left with the digits kept, whatever the app language (player names).
std::string PlainShaping(std::string_view text);

struct StringExtensions {
    // The library's text for key in the current language, unshaped; the key itself without a library.
    static std::string Localize(std::string_view key);
};

// The display shaping (rtl false) of the text for key: what a component shows.
std::string LocalizedText(std::string_view key);

// The text for key followed by `tail` (a number, a name), display-shaped as a whole: in Arabic the
// tail takes its place by the bidirectional algorithm, with the table's own spacing.
std::string LocalizedTextWith(std::string_view key, std::string_view tail);

// Fills a text element with LocalizedText(key) and binds it to key, so that every later change of
// the app language writes it again; a missing element is left alone.
void SetLocalizedText(const engine::Ref<ui::Text>& text, std::string_view key);

// The binding of a text to its key, on the text's object. A text that its component has changed
// since the label wrote it is the component's: the label leaves it alone from then on.
class LocalizedLabel : public engine::Behaviour {
public:
    std::string key;
    std::string written;

    void Refill();
};

// Writes every bound text of the loaded scenes again in the app language, active or not.
void RefillLocalizedTexts();

// Subscribes a handler to the library's language-changed event (removing an earlier subscription
// under the same id first) and returns the id to remove it with; 0 without a library.
int SubscribeLanguageChanged(int previous_id, std::function<void()> handler);
void UnsubscribeLanguageChanged(int& id);

class ChooseAppLanguage : public engine::Behaviour {
public:
    engine::Ref<ui::Button> Exit;
    engine::Ref<ui::Button> Arabic, English, Turkish, French, Portugese, German, Spanish;
    engine::Ref<ui::Text> arabicTxt, englishTxt, turkishTxt, frenchTxt, portugeseTxt, germanTxt, spanishTxt;

    // Each label names its language by the language's key, shaped whatever the app language: the
    // name in Arabic script reads right to left in every language.
    void FillLabels();
    void ChangeAppLanguage(const std::string& lang);
    void SetCurrentLangEffect(const std::string& Language);
    void ResetTexts();
    void ExitOnClick();

    // The current-language look of a label, and the plain one.
    static constexpr float CurrentFontSize = 120;
    static constexpr float PlainFontSize = 100;

protected:
    void OnEnable() override;
    void Start() override;

private:
    std::array<engine::Ref<ui::Text>*, 7> Labels();
    std::array<engine::Ref<ui::Button>*, 7> Buttons();
};

// Replaces each of its texts by its display shaping with rtl true when it starts.
class TestTheFont : public engine::Behaviour {
public:
    engine::Ref<ui::Text> txt1, txt2, txt3, txt4;

protected:
    void Start() override;
};

}  // namespace quabon
