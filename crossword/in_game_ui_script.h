#pragma once

#include <string>

#include "engine/core.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace quabon {

class GridUIScript;
class DictionaryTranslationPopUI;
class XpBar;
class AudioManagerScript;
class Solar_Ray;
class RateUsScript;
class ChooseAppLanguage;

// The shell around the board of the play scene: the top bar with its coin counter, the settings menu
// that slides in over the level, the back key, leaving the level for the main scene or the planet
// map, and the grant of an ability a rewarded advertisement earned.
class InGameUIScript : public engine::Behaviour {
public:
    using GetAbility = engine::Event<>;
    // An advertisement granted an ability charge and the popups closed.
    static inline GetAbility OnAbilityReady;

    bool Sound_Enable = false, Music_Enable = false, Notification_Enable = false;
    bool isMenu = false;
    bool isAnimatingXP = false;
    std::string ability;
    float Menu_Show_Duration = 0.3f;

    engine::Ref<engine::GameObject> Menu, Home_Screen;
    engine::Ref<engine::Transform> Menu_Initial_Pos, Menu_Target;
    engine::Ref<ui::Button> Home_Screen_Menu_Button, Menu_Back_Button, Menu_Home_Button, HomeButton;
    engine::Ref<ui::Button> Sound_Button, Music_Button, Notification_Button;
    engine::Ref<ui::Button> TermsBtn, PrivacyPolicyButton;
    // The menu's rate-us and language entries, and the popups they open.
    engine::Ref<ui::Button> RateUsButtonMenu, AppLangBtn;
    engine::Ref<RateUsScript> RateUsLayer;
    engine::Ref<ChooseAppLanguage> AppLangPopup;
    engine::Ref<ui::Button> ShowAdsBtn, ExitNoGems;
    ui::Sprite Sound_Butto_On = "Sound_Button_On", Sound_Button_Off = "Sound_Button_Off";
    ui::Sprite Music_Button_On = "Music_Button_On", Music_Button_Off = "Music_Button_Off";
    ui::Sprite Notification_Button_On = "Notification_Button_On", Notification_Button_Off = "Notification_Button_Off";
    engine::Ref<ui::Text> CoinsInBarText, CoinsInMenu, Version;
    engine::Ref<engine::GameObject> Xp, XPTop;
    engine::Ref<XpBar> xpBar;
    engine::Ref<ui::Button> XPTopButton;
    engine::Ref<engine::GameObject> NoGemsPopup, ADPopUp;
    engine::Ref<engine::GameObject> SolarPopup;  // the pointer's dim layer while it aims
    engine::Ref<Solar_Ray> solarRay;
    engine::Ref<engine::GameObject> Translator;
    engine::Ref<DictionaryTranslationPopUI> TranslatorPopUI;
    engine::Ref<engine::GameObject> ExtraPopup;
    engine::Ref<GridUIScript> Grid;
    engine::Ref<engine::GameObject> Already, Normal, Ten, Planet, Galaxy, Daily;
    engine::Ref<engine::GameObject> Tutorial, Tutorial2;
    // The help popup and the menu's control that opens it.
    engine::Ref<class HelpPlayerScript> HelpPopup;
    engine::Ref<ui::Button> HelpButton;
    engine::Ref<engine::GameObject> BG;
    engine::Ref<ui::Canvas> Parent, MenuCanvas, GridCanvas, Settings, XP, Coins, Home, DictionaryBtn, XPCanvas,
        CoinsCanvas;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void SetTheCoinsText();
    void RefreshCoinsText();

    void Home_Screen_Off_Menu_On();
    void GoBackToGame();
    void Hide_Menu();
    void Sound();
    void Music();
    void Notification();
    void TermsOnClick();
    void RateUsOnClick();
    void ShowAppLang();
    void PrivacyPolicyOnClick();
    void ShowTheXpPopup();

    void Home_Screen_On_Menu_Off();
    void Show_Campaign();
    void GoToTheSuitableCareer();
    static std::string GetPlanetName(int level);

    void BackKey();
    void NormalEscapes();
    void ShowHelp();

    void GetDesiredAbility(const std::string& name);
    void ShowAdsForGettingAbility();
    void GivePlayerAbility();
    void HideNoGems();

private:
    void Subscribe();
    void Unsubscribe();
    void ShowSwitch(const engine::Ref<ui::Button>& button, bool on, const ui::Sprite& on_sprite,
                    const ui::Sprite& off_sprite);
    void FlipSound(const char* key, bool& state, const engine::Ref<ui::Button>& button, const ui::Sprite& on,
                   const ui::Sprite& off, void (AudioManagerScript::*mute)(), void (AudioManagerScript::*unmute)());
    void Leave();
    void OpenPage(const std::string& address);
    void ClosePopupPanel(const engine::Ref<engine::GameObject>& popup, std::function<void()> then);
};

}  // namespace quabon
