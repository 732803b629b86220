/*
 * Runs the in-game shell: the sliding menu, the stored switches, the popups, the back key and the
 * ways out to the main scene. Awake loads the settings and wires the buttons, while enabling and
 * disabling add and remove the handlers of static events. An ability the player could not afford
 * arrives by name through one of these events, is kept in a field, and is granted when the ad side
 * reports it ready. Every way out goes through the same clean-up or its own variant, sets a return
 * flag where one is needed, and then starts loading the scene.
 */
#include "crossword/in_game_ui_script.h"

#include "app/app_language.h"
#include "app/audio_manager_script.h"
#include "app/game_manager_script.h"
#include "app/game_platform.h"
#include "app/local_storage_manager.h"
#include "career/career_level_reward_pop_up.h"
#include "career/career_levels_manager.h"
#include "career/planet_names.h"
#include "crossword/grid_ui_script.h"
#include "crossword/help_player_script.h"
#include "crossword/in_game_effects.h"
#include "crossword/solar_ray.h"
#include "engine/ui/input.h"
#include "lookup/dictionary_translation_pop_ui.h"
#include "lookup/translation_script.h"
#include "rewards/ad_manager.h"
#include "rewards/rewarded_ad_gift.h"
#include "rewards/xp_bar.h"
#include "social/analytic_events.h"
#include "social/rate_us.h"

namespace quabon {

namespace {

void PlayClick() {
    if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayClick();
}

// Tests the whole parent chain, so a popup that is active under a hidden parent counts as closed.
// An unset reference counts as closed too.
bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }

void StopDrawingAbove(const engine::Ref<ui::Canvas>& canvas) {
    if (canvas) canvas->SetOverrideSorting(false);
}

// Overriding must be switched on, because a nested canvas otherwise follows its parent's order and
// ignores its own number.
void SetSorting(const engine::Ref<ui::Canvas>& canvas, int order) {
    if (!canvas) return;
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(order);
}

// A missing platform counts as offline, so callers need no check of their own.
bool HasInternet() {
    auto* services = GamePlatform::GetOrNull();
    return services && services->network().reachable();
}

}  // namespace

void InGameUIScript::Awake() {
    Sound_Enable = LocalStorageManager::GetInt("Sound_Enable") != 0;
    Music_Enable = LocalStorageManager::GetInt("Music_Enable") != 0;
    Notification_Enable = LocalStorageManager::GetInt("Notification_Enable") != 0;
    ShowSwitch(Sound_Button, Sound_Enable, Sound_Butto_On, Sound_Button_Off);
    ShowSwitch(Music_Button, Music_Enable, Music_Button_On, Music_Button_Off);
    ShowSwitch(Notification_Button, Notification_Enable, Notification_Button_On, Notification_Button_Off);
    // Both objects are put in place before they are activated below, so neither appears first at
    // the position it had in the scene.
    if (Menu && Menu_Initial_Pos) Menu->transform()->SetPosition(Menu_Initial_Pos->position());
    if (Home_Screen && Menu_Target) Home_Screen->transform()->SetPosition(Menu_Target->position());
    if (Menu) Menu->SetActive(true);
    if (Home_Screen) Home_Screen->SetActive(true);

    engine::Ref<InGameUIScript> self(this);
    // Buttons that a scene leaves unset are skipped, so one script serves layouts with different
    // sets of buttons.
    auto wire = [self](const engine::Ref<ui::Button>& button, void (InGameUIScript::*handler)()) {
        if (button)
            button->onClick().AddListener([self, handler] {
                if (self) ((*self).*handler)();
            });
    };
    wire(Home_Screen_Menu_Button, &InGameUIScript::Home_Screen_Off_Menu_On);
    wire(Menu_Back_Button, &InGameUIScript::GoBackToGame);
    wire(Menu_Home_Button, &InGameUIScript::Home_Screen_On_Menu_Off);
    wire(HomeButton, &InGameUIScript::Home_Screen_On_Menu_Off);
    wire(Sound_Button, &InGameUIScript::Sound);
    wire(Music_Button, &InGameUIScript::Music);
    wire(Notification_Button, &InGameUIScript::Notification);
    wire(TermsBtn, &InGameUIScript::TermsOnClick);
    wire(RateUsButtonMenu, &InGameUIScript::RateUsOnClick);
    wire(AppLangBtn, &InGameUIScript::ShowAppLang);
    wire(PrivacyPolicyButton, &InGameUIScript::PrivacyPolicyOnClick);
    wire(ShowAdsBtn, &InGameUIScript::ShowAdsForGettingAbility);
    wire(ExitNoGems, &InGameUIScript::HideNoGems);
    wire(XPTopButton, &InGameUIScript::ShowTheXpPopup);
    wire(HelpButton, &InGameUIScript::ShowHelp);

    auto gm = GameManagerScript::Instance;
    // Online matches scale the background by the manager's factor; the version text is written
    // only in the other case.
    if (gm && gm->Mode() == GameMode::Online) {
        const float f = gm->Factor();
        if (BG) BG->transform()->SetLocalScale({f, f, f});
    } else if (Version) {
        Version->SetText("Version " + platform::Device::application_version());
    }
    SetTheCoinsText();
    // Order 4 puts the menu above the cells that In_Game_Effects lifts to order 2 for the ray.
    SetSorting(MenuCanvas, 4);
}

// The experience popup is handed over after the shell is made, so its badge is filled here.
void InGameUIScript::Start() {
    if (xpBar) xpBar->SetXpForTopBar();
}

void InGameUIScript::OnEnable() { Subscribe(); }
void InGameUIScript::OnDisable() { Unsubscribe(); }

// Removing first keeps a second call from registering the handlers twice, which would grant two
// abilities for one ad.
void InGameUIScript::Subscribe() {
    Unsubscribe();
    GameManagerScript::OnUpdateCoins.Add(this, &InGameUIScript::RefreshCoinsText);
    ADManager::OnAbilityIsReady.Add(this, &InGameUIScript::GivePlayerAbility);
    In_Game_Effects::OnChooseAbility.Add(this, &InGameUIScript::GetDesiredAbility);
}

// Must list the same pairs as Subscribe: these events are static and outlive this object. It also
// runs before anything was added.
void InGameUIScript::Unsubscribe() {
    GameManagerScript::OnUpdateCoins.Remove(this, &InGameUIScript::RefreshCoinsText);
    ADManager::OnAbilityIsReady.Remove(this, &InGameUIScript::GivePlayerAbility);
    In_Game_Effects::OnChooseAbility.Remove(this, &InGameUIScript::GetDesiredAbility);
}

void InGameUIScript::ShowSwitch(const engine::Ref<ui::Button>& button, bool on, const ui::Sprite& on_sprite,
                                const ui::Sprite& off_sprite) {
    if (!button) return;
    if (auto image = button->GetComponent<ui::Image>()) image->SetSprite(on ? on_sprite : off_sprite);
}

void InGameUIScript::SetTheCoinsText() { RefreshCoinsText(); }

// In an online match the bar's text is left alone and only the menu shows the coins. In the other
// modes both get the same string.
void InGameUIScript::RefreshCoinsText() {
    auto gm = GameManagerScript::Instance;
    if (!gm) return;
    const std::string coins = std::to_string(gm->coinsCount) + "$";
    if (CoinsInBarText && gm->Mode() != GameMode::Online) CoinsInBarText->SetText(coins);
    if (CoinsInMenu) CoinsInMenu->SetText(coins);
}

// The menu is activated before the slide so that the movement can be seen. isMenu turns true only
// when the slide completes, and NormalEscapes relies on it to decide whether the back key belongs
// to the menu.
void InGameUIScript::Home_Screen_Off_Menu_On() {
    if (!Menu) return;
    Menu->SetActive(true);
    PlayClick();
    const float x = Menu_Target ? Menu_Target->position().x : 0;
    engine::Ref<InGameUIScript> self(this);
    engine::Tweens::MoveX(Menu->transform(), x, Menu_Show_Duration).SetTarget(this).OnComplete([self] {
        if (self) self->isMenu = true;
    });
}

// The animated way back: the menu slides to its resting x first, and Hide_Menu then plays the
// click and switches it off. The back key calls Hide_Menu directly and skips the slide.
void InGameUIScript::GoBackToGame() {
    if (!Menu) return;
    const float x = Menu_Initial_Pos ? Menu_Initial_Pos->position().x : 0;
    engine::Ref<InGameUIScript> self(this);
    engine::Tweens::MoveX(Menu->transform(), x, Menu_Show_Duration).SetTarget(this).OnComplete([self] {
        if (self) self->Hide_Menu();
    });
}

void InGameUIScript::Hide_Menu() {
    PlayClick();
    if (Menu) {
        engine::Tweens::Kill(engine::TweenTarget(Menu->transform()));
        // Restores the resting position, so that the next opening slides in from the left even
        // when this close had no slide of its own.
        if (Menu_Initial_Pos) Menu->transform()->SetPosition(Menu_Initial_Pos->position());
        Menu->SetActive(false);
    }
    isMenu = false;
}

// Shared by sound and music. A stored 1 gives state false: the off sprite is shown, mute runs and
// 0 is stored. A stored 0 does the reverse. Without an audio manager the sprite and the stored
// value still change.
void InGameUIScript::FlipSound(const char* key, bool& state, const engine::Ref<ui::Button>& button,
                               const ui::Sprite& on, const ui::Sprite& off, void (AudioManagerScript::*mute)(),
                               void (AudioManagerScript::*unmute)()) {
    auto audio = AudioManagerScript::Instance;
    // The stored value decides, so a switch out of step with the store still flips the store.
    state = LocalStorageManager::GetInt(key) == 0;
    ShowSwitch(button, state, on, off);
    // Comes before the click, because a click played while still muted would not be heard when
    // switching on.
    if (audio) ((*audio).*(state ? unmute : mute))();
    if (state) PlayClick();  // heard only once switched on
    LocalStorageManager::SetInt(key, state ? 1 : 0);
    LocalStorageManager::Save();
}

void InGameUIScript::Sound() {
    FlipSound("Sound_Enable", Sound_Enable, Sound_Button, Sound_Butto_On, Sound_Button_Off,
              &AudioManagerScript::MuteSounds, &AudioManagerScript::UnMuteSounds);
}

void InGameUIScript::Music() {
    FlipSound("Music_Enable", Music_Enable, Music_Button, Music_Button_On, Music_Button_Off,
              &AudioManagerScript::MuteMusic, &AudioManagerScript::UnMuteMusic);
}

// Flips from the stored value as FlipSound does, but there is nothing to mute, so the click plays
// in both directions.
void InGameUIScript::Notification() {
    PlayClick();
    Notification_Enable = LocalStorageManager::GetInt("Notification_Enable") == 0;
    ShowSwitch(Notification_Button, Notification_Enable, Notification_Button_On, Notification_Button_Off);
    LocalStorageManager::SetInt("Notification_Enable", Notification_Enable ? 1 : 0);
    LocalStorageManager::Save();
}

// Offline the press does nothing at all, not even a click, so no sound suggests that a page is
// about to open.
void InGameUIScript::OpenPage(const std::string& address) {
    if (!HasInternet()) return;
    PlayClick();
    if (auto* services = GamePlatform::GetOrNull()) services->device().open_url(address);
}

void InGameUIScript::TermsOnClick() { OpenPage(GameManagerScript::Terms()); }
void InGameUIScript::PrivacyPolicyOnClick() { OpenPage(GameManagerScript::PrivacyPolicy()); }

void InGameUIScript::RateUsOnClick() {
    if (RateUsLayer) RateUsLayer->Open();
}

void InGameUIScript::ShowAppLang() {
    if (!AppLangPopup) return;
    AppLangPopup->gameObject()->SetActive(true);
    PlayClick();
    engine::Tweens::Scale(AppLangPopup->transform(), 1.0f, 0.2f).SetTarget(this);
}

// The badge shrinks while children 1 and 2 of the popup grow, because Join runs beside the step
// before it. isAnimatingXP turns away a second press until the opening has ended.
void InGameUIScript::ShowTheXpPopup() {
    if (isAnimatingXP || !Xp) return;
    isAnimatingXP = true;
    PlayClick();
    Xp->SetActive(true);
    engine::Ref<InGameUIScript> self(this);
    auto sequence = engine::Tweens::Sequence();
    if (XPTop) sequence.Append(engine::Tweens::Scale(XPTop->transform(), 0.0f, 0.25f));
    for (int i : {1, 2})
        if (auto* part = Xp->transform()->GetChild(i)) {
            part->SetLocalScale({0, 0, 0});
            sequence.Join(engine::Tweens::Scale(part, 1.0f, 0.25f));
        }
    // Ends however the opening ends, or the bar would refuse to close for good.
    auto done = std::make_shared<bool>(false);
    // The kill callback also runs when the sequence is cut short. Copies of the callback share the
    // flag, so the body runs once. The badge is switched off only here, after its shrinking.
    sequence.SetTarget(this).OnKill([self, done] {
        if (*done || !self) return;
        *done = true;
        self->isAnimatingXP = false;
        if (self->XPTop) self->XPTop->SetActive(false);
    });
}

// The clean-up shared by the home and campaign exits. It drops the canvases' own ordering, hides
// the tutorials, changes the music and pushes the board and menu behind. The mode then decides the
// rest: career and daily games log the level being left, while an online match logs nothing and
// only sets its return flag. Without a manager it stops after the visual part.
void InGameUIScript::Leave() {
    for (auto* canvas : {&Settings, &XP, &Coins, &Home, &DictionaryBtn}) StopDrawingAbove(*canvas);
    if (Tutorial) Tutorial->SetActive(false);
    if (Tutorial2) Tutorial2->SetActive(false);
    PlayClick();
    if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayBackgroundMusic("Main");
    SetSorting(Parent, 0);
    SetSorting(MenuCanvas, -1);
    SetSorting(GridCanvas, -1);
    if (GridCanvas)
        if (auto* child = GridCanvas->transform()->GetChild(1)) child->gameObject()->SetActive(false);
    auto gm = GameManagerScript::Instance;
    if (!gm) return;
    auto log = [](bool daily, int level) {
        if (auto left = analytic_events::LeaveInGame(daily, level)) left->Log();
    };
    if (gm->Mode() == GameMode::Career) log(false, gm->Current_Level);
    else if (gm->Mode() == GameMode::DailyChallenge) log(true, gm->DailyChallengeLevelID);
    else gm->returnFromIngameToOnline = true;
}

void InGameUIScript::Home_Screen_On_Menu_Off() {
    Leave();
    if (auto gm = GameManagerScript::Instance) StartRoutine(gm->LoadScene("MainScene"));
}

void InGameUIScript::Show_Campaign() {
    Leave();
    auto gm = GameManagerScript::Instance;
    if (!gm) return;
    // The flag goes on the manager before loading starts, so it is already set when the main scene
    // comes up.
    gm->returnFromIngameToCampign = true;
    StartRoutine(gm->LoadScene("MainScene"));
}

// Level 0 stands for the current level. The records are searched one by one for the matching
// LevelID, and the first match's ClassID gives the name. The result is empty when there is no
// levels manager or no matching record.
std::string InGameUIScript::GetPlanetName(int level) {
    auto gm = GameManagerScript::Instance;
    if (level == 0 && gm) level = gm->Current_Level;
    if (!CareerLevelsManager::Instance) return "";
    for (const auto& record : CareerLevelsManager::Instance->Levels)
        if (record.LevelID == level) return std::string(PlanetName(record.ClassID));
    return "";
}

void InGameUIScript::GoToTheSuitableCareer() {
    PlayClick();
    StopDrawingAbove(DictionaryBtn);
    const std::string planet = GetPlanetName(CareerLevelRewardPopUp::LevelNumber);
    // A smaller set of canvases than in Leave, and pushed behind instead of released; this exit
    // neither logs nor changes the music.
    for (auto* canvas : {&GridCanvas, &XPCanvas, &CoinsCanvas, &Home, &Settings}) SetSorting(*canvas, -1);
    // Zero scale hides the shell while its object stays active, which matters because the loading
    // routine below is started on this component.
    transform()->SetLocalScale({0, 0, 0});
    auto gm = GameManagerScript::Instance;
    if (!gm) return;
    gm->returnFromIngameToPlanet = true;
    gm->PlanetToOpen = planet;
    StartRoutine(gm->LoadScene("MainScene"));
}

void InGameUIScript::Update() {
    if (ui::Input::GetKeyUp(ui::KeyCode::Escape)) BackKey();
}

// Handles one layer per press, from the topmost down. While the ray is aiming, the press is
// swallowed. A visible tutorial swallows it as well, and so does a current level below 5: on level
// 4 the key closes the help popup but does not leave the game.
void InGameUIScript::BackKey() {
    if (Shown(SolarPopup)) {
        if (solarRay && !solarRay->aiming()) solarRay->HideThePopupLayer();
        return;
    }
    if (Shown(Translator)) {
        // The language chooser opened from the look-up popup closes first, and alone.
        if (TranslatorPopUI && Shown(TranslatorPopUI->LanguagesPanel) && TranslatorPopUI->TranslationScript)
            TranslatorPopUI->TranslationScript->ExitTranslator(false);
        else if (TranslatorPopUI)
            TranslatorPopUI->ExitButton();
        return;
    }
    // The help popup sits above the menu it opens from, on any level.
    if (HelpPopup && Shown(HelpPopup->gameObject())) {
        HelpPopup->ExitOnClick();
        return;
    }
    if (Shown(Tutorial) || Shown(Tutorial2)) return;
    auto gm = GameManagerScript::Instance;
    if (gm && gm->Current_Level < 5) return;
    NormalEscapes();
}

void InGameUIScript::ShowHelp() {
    PlayClick();
    if (HelpPopup) HelpPopup->Open();
}

// Tries the menu, then the experience, extra and missing-ability popups, and stops at the first
// one that is open. Leaving the board is the last resort.
void InGameUIScript::NormalEscapes() {
    if (isMenu) {
        // A popup over the menu closes before the menu does.
        if (AppLangPopup && Shown(AppLangPopup->gameObject())) AppLangPopup->ExitOnClick();
        else if (RateUsLayer && Shown(RateUsLayer->gameObject())) RateUsLayer->ExitBton_Onclick();
        else Hide_Menu();
        return;
    }
    if (Shown(Xp)) {
        if (xpBar) xpBar->ClosePopup();
        return;
    }
    if (Shown(ExtraPopup)) {
        if (Grid) Grid->HideExtraPopUp();
        return;
    }
    if (Shown(NoGemsPopup)) {
        HideNoGems();
        return;
    }
    auto gm = GameManagerScript::Instance;
    // Daily and online games go to the home screen, unless the Daily popup is up, in which case
    // the press has no effect.
    if (gm && gm->Mode() != GameMode::Career) {
        if (!Shown(Daily)) Home_Screen_On_Menu_Off();
        return;
    }
    // In career mode an open popup from this group holds the key back, so the player cannot leave
    // past it.
    for (auto* popup : {&Already, &Normal, &Ten, &Planet, &Galaxy})
        if (Shown(*popup)) return;
    GoToTheSuitableCareer();
}

// Only remembers the name. GivePlayerAbility compares it later with "hint", "rocket" and "point".
void InGameUIScript::GetDesiredAbility(const std::string& name) { ability = name; }

// The ad popup opens in both cases. Online an ad is requested; offline the popup's gift component
// shows its case 1 instead.
void InGameUIScript::ShowAdsForGettingAbility() {
    PlayClick();
    if (ADPopUp) ADPopUp->SetActive(true);
    if (HasInternet()) {
        ADManager::ShowADForAbility();
    } else if (ADPopUp) {
        if (auto gift = ADPopUp->GetComponent<RewardedADGift>()) gift->ShowSuitableCase(1, gameObject());
    }
}

// The count goes up before the popup closes, so listeners of OnAbilityReady already see the new
// number. A name outside the three adds nothing, but the popups still close and the event is still
// raised.
void InGameUIScript::GivePlayerAbility() {
    if (auto gm = GameManagerScript::Instance) {
        if (ability == "hint") gm->hintsCount += 1;
        else if (ability == "rocket") gm->rocketsCount += 1;
        else if (ability == "point") gm->pointerCount += 1;
    }
    engine::Ref<InGameUIScript> self(this);
    ClosePopupPanel(NoGemsPopup, [self] {
        if (!self) return;
        if (self->ADPopUp) self->ADPopUp->SetActive(false);
        if (OnAbilityReady.HasHandlers()) OnAbilityReady.Raise();
    });
}

void InGameUIScript::HideNoGems() { ClosePopupPanel(NoGemsPopup, nullptr); }

// Shrinks child 0 of the popup, then hides the popup, then runs the follow-up, which may be empty.
// With no popup or no panel there is nothing to animate, so the close and the follow-up happen at
// once.
void InGameUIScript::ClosePopupPanel(const engine::Ref<engine::GameObject>& popup, std::function<void()> then) {
    engine::Transform* panel = popup ? popup->transform()->GetChild(0) : nullptr;
    // The callback outlives this call, so it captures a reference of its own instead of the
    // parameter.
    engine::Ref<engine::GameObject> target = popup;
    auto close = [target, then] {
        if (target) target->SetActive(false);
        if (then) then();
    };
    if (!panel) {
        close();
        return;
    }
    auto done = std::make_shared<bool>(false);
    // Hanging the close on the kill means that an interrupted shrink still hides the popup and
    // still runs the follow-up, once.
    engine::Tweens::Scale(panel, 0.0f, 0.25f).SetTarget(this).OnKill([close, done] {
        if (*done) return;
        *done = true;
        close();
    });
}

}  // namespace quabon
