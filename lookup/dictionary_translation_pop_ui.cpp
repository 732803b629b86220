/*
 * Runs the look-up popup: a strip of found words above a dictionary tab and a translation tab.
 * UpdateList collects words as they are found, ShowPopUp sizes the strip and looks up the first
 * word, and later clicks send wordPressed to DictionaryManager or to the translator, depending on
 * IsDictionary. Those clients report back through static events that switch the loader. When an
 * end-of-game popup is open it is shrunk first and remembered in obj, and ExitButton brings it
 * back, so opening and closing have to stay paired.
 */
#include "lookup/dictionary_translation_pop_ui.h"

#include <algorithm>

#include "app/audio_manager_script.h"
#include "app/game_manager_script.h"
#include "engine/game_time.h"
#include "engine/instantiate.h"
#include "engine/tween/tweens.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/ui_tweens.h"
#include "lookup/dictionary_manager.h"
#include "lookup/google_cloud_translation.h"
#include "lookup/translation_script.h"
#include "platform/device/network_status.h"

namespace quabon {
namespace {

// The strip's words read light on their purple pills, the selected one gold and larger.
const engine::Color kSelectedWord = engine::Color::FromBytes(255, 215, 80, 255);
const engine::Color kWord = engine::Color::white();
// ShowPopUp scales by the ratio of these sizes, so a pill already has room for its word when
// selected.
constexpr float kWordSize = 96, kSelectedWordSize = 111;
constexpr float kPillEnds = 90, kPillHeight = 160, kPillSpacing = 25;
// Both prompt colours have alpha 0: ResetSelectLanguage sets them to hide the prompt, and
// PleaseSelectLanguage fades it in from there.
const engine::Color kPromptText = engine::Color::FromBytes(255, 237, 220, 0);
const engine::Color kPromptCaption = engine::Color::FromBytes(46, 20, 84, 0);

void PlayClick() {
    if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayClick();
}

void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

// The pointer is borrowed and is null for a null button or one without a text, so callers test it
// before use.
ui::Text* WordText(engine::Transform* button) {
    return button ? button->gameObject()->GetComponentInChildren<ui::Text>(true).get() : nullptr;
}

// The result is a reference, so the empty fallback is static; a local string would be gone before
// the caller read it.
const std::string& Language() {
    static const std::string none;
    return GameManagerScript::Instance ? GameManagerScript::Instance->TranslatorLanguage : none;
}

}  // namespace

bool DictionaryTranslationPopUI::Online() {
    return GameManagerScript::Instance && GameManagerScript::Instance->Mode() == GameMode::Online;
}

bool DictionaryTranslationPopUI::Reachable() { return platform::NetworkStatus::shared().reachable(); }

void DictionaryTranslationPopUI::Awake() {
    if (!PopLayer) PopLayer = GetComponent<ui::Image>();
    // The handlers hold this Ref and test it on each click, so a click that arrives after the
    // popup is gone does nothing.
    engine::Ref<DictionaryTranslationPopUI> self(this);
    auto bind = [&](const engine::Ref<ui::Button>& button, void (DictionaryTranslationPopUI::*handler)()) {
        if (button)
            button->onClick().AddListener([self, handler] {
                if (self) (self.get()->*handler)();
            });
    };
    bind(exitButoon, &DictionaryTranslationPopUI::ExitButton);
    bind(ExitDict, &DictionaryTranslationPopUI::ExitButton);
    bind(DictionaryBtn, &DictionaryTranslationPopUI::DictionaryOnClick);
    bind(ChooseLanguageBtn, &DictionaryTranslationPopUI::ShowTranslator);
    // This handler takes an argument, so it cannot go through bind; true asks for the click sound,
    // which UpdateStatus leaves out.
    if (TranslationBtn)
        TranslationBtn->onClick().AddListener([self] {
            if (self) self->TranslationOnClick(true);
        });
    if (wordsParent)
        for (int i = 0; i < wordsParent->transform()->childCount(); ++i)
            BindWordButton(*wordsParent->transform()->GetChild(i)->gameObject());
    IsDictionary = true;
    // The member has the same name as its type, so the type must be written with its namespace
    // here.
    if (!TranslationScript && LanguagesPanel) TranslationScript = LanguagesPanel->GetComponent<quabon::TranslationScript>();
    // With rich text off, any tags in a translation show as plain characters instead of being
    // applied as markup.
    if (TranslatorText) TranslatorText->SetSupportRichText(false);
    Subscribe();
}

// Old listeners are dropped first, so a button that is bound again or copied from a bound one
// still runs the handler once per click. The listener carries no word; WordButtonOnClick finds it
// from the pressed button.
void DictionaryTranslationPopUI::BindWordButton(engine::GameObject& button) {
    auto clickable = button.GetComponent<ui::Button>();
    if (!clickable) return;
    engine::Ref<DictionaryTranslationPopUI> self(this);
    clickable->onClick().RemoveAllListeners();
    clickable->onClick().AddListener([self] {
        if (self) self->WordButtonOnClick();
    });
}

// Removing before adding keeps one subscription per event however often this runs, and both Awake
// and OnEnable call it.
void DictionaryTranslationPopUI::Subscribe() {
    DictionaryManager::OnWordnikLoaded.Remove(this, &DictionaryTranslationPopUI::EnableLoader);
    DictionaryManager::OnWordnikLoaded.Add(this, &DictionaryTranslationPopUI::EnableLoader);
    GoogleCloudTranslation::OnFinishTranslation.Remove(this, &DictionaryTranslationPopUI::EnableLoader);
    GoogleCloudTranslation::OnFinishTranslation.Add(this, &DictionaryTranslationPopUI::EnableLoader);
}

// The events are static and outlive this popup, so a handler left behind would be called on an
// inactive or destroyed object.
void DictionaryTranslationPopUI::Unsubscribe() {
    DictionaryManager::OnWordnikLoaded.Remove(this, &DictionaryTranslationPopUI::EnableLoader);
    GoogleCloudTranslation::OnFinishTranslation.Remove(this, &DictionaryTranslationPopUI::EnableLoader);
    quabon::TranslationScript::OnUpdateLanguage.Remove(this, &DictionaryTranslationPopUI::UpdateStatus);
}

void DictionaryTranslationPopUI::OnEnable() {
    Subscribe();
    quabon::TranslationScript::OnUpdateLanguage.Remove(this, &DictionaryTranslationPopUI::UpdateStatus);
    // UpdateStatus drops this subscription once a language is chosen, so each enabling has to add
    // it again.
    quabon::TranslationScript::OnUpdateLanguage.Add(this, &DictionaryTranslationPopUI::UpdateStatus);
}

void DictionaryTranslationPopUI::OnDisable() { Unsubscribe(); }
void DictionaryTranslationPopUI::OnDestroy() { Unsubscribe(); }

// Both clients raise false when work starts and true when it ends, so the loader shows the
// opposite of the value.
void DictionaryTranslationPopUI::EnableLoader(bool loaded) { SetShown(Loader, !loaded); }

void DictionaryTranslationPopUI::IninilizeTheWordPanel(const std::vector<std::string>& /*words*/,
                                                       int /*charactersCount*/) {
    wordsInLevel.clear();
    if (DictionaryText) DictionaryText->SetText("");
    if (TranslatorText) TranslatorText->SetText("");
    if (!wordsParent) return;
    engine::Transform* strip = wordsParent->transform();
    // Buttons are hidden rather than destroyed, so copies made for a long level are used again by
    // UpdateList in the next one.
    for (int i = 0; i < strip->childCount(); ++i) strip->GetChild(i)->gameObject()->SetActive(false);
}

void DictionaryTranslationPopUI::UpdateList(const std::string& word) {
    wordsInLevel.push_back(word);
    if (!wordsParent) return;
    engine::Transform* strip = wordsParent->transform();
    // A level can list more words than the strip was built with: copy the last button for each
    // word past it, so every found word is on the strip.
    while (strip->childCount() > 0 && strip->childCount() < static_cast<int>(wordsInLevel.size())) {
        engine::GameObject* last = strip->GetChild(strip->childCount() - 1)->gameObject();
        auto copy = engine::Instantiate(last, strip);
        if (!copy) break;
        copy->SetName("Word " + std::to_string(strip->childCount()));
        BindWordButton(*copy);
    }
    // Word i goes on child i, an order ShowPopUp relies on when it highlights child 0 for the
    // first word.
    for (std::size_t i = 0; i < wordsInLevel.size(); ++i) {
        engine::Transform* button = strip->GetChild(static_cast<int>(i));
        if (!button) break;
        if (ui::Text* text = WordText(button)) text->SetText(wordsInLevel[i]);
        button->gameObject()->SetActive(true);
    }
}

void DictionaryTranslationPopUI::SelectDictionaryTab() {
    if (DictionaryImg) DictionaryImg->SetSprite(DictionaryOn);
    if (TranslatorImg) TranslatorImg->SetSprite(TranslatorOff);
    IsDictionary = true;
}

void DictionaryTranslationPopUI::ShowPopUp() {
    // The opening button ignores presses until ExitButton has finished closing, so the popup
    // cannot be opened twice.
    if (DictionaryButtonImg) DictionaryButtonImg->SetRaycastTarget(false);
    count = static_cast<int>(wordsInLevel.size());
    buttonWidth = 0;
    engine::Transform* strip = wordsParent ? wordsParent->transform() : nullptr;
    // Each pill is as wide as its word drawn selected (the larger size), with room for its ends.
    for (int i = 0; strip && i < count && i < strip->childCount(); ++i) {
        engine::Transform* button = strip->GetChild(i);
        ui::Text* text = WordText(button);
        if (text) {
            text->SetFontSize(kWordSize);
            ui::LayoutRebuilder::ForceRebuildLayoutImmediate(text->transform());
        }
        // A word 480 wide at size 96 is 555 wide at size 111, and with 90 for the ends its pill is
        // 645.
        float w = text ? text->preferredWidth() * kSelectedWordSize / kWordSize + kPillEnds : kPillEnds;
        button->SetSizeDelta({w, kPillHeight});
        buttonWidth += w;
    }
    // Three pills of 900 in total give 900 + 2 * 25 + 50 = 1000. The max keeps the gap count at 0
    // when there are no words.
    panelWidth = buttonWidth + kPillSpacing * std::max(0, count - 1) + 2 * kPillSpacing;
    // The strip starts at the view's left edge, never narrower than the view (its group centres
    // a few words), and scrolls when longer.
    if (wordsParentRect) {
        float view = wordsParentRect->parent() ? wordsParentRect->parent()->sizeDelta().x : panelWidth;
        wordsParentRect->SetSizeDelta({std::max(panelWidth, view), kPillHeight});
        wordsParentRect->SetAnchoredPosition({0, 0});
    }
    if (DictionaryButtonImg) DictionaryButtonImg->SetSprite(PressedBtn);
    if (wordsParentRect) wordsParentRect->SetSizeDelta({panelWidth, 158});
    if (count > 0) {
        SelectDictionaryTab();
        wordPressed = wordsInLevel.front();
        if (Reachable()) {
            if (DictionaryManager::Wordnik) DictionaryManager::Wordnik->GetWordInDictionary(wordPressed);
        } else {
            NoNetText(true);
        }
        if (engine::Transform* first = strip ? strip->GetChild(0) : nullptr) {
            if (ui::Text* text = WordText(first)) {
                text->SetColor(kSelectedWord);
                text->SetFontSize(kSelectedWordSize);
            }
        }
    }
    SetShown(DictionaryTextObj, true);
    SetShown(TranslatorTextObj, false);
    SetShown(TranslatedFromParent, false);
    // With no word found yet the panel says what it is for.
    SetShown(Note, count == 0);
    // Cleared on each opening, so that closing does not scale up a popup remembered from an
    // earlier one.
    obj = nullptr;
    for (const auto& popup : FinishGamePopups)
        if (popup && popup->activeInHierarchy()) {
            obj = popup;
            break;
        }
    if (!obj) {
        AnimateIn();
        return;
    }
    engine::Ref<DictionaryTranslationPopUI> self(this);
    engine::Tweens::Scale(obj->transform(), 0.0f, 0.2f).SetTarget(this).OnComplete([self] {
        if (!self) return;
        if (Online() && self->WinSun && self->WinSun->activeSelf()) {
            self->WinSun->SetActive(false);
            // Records that WinSun was hidden here, so closing shows it again only in that case.
            self->status = true;
        }
        self->AnimateIn();
    });
}

void DictionaryTranslationPopUI::AnimateIn() {
    if (PopLayer) ui::UITweens::Fade(PopLayer.get(), 0.8f, 0.2f).SetTarget(this);
    if (POPUP) engine::Tweens::Scale(POPUP.get(), 1.0f, 0.2f).SetTarget(this);
}

void DictionaryTranslationPopUI::ResetWordButtons() {
    if (!wordsParent) return;
    engine::Transform* strip = wordsParent->transform();
    for (int i = 0; i < strip->childCount(); ++i)
        if (ui::Text* text = WordText(strip->GetChild(i))) {
            text->SetColor(kWord);
            text->SetFontSize(kWordSize);
        }
}

// The highlight is cleared from the whole strip first, so at most one word stays selected. The
// word is read from the label of the object the event system reports as selected; without one,
// wordPressed keeps its earlier value.
void DictionaryTranslationPopUI::WordButtonOnClick() {
    ResetWordButtons();
    PlayClick();
    ui::EventSystem* events = ui::EventSystem::current();
    engine::GameObject* pressed = events ? events->currentSelectedGameObject() : nullptr;
    ui::Text* text = pressed ? WordText(pressed->transform()) : nullptr;
    if (!text) return;
    text->SetFontSize(kSelectedWordSize);
    text->SetColor(kSelectedWord);
    wordPressed = text->text();
    if (!Reachable()) {
        NoNetText(true);
        return;
    }
    if (IsDictionary) {
        if (DictionaryManager::Wordnik) DictionaryManager::Wordnik->GetWordInDictionary(wordPressed);
    } else if (!Language().empty()) {
        if (TranslatorScript) TranslatorScript->TranslateWord(wordPressed);
    } else {
        PleaseSelectLanguage();
    }
}

void DictionaryTranslationPopUI::DictionaryOnClick() {
    PlayClick();
    // The loader has to be hidden before the look-up below, which shows it again if a request
    // starts.
    SetShown(Loader, false);
    SetShown(Note, false);
    SelectDictionaryTab();
    SetShown(DictionaryTextObj, true);
    SetShown(TranslatorTextObj, false);
    SetShown(TranslatedFromParent, false);
    ResetSelectLanguage();
    if (!Reachable()) {
        NoNetText(true);
        return;
    }
    // Coming back to this tab repeats the look-up of the selected word; a stored answer is shown
    // without a new request.
    if (!wordPressed.empty() && DictionaryManager::Wordnik) DictionaryManager::Wordnik->GetWordInDictionary(wordPressed);
}

// Shows the translation tab, then checks in turn for a network, a selected word and a language,
// and translates only when all three are there. A missing language brings up the prompt, and
// UpdateStatus calls this again once one is picked.
void DictionaryTranslationPopUI::TranslationOnClick(bool click) {
    if (click) PlayClick();
    SetShown(Loader, false);
    if (DictionaryImg) DictionaryImg->SetSprite(DictionaryOff);
    if (TranslatorImg) TranslatorImg->SetSprite(TranslatorOn);
    SetShown(DictionaryTextObj, false);
    SetShown(scrollBarForDictionary, false);
    SetShown(TranslatorTextObj, true);
    SetShown(TranslatedFromParent, true);
    IsDictionary = false;
    if (!Reachable()) {
        NoNetText(true);
        return;
    }
    if (wordPressed.empty()) return;
    if (Language().empty()) {
        PleaseSelectLanguage();
        return;
    }
    if (!Online()) SetShown(Note, true);
    if (TranslatorScript) TranslatorScript->TranslateWord(wordPressed);
}

void DictionaryTranslationPopUI::PleaseSelectLanguage() {
    if (ChooseLanguageBtn) ChooseLanguageBtn->gameObject()->SetActive(true);
    if (SelectLangauageMsg) SelectLangauageMsg->gameObject()->SetActive(true);
    if (ChooseLangageBtnTxt) ChooseLangageBtnTxt->gameObject()->SetActive(true);
    // The casts give the three widgets one common pointer type, which the braced list needs; a
    // missing widget stays null and is skipped.
    for (ui::Graphic* graphic : {static_cast<ui::Graphic*>(ChooseLanguageImg.get()),
                                 static_cast<ui::Graphic*>(SelectLangauageMsg.get()),
                                 static_cast<ui::Graphic*>(ChooseLangageBtnTxt.get())})
        if (graphic) ui::UITweens::Fade(graphic, 1, 0.2f).SetTarget(this);
}

void DictionaryTranslationPopUI::ResetSelectLanguage() {
    if (ChooseLanguageBtn) ChooseLanguageBtn->gameObject()->SetActive(false);
    if (SelectLangauageMsg) SelectLangauageMsg->gameObject()->SetActive(false);
    if (ChooseLangageBtnTxt) ChooseLangageBtnTxt->gameObject()->SetActive(false);
    if (ChooseLanguageImg) ChooseLanguageImg->SetColor({1, 1, 1, 0});
    if (SelectLangauageMsg) SelectLangauageMsg->SetColor(kPromptText);
    if (ChooseLangageBtnTxt) ChooseLangageBtnTxt->SetColor(kPromptCaption);
}

void DictionaryTranslationPopUI::ShowTranslator() {
    PlayClick();
    if (DictionaryCanvas) DictionaryCanvas->SetOverrideSorting(false);
    // The loop goes over the addresses of the members, so each canvas is tested and changed in
    // place; in online mode these three are left as they are.
    if (!Online())
        for (auto* canvas : {&XP, &Settings, &Home})
            if (*canvas) (*canvas)->SetOverrideSorting(false);
    if (!LanguagesPanel) return;
    LanguagesPanel->SetActive(true);
    if (TranslationScript) TranslationScript->OpenPopupInGame();
    engine::Tweens::Scale(LanguagesPanel->transform(), 1.0f, 0.2f).SetTarget(this);
}

// While no language is set the subscription stays and nothing changes. The first real choice ends
// it, hides the prompt and opens the translation tab, which translates the selected word.
void DictionaryTranslationPopUI::UpdateStatus() {
    if (Language().empty()) return;
    quabon::TranslationScript::OnUpdateLanguage.Remove(this, &DictionaryTranslationPopUI::UpdateStatus);
    ResetSelectLanguage();
    TranslationOnClick(false);
}

// Showing activates the note before its fade, while hiding deactivates it only after the fade has
// ended. The callback holds the note itself and not this popup, so it does not depend on the popup
// still being there.
void DictionaryTranslationPopUI::NoNetText(bool show) {
    if (!NoInternetAccess) return;
    if (show) {
        NoInternetAccess->gameObject()->SetActive(true);
        ui::UITweens::Fade(NoInternetAccess.get(), 1, 0.2f).SetTarget(this);
        return;
    }
    engine::Ref<ui::Text> note = NoInternetAccess;
    ui::UITweens::Fade(NoInternetAccess.get(), 0, 0.2f).SetTarget(this).OnComplete([note] {
        if (note) note->gameObject()->SetActive(false);
    });
}

void DictionaryTranslationPopUI::ScrollToTop() {
    if (dictionaryScroll) dictionaryScroll->SetVerticalNormalizedPosition(1);
}

void DictionaryTranslationPopUI::ExitButton() {
    PlayClick();
    NoNetText(false);
    engine::Ref<DictionaryTranslationPopUI> self(this);
    if (PopLayer) ui::UITweens::Fade(PopLayer.get(), 0, 0.2f).SetTarget(this);
    // Runs after the shrink, since deactivating the object at once would cut the animation short;
    // without a POPUP there is nothing to wait for and it runs directly.
    auto closed = [self] {
        if (!self) return;
        self->gameObject()->SetActive(false);
        if (self->DictionaryButtonImg) {
            self->DictionaryButtonImg->SetSprite(self->UnPressedBtn);
            self->DictionaryButtonImg->SetRaycastTarget(true);
        }
        self->ResetSelectLanguage();
        self->ResetWordButtons();
        // obj is set only if ShowPopUp shrank an end-of-game popup, which is now scaled back to
        // full size.
        if (self->obj) {
            if (self->status && self->WinSun) self->WinSun->SetActive(true);
            self->status = false;
            engine::Tweens::Scale(self->obj->transform(), 1.0f, 0.2f).SetTarget(self->obj.get());
        }
    };
    if (POPUP) engine::Tweens::Scale(POPUP.get(), 0.0f, 0.2f).SetTarget(this).OnComplete(closed);
    else closed();
}

// The step is scaled by the frame time, so the speed is in degrees per second: 90 at a frame of
// 0.02 s adds 1.8 degrees.
void DictionaryLight::Update() {
    engine::Vector3 angles = transform()->localEulerAngles();
    angles.z += rotationDegree * engine::Time::deltaTime();
    transform()->SetLocalEulerAngles(angles);
}

}  // namespace quabon
