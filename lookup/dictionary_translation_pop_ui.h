#pragma once

#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace quabon {

class GoogleCloudTranslation;
class TranslationScript;

// The look-up popup of a play board: the strip of words found in the level, in the order found, and
// for the selected word its definitions or its translation into the chosen language.
class DictionaryTranslationPopUI : public engine::Behaviour {
public:
    std::vector<std::string> wordsInLevel;
    std::string wordPressed;
    bool IsDictionary = true;
    int count = 0;
    float buttonWidth = 0;
    float panelWidth = 0;
    engine::Ref<engine::GameObject> obj;
    bool status = false;

    engine::Ref<ui::Image> PopLayer;
    engine::Ref<engine::Transform> POPUP;
    engine::Ref<ui::Button> exitButoon;
    engine::Ref<ui::Button> ExitDict;
    engine::Ref<ui::Button> DictionaryBtn;
    engine::Ref<ui::Button> TranslationBtn;
    engine::Ref<ui::Image> DictionaryImg;
    engine::Ref<ui::Image> TranslatorImg;
    std::string DictionaryOn = "DictionaryOn", DictionaryOff = "DictionaryOff";
    std::string TranslatorOn = "TranslatorOn", TranslatorOff = "TranslatorOff";
    engine::Ref<engine::GameObject> wordsParent;  // its children are the word buttons, each with one text
    engine::Ref<engine::Transform> wordsParentRect;
    engine::Ref<engine::GameObject> DictionaryTextObj;
    engine::Ref<ui::Text> DictionaryText;
    engine::Ref<ui::ScrollRect> dictionaryScroll;
    engine::Ref<engine::GameObject> scrollBarForDictionary;
    engine::Ref<engine::GameObject> TranslatorTextObj;
    engine::Ref<ui::Text> TranslatorText;
    engine::Ref<engine::GameObject> TranslatedFromParent;
    engine::Ref<engine::GameObject> Note;
    engine::Ref<engine::GameObject> Loader;
    engine::Ref<ui::Text> NoInternetAccess;
    engine::Ref<ui::Button> ChooseLanguageBtn;
    engine::Ref<ui::Image> ChooseLanguageImg;
    engine::Ref<ui::Text> ChooseLangageBtnTxt;
    engine::Ref<ui::Text> SelectLangauageMsg;
    engine::Ref<engine::GameObject> LanguagesPanel;
    engine::Ref<::quabon::TranslationScript> TranslationScript;
    engine::Ref<GoogleCloudTranslation> TranslatorScript;
    engine::Ref<ui::Image> DictionaryButtonImg;
    std::string PressedBtn = "PressedBtn", UnPressedBtn = "RoundButton";
    engine::Ref<ui::Canvas> DictionaryCanvas;
    engine::Ref<ui::Canvas> XP, Settings, Home;
    std::vector<engine::Ref<engine::GameObject>> FinishGamePopups;
    engine::Ref<engine::GameObject> WinSun;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // At level start: forgets the found words and hides the strip. The arguments are not used.
    void IninilizeTheWordPanel(const std::vector<std::string>& words, int charactersCount);
    // A word found: appended and shown on the strip, which grows a button when it has too few.
    void UpdateList(const std::string& word);
    void ShowPopUp();
    void ExitButton();
    void WordButtonOnClick();
    void DictionaryOnClick();
    void TranslationOnClick(bool click);
    void PleaseSelectLanguage();
    void ResetSelectLanguage();
    void ShowTranslator();
    void UpdateStatus();
    void NoNetText(bool show);
    void EnableLoader(bool status);
    void ScrollToTop();

private:
    void Subscribe();
    void Unsubscribe();
    void BindWordButton(engine::GameObject& button);
    void ResetWordButtons();
    void SelectDictionaryTab();
    void AnimateIn();
    static bool Online();
    static bool Reachable();
};

// Draws a small decoration of the popup turning about its z axis.
class DictionaryLight : public engine::Behaviour {
public:
    float rotationDegree = 600;
    void Update() override;
};

}  // namespace quabon
