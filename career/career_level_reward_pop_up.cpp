/*
 * Runs one opening of the level-complete popup, from paying the win to leaving for the next level
 * or the main scene. OnEnable draws the reward, wires the buttons, moves Current_Level on for a
 * first win and saves through GrantAndSave; CollectingPrizes then plays the flights. Coin flights
 * hand over to star flights, whose end releases the buttons and tells the experience bar. leaving_
 * lets one way on through per opening, and collecting_ one reward sequence. The in-place ways hide
 * the popup and rebuild the board in InitLevel; the others set a return flag on the game manager
 * and load the main scene.
 */
#include "career/career_level_reward_pop_up.h"

#include <cstdlib>
#include <map>

#include "app/app_language.h"
#include "app/audio_manager_script.h"
#include "app/game_manager_script.h"
#include "app/level_manager_script.h"
#include "app/local_storage_manager.h"
#include "app/ui_loading.h"
#include "career/career_levels_manager.h"
#include "career/career_reward_table.h"
#include "career/planet_names.h"
#include "crossword/game_mode_manager.h"
#include "crossword/reward_popups_manager.h"
#include "crossword/tutorial_script.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/ui_tweens.h"
#include "app/game_platform.h"
#include "platform/platform_services.h"
#include "rewards/spinner_in_game.h"
#include "rewards/ad_manager.h"
#include "rewards/rewarded_ad_gift.h"
#include "rewards/xp_bar.h"
#include "social/analytic_events.h"

namespace quabon {

namespace {

using engine::Ref;
using engine::Tweens;
using engine::Vector3;
using PopUpType = CareerLevelRewardPopUp::PopUpType;

void PlayClick() {
    if (auto audio = AudioManagerScript::Instance) audio->PlayClick();
}

void PlayEffect(const char* name) {
    if (auto audio = AudioManagerScript::Instance) audio->PlayInGameEffects(name);
}

// Switches taps through the raycast target of the button's image, so the button stays in view
// while it ignores presses. A button without an image is left as it is.
void TakeTaps(ui::Button* button, bool on) {
    if (!button) return;
    if (auto image = button->GetComponent<ui::Image>()) image->SetRaycastTarget(on);
}

// The integer before the first "$" of a coin text; 0 when there is none.
int ShownCoins(const ui::Text* text) {
    if (!text) return 0;
    // Without a "$", find gives npos and substr keeps the whole text, so its leading digits are
    // still read. "250$" gives 250.
    return std::atoi(text->text().substr(0, text->text().find('$')).c_str());
}

void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

// Listeners that do not depend on the level are added here, once. Those of Next and of the ads
// button change with Type and level, so OnEnable rebuilds them.
void CareerLevelRewardPopUp::Awake() {
    if (ADPopUp && !ADPopupScript) ADPopupScript = ADPopUp->GetComponent<RewardedADGift>();
    if (Spinner) {
        SpinnerBtn = Spinner->GetComponent<ui::Button>();
        if (SpinnerBtn) SpinnerBtn->onClick().AddListener(this, &CareerLevelRewardPopUp::StartSpinner);
    }
    if (DailyBtn) DailyBtn->onClick().AddListener(this, &CareerLevelRewardPopUp::PlayDailyChallenge);
    if (Coin) coin_start_ = Coin->transform()->localPosition();
    if (star) star_start_ = star->transform()->localPosition();
}

// Pays and saves the win on activation. The order matters: current is taken before Current_Level
// moves on, and the reward is drawn before GrantAndSave credits it. Without a game manager nothing
// is reset, wired or paid.
void CareerLevelRewardPopUp::OnEnable() {
    auto gm = GameManagerScript::Instance;
    if (!gm) return;
    collecting_ = false;
    leaving_ = false;
    sequence_running_ = true;
    abilityReward.clear();

    // Each opening adds its listeners again, so the old ones must go first or one press would act
    // twice.
    if (NextLevelButton) NextLevelButton->onClick().RemoveAllListeners();
    if (ShowAdsButton) ShowAdsButton->onClick().RemoveAllListeners();
    // After a win of level 20 this stays 20 while Current_Level becomes 21 below. On a replay it
    // is the level the player has reached; the replayed one is LevelNumber.
    current = gm->Current_Level;
    SetOverrideSorting(true);
    TakeTaps(NextLevelButton.get(), false);
    TakeTaps(ShowAdsButton.get(), false);

    SetTitle();
    // The other types draw nothing and leave abilityReward empty.
    if (Type == PopUpType::TenLevel || Type == PopUpType::GalaxyLevel) {
        abilityReward = SetAbilityOrSpinner(current);
    } else if (Type == PopUpType::PlanetLevel) {
        abilityReward = SetAbilityOrSpinner(current);
        if (auto planet = analytic_events::FinishPlanet(current)) planet->Log();
    }
    // The same button leads back to the planet on a replay and offers an ad after a first win.
    if (ShowAdsButton) {
        if (Type == PopUpType::AlreadyPlayed)
            ShowAdsButton->onClick().AddListener(this, &CareerLevelRewardPopUp::GoToTheSuitableCareer);
        else
            ShowAdsButton->onClick().AddListener(this, &CareerLevelRewardPopUp::ShowAdsOnclick);
    }

    if (NextLevelButton) {
        auto& next = NextLevelButton->onClick();
        // The first match wins: level 5, the daily unlock level, the online unlock level, then the
        // plain next level.
        if (current == 5) {
            next.AddListener(this, &CareerLevelRewardPopUp::GoToMilkyWayTutorial);
        } else if (current == gm->DailyChallengeUnlockLevel) {
            if (DailyAvailableBtn) {
                // The announcement buttons are shared by the career popups, so a listener left by
                // another popup has to be removed as well.
                DailyAvailableBtn->onClick().RemoveAllListeners();
                DailyAvailableBtn->onClick().AddListener([self = Ref<CareerLevelRewardPopUp>(this)] {
                    if (self) self->NewAvailableWorld(true);
                });
            }
            next.AddListener(this, &CareerLevelRewardPopUp::GoToPlayFirstDailyLevel);
        } else if (current == gm->OnlineUnlockLevel) {
            if (OnlineAvailableBtn) {
                OnlineAvailableBtn->onClick().RemoveAllListeners();
                OnlineAvailableBtn->onClick().AddListener([self = Ref<CareerLevelRewardPopUp>(this)] {
                    if (self) self->NewAvailableWorld(false);
                });
            }
            next.AddListener(this, &CareerLevelRewardPopUp::GoToPlayFirstOnlineLevel);
        } else {
            next.AddListener(this, &CareerLevelRewardPopUp::LoadNextLevel);
        }
    }

    // A replay neither advances the career nor logs a finish. This stands before GrantAndSave so
    // that the save holds the new level.
    if (Type != PopUpType::AlreadyPlayed) {
        gm->Current_Level += 1;
        analytic_events::FinishCareerLevel(current).Log();
    }
    GrantAndSave();
}

// Adds the reward of Type to the player's totals and saves once. It must run once per opening,
// since a second call would add everything again.
void CareerLevelRewardPopUp::GrantAndSave() {
    auto gm = GameManagerScript::Instance;
    const CareerReward reward = RewardFor(Type);
    // A replay gets no coins, while the stars of its reward are still added below.
    addedCoinsCount = Type == PopUpType::AlreadyPlayed ? 0 : reward.coins;
    if (Type != PopUpType::AlreadyPlayed) coinPos = reward.coinPos;
    starPos = reward.starPos;
    starsCount = reward.stars;

    // Credited now, shown by the flights later: the profile holds the whole grant, the advanced
    // level and the cleared progress of the won level in one save.
    gm->coinsCount += addedCoinsCount;
    AddAbilityToPlayer(*gm, abilityReward);
    gm->CollectedStars += starsCount;
    if (Type != PopUpType::AlreadyPlayed && gm->Mode() == GameMode::Career && !gm->IsPlayedBefore)
        LocalStorageManager::SetString("SavedCareer", "");
    gm->SaveDataLocally();
}

// A replay is titled with LevelNumber, normal and tenth levels with current. The planet title
// takes the localized name of the planet that current completes.
void CareerLevelRewardPopUp::SetTitle() {
    if (!PopUpTitle) return;
    switch (Type) {
        case PopUpType::AlreadyPlayed:
            PopUpTitle->SetText(LocalizedTextWith("FinishedBeforeMsg", std::to_string(LevelNumber)));
            break;
        case PopUpType::NormalLevel:
        case PopUpType::TenLevel:
            PopUpTitle->SetText(LocalizedTextWith("NormalCareerUp", std::to_string(current)));
            break;
        case PopUpType::PlanetLevel:
            PopUpTitle->SetText(
                LocalizedTextWith("PlanetCareerUp", StringExtensions::Localize(PlanetKeyOfLastLevel(current))));
            break;
        case PopUpType::GalaxyLevel: SetLocalizedText(PopUpTitle, "GalaxyCareerUp"); break;
    }
}

// Makes one draw, shows either the spin card or the ability picture for it, and returns the name
// that GrantAndSave credits. Picture and name come from the same code, so they cannot differ.
std::string CareerLevelRewardPopUp::SetAbilityOrSpinner(int lvlID) {
    const char code = DrawRewardCode(lvlID);
    const bool spin = code == 's';
    SetActive(AbilityImg ? AbilityImg->gameObject() : nullptr, !spin);
    SetActive(Spinner.get(), spin);
    if (!spin && AbilityImg) {
        // Any code without a case of its own shows the rocket, so a new ability needs its case
        // here.
        switch (code) {
            case 'b': AbilityImg->SetSprite(Bee); break;
            case 'p': AbilityImg->SetSprite(Pointer); break;
            case 'h': AbilityImg->SetSprite(Hint); break;
            default: AbilityImg->SetSprite(Rocket); break;
        }
    }
    return RewardNameOfCode(code);
}

void CareerLevelRewardPopUp::SetButtons(bool status) {
    TakeTaps(NextLevelButton.get(), status);
    TakeTaps(ShowAdsButton.get(), status);
    TakeTaps(DailyBtn.get(), status);
    if (DictionaryBtn)
        if (auto image = DictionaryBtn->GetComponent<ui::Image>()) image->SetRaycastTarget(status);
}

// CollectingPrizes brings these back one by one; without that call the popup keeps no visible Next
// button.
void CareerLevelRewardPopUp::ResetComponentsForAnimation() {
    SetActive(AllParts.get(), false);
    SetActive(Prizes.get(), false);
    SetActive(NextLevelButton ? NextLevelButton->gameObject() : nullptr, false);
}

// Two things run side by side. This sequence shows AllParts at 0.2 s, Prizes at 0.45 s and Next at
// 1.45 s, while the coin flights start at once: three of 0.4 s end near 1.2 s, and the stars
// follow. After a first win Next can therefore be in view before it takes taps.
void CareerLevelRewardPopUp::CollectingPrizes() {
    // Once per opening: a second call would run the flights twice.
    if (collecting_) return;
    collecting_ = true;
    // The callbacks hold a Ref and test it, because the popup can be destroyed with its scene
    // before the tweens end.
    Ref<CareerLevelRewardPopUp> self(this);
    auto sequence = Tweens::Sequence();
    sequence.SetTarget(this);
    sequence.AppendInterval(0.2f);
    sequence.AppendCallback([self] {
        if (self) SetActive(self->AllParts.get(), true);
    });
    sequence.AppendInterval(0.25f);
    sequence.AppendCallback([self] {
        if (self) SetActive(self->Prizes.get(), true);
    });
    sequence.AppendInterval(1);
    sequence.AppendCallback([self] {
        if (!self) return;
        SetActive(self->NextLevelButton ? self->NextLevelButton->gameObject() : nullptr, true);
        // A replay opens its buttons here without waiting for the star flights.
        if (self->Type == PopUpType::AlreadyPlayed) self->SetButtons(true);
    });
    CoinFlight(3, ShownCoins(CoinsText.get()));
}

// One flight moves and shrinks the coin for 0.2 s and squeezes the bar for 0.2 s; its completion
// starts the next with one flight less. The number is counted up for show: from 250 the first two
// landings write 251 and 252, and the third writes the real coinsCount.
void CareerLevelRewardPopUp::CoinFlight(int flights_left, int shown_coins) {
    if (!Coin || !CoinsInCoinsBar || !CoinsBar) {
        // Nothing to fly: the counts are shown at once.
        if (auto gm = GameManagerScript::Instance) gm->RefreshCoinsTexts();
        AddStar();
        return;
    }
    Ref<CareerLevelRewardPopUp> self(this);
    const Vector3 target = CoinsInCoinsBar->transform()->position();
    auto flight = Tweens::Sequence();
    flight.SetTarget(this);
    flight.Append(Tweens::Move(Coin->transform(), target, 0.2f));
    flight.Join(Tweens::Scale(Coin->transform(), 0.3f, 0.2f));
    flight.Append(Tweens::Scale(CoinsBar->transform(), Vector3{0.9f, 0.9f, 0.1f}, 0.2f));
    flight.AppendCallback([] { PlayEffect("GemCollect"); });
    flight.OnComplete([self, flights_left, shown_coins] {
        if (!self) return;
        // The coin is hidden while it goes back to coinPos at full size, so its return is not
        // seen.
        self->Coin->SetActive(false);
        if (flights_left > 1) {
            const int shown = shown_coins + 1;
            if (self->CoinsText) self->CoinsText->SetText(std::to_string(shown) + "$");
            Tweens::Scale(self->CoinsBar->transform(), 1, 0.2f).SetTarget(self.get());
            self->Coin->transform()->SetLocalPosition(self->coinPos);
            self->Coin->transform()->SetLocalScale({1, 1, 1});
            self->Coin->SetActive(true);
            self->CoinFlight(flights_left - 1, shown);
            return;
        }
        if (auto gm = GameManagerScript::Instance) gm->RefreshCoinsTexts();
        if (self->CoinsText)
            if (auto gm = GameManagerScript::Instance) self->CoinsText->SetText(std::to_string(gm->coinsCount) + "$");
        self->Coin->transform()->SetLocalPosition(self->coinPos);
        self->Coin->transform()->SetLocalScale({1, 1, 1});
        self->Coin->SetActive(true);
        self->AddStar();
    });
}

// Loads the counter that StarFlight takes one from at each landing: with 2 stars it goes 2, 1, 0
// and two flights run.
void CareerLevelRewardPopUp::AddStar() {
    counter = starsCount;
    StarFlight();
}

// Starts itself again from OnComplete until counter reaches 0, then runs finish. With no star, no
// target or a count of 0 it goes straight to finish, so the buttons are released in that case too.
void CareerLevelRewardPopUp::StarFlight() {
    Ref<CareerLevelRewardPopUp> self(this);
    auto finish = [self] {
        if (!self) return;
        if (self->XPTop) self->XPTop->transform()->SetLocalScale({1, 1, 1});
        // Level 20 always pays a spin card: the overlay shows the player where it is.
        if (self->current == 20 && self->Tutorial) {
            // StartSpinner reads this, so that the first press on the card also moves the guide
            // on.
            self->IsTutorial = true;
            self->Tutorial->gameObject()->SetActive(true);
            self->SetOverrideSorting(false);
            self->Tutorial->DiscoverSpinner();
        }
        // The buttons are released before the bar is told, so that a level-up can block them
        // for the length of its animation.
        self->SetButtons(true);
        if (self->XP) {
            self->XP->gameObject()->SetActive(true);
            if (auto gm = GameManagerScript::Instance) self->XP->Refresh_XP_Info(gm->CollectedStars, self.get());
        }
        if (self->star) {
            self->star->transform()->SetLocalPosition(self->starPos);
            self->star->transform()->SetLocalScale({2, 2, 2});
            self->star->SetActive(true);
        }
        // This is the one place that ends rewardSequenceRunning(), so each path through the
        // flights has to reach finish.
        self->sequence_running_ = false;
    };
    if (!star || !XPTop || counter <= 0) {
        finish();
        return;
    }
    auto flight = Tweens::Sequence();
    flight.SetTarget(this);
    flight.Append(Tweens::Move(star->transform(), XPTop->transform()->position(), 0.2f));
    flight.Join(Tweens::Scale(star->transform(), Vector3{0.75f, 0.75f, 0.5f}, 0.2f));
    flight.Append(Tweens::Scale(XPTop->transform(), Vector3{0.9f, 0.9f, 0.1f}, 0.2f));
    flight.AppendCallback([] { PlayEffect("StarCollect"); });
    flight.OnComplete([self, finish] {
        if (!self) return;
        self->star->SetActive(false);
        self->counter -= 1;
        if (self->counter > 0) {
            Tweens::Scale(self->XPTop->transform(), 1, 0.2f).SetTarget(self.get());
            self->star->transform()->SetLocalPosition(self->starPos);
            self->star->transform()->SetLocalScale({1, 1, 1});
            self->star->SetActive(true);
            self->StarFlight();
            return;
        }
        finish();
    });
}

// On lifts the four canvases to order 2; off drops the override and leaves the order number alone.
// The prize wheel's canvas has order 1, so StartSpinner has to switch this off or the bars would
// cover the wheel.
void CareerLevelRewardPopUp::SetOverrideSorting(bool on) {
    for (ui::Canvas* canvas : {XPCanvas.get(), CoinsCanvas.get(), Settings.get(), Home.get()}) {
        if (!canvas) continue;
        canvas->SetOverrideSorting(on);
        if (on) canvas->SetSortingOrder(2);
    }
}

// Scales the popup to zero instead of deactivating it, because InitLevel still has to run on it
// and deactivates it at its end.
void CareerLevelRewardPopUp::HidePopupForLoad() {
    for (ui::Canvas* canvas : {GridCanvas.get(), XPCanvas.get(), CoinsCanvas.get(), Home.get(), Settings.get()})
        if (canvas) canvas->SetSortingOrder(-1);
    transform()->SetLocalScale({0, 0, 0});
    if (Background) Background->SetColor({0, 0, 0, 0});
}

// Removes cells, letters and the grid layout; InitLevel adds a new layout later. The loops count
// upwards by index, so they rely on Destroy leaving the child list unchanged until they are done.
void CareerLevelRewardPopUp::ClearBoard() {
    if (!Container) return;
    if (auto layout = Container->GetComponent<ui::GridLayoutGroup>()) engine::Destroy(layout.get());
    for (int i = 0; i < Container->childCount(); ++i) engine::Destroy(Container->GetChild(i)->gameObject());
    if (LettersParent)
        for (int i = 0; i < LettersParent->childCount(); ++i) engine::Destroy(LettersParent->GetChild(i)->gameObject());
}

void CareerLevelRewardPopUp::LoadNextLevel() {
    // One way on per opening: a second press while the next level loads does nothing.
    auto gm = GameManagerScript::Instance;
    if (leaving_ || !gm) return;
    leaving_ = true;
    SetButtons(false);
    SetActive(DailyChallengeIsReady.get(), false);
    // The level loaded here is the one the player has reached, so its win counts as a first one
    // even when a replay came before.
    gm->IsPlayedBefore = false;
    PlayClick();
    if (DictionaryBtn) DictionaryBtn->SetOverrideSorting(false);
    // OnEnable has already moved this on. With a full catalogue of 1035 levels, winning the last
    // makes it 1036, which the lookup does not find.
    const int id = gm->Current_Level;
    // Past the last career level there is no level to lay out: the player goes home instead of
    // onto an empty board.
    if (!CareerLevelsManager::Instance || !CareerLevelsManager::Instance->GetCareerLevelByID(id)) {
        Reward_Popups_Manager::Popup_Index = 0;
        LeaveForMainScene(&gm->returnFromIngameToCampign);
        return;
    }
    HidePopupForLoad();
    ClearBoard();
    StartRoutine(InitLevel(true, id));
}

// Rebuilds the board behind the loader's planets over two waits of one second. HidePopupForLoad
// and ClearBoard must have run before it.
engine::Routine CareerLevelRewardPopUp::InitLevel(bool career, int id) {
    auto gm = GameManagerScript::Instance;
    if (gm && gm->Loader) gm->Loader->PlayPlanets(true, 0.4f);
    co_await engine::WaitForSeconds{1};
    if (Container && !Container->GetComponent<ui::GridLayoutGroup>()) Container->gameObject()->AddComponent<ui::GridLayoutGroup>();
    if (gm && gm->Loader) gm->Loader->PlayPlanets(true, 0.9f);
    co_await engine::WaitForSeconds{1};
    auto levels = LevelManagerScript::Instance;
    if (career) {
        if (levels) levels->LoadCareerLevel(id);
        SetPopupStatus();
    } else {
        // 6 lies outside the career popups' range of 1 to 5, so ForPopupIndex gives null for it.
        Reward_Popups_Manager::Popup_Index = 6;
        if (levels) levels->LoadDailyChallengeLevel(id);
        if (Manager) Manager->PlayDailyAfterCareer();
    }
    if (gm && gm->Loader) gm->Loader->PlayPlanets(false, 1);
    // The transparent dark layer kept taps off the board while it was rebuilt; the new level
    // takes them from here.
    if (Background) Background->gameObject()->SetActive(false);
    SetOverrideSorting(false);
    // Last, since the routine belongs to this popup. leaving_ stays set until the next OnEnable
    // clears it.
    gameObject()->SetActive(false);
}

// InitLevel calls this once the new level is loaded, so current and Popup_Index describe the level
// about to be played, not the one just won.
void CareerLevelRewardPopUp::SetPopupStatus() {
    if (auto gm = GameManagerScript::Instance) current = gm->Current_Level;
    Reward_Popups_Manager::Popup_Index = PopupIndexForCareerLevel(current);
}

// Follows LoadNextLevel's steps with a daily id. An id up to 79 is used as it is; from 80 on one
// is drawn for this load alone, since only the local copy changes.
void CareerLevelRewardPopUp::PlayDailyChallenge() {
    auto gm = GameManagerScript::Instance;
    if (leaving_ || !gm) return;
    leaving_ = true;
    SetButtons(false);
    SetActive(DailyChallengeIsReady.get(), false);
    PlayClick();
    if (DictionaryBtn) DictionaryBtn->SetOverrideSorting(false);
    int id = gm->DailyChallengeLevelID;
    // Daily ids start at 1; a draw of 0 would lay out nothing.
    if (id >= 80) id = engine::Random::Range(1, 80);
    HidePopupForLoad();
    ClearBoard();
    StartRoutine(InitLevel(false, id));
}

// The ad popup learns which career popup opened it before it is shown. No platform services counts
// as offline. leaving_ is not set, so the ways on stay open.
void CareerLevelRewardPopUp::ShowAdsOnclick() {
    PlayClick();
    if (!ADPopupScript) return;
    ADPopupScript->GetCurrentCareer(this);
    auto* services = GamePlatform::GetOrNull();
    const bool online = services && services->network().reachable();
    ADPopupScript->gameObject()->SetActive(true);
    if (online)
        ADManager::ShowSequenceAD(1);
    else
        ADPopupScript->ShowSuitableCase(1, gameObject());
}

// Opens the wheel when a spin is left. The guide's step stands before that test, so it is taken on
// the first press even if the wheel stays closed.
void CareerLevelRewardPopUp::StartSpinner() {
    if (IsTutorial) {
        IsTutorial = false;
        if (Tutorial) Tutorial->ShuffleTheSpinner();
    }
    auto gm = GameManagerScript::Instance;
    if (!gm || gm->spinerCount <= 0 || !Spinner_Panel) return;
    PlayClick();
    if (DictionaryBtn) DictionaryBtn->SetOverrideSorting(false);
    if (auto audio = AudioManagerScript::Instance) audio->PlayBackgroundMusic("Spinner");
    // The wheel and its dark backdrop come over the popup that opened it, texts and buttons included.
    Spinner_Panel->transform()->SetAsLastSibling();
    Spinner_Panel->gameObject()->SetActive(true);
    Spinner_Panel->Scale();
    // The guide may have lifted the card's own canvas; dropping the override keeps the card from
    // drawing over the wheel.
    if (Spinner)
        if (auto canvas = Spinner->GetComponent<ui::Canvas>()) canvas->SetOverrideSorting(false);
    SetOverrideSorting(false);
}

// Empty when there is no catalogue or no level with that id.
std::string CareerLevelRewardPopUp::GetPlanetName(int lvl) {
    const auto manager = CareerLevelsManager::Instance;
    const auto* level = manager ? manager->GetCareerLevelByID(lvl) : nullptr;
    return level ? std::string(PlanetName(level->ClassID)) : std::string();
}

// return_flag must point to a flag of the game manager and must not be null. It is set before the
// load starts, so the main scene can read it on arrival.
void CareerLevelRewardPopUp::LeaveForMainScene(bool* return_flag) {
    auto gm = GameManagerScript::Instance;
    if (!gm) return;
    if (DictionaryBtn) DictionaryBtn->SetOverrideSorting(false);
    HidePopupForLoad();
    *return_flag = true;
    // The load runs on the game manager, which outlives this scene.
    gm->StartRoutine(gm->LoadScene("MainScene"));
}

void CareerLevelRewardPopUp::GoToMilkyWayTutorial() {
    auto gm = GameManagerScript::Instance;
    if (leaving_ || !gm) return;
    leaving_ = true;
    PlayClick();
    LeaveForMainScene(&gm->returnFromIngameForTutorial);
}

void CareerLevelRewardPopUp::GoToTheSuitableCareer() {
    auto gm = GameManagerScript::Instance;
    if (leaving_ || !gm) return;
    leaving_ = true;
    PlayClick();
    // Uses LevelNumber, not current: a replayed level may belong to an earlier planet than the one
    // reached.
    gm->PlanetToOpen = GetPlanetName(LevelNumber);
    LeaveForMainScene(&gm->returnFromIngameToPlanet);
}

namespace {

// Shrinks the popup in 0.25 s, then fades the sun in while the card grows, 0.5 s in all. Child 1
// must be the card, as BuildAnnouncement arranges it. The popup stays active at scale 0 because
// the panel's button still calls NewAvailableWorld on it.
void Announce(CareerLevelRewardPopUp& popup, engine::GameObject* panel, ui::Image* sun) {
    if (!panel) return;
    panel->SetActive(true);
    auto sequence = Tweens::Sequence();
    sequence.SetTarget(&popup);
    sequence.Append(Tweens::Scale(popup.transform(), 0, 0.25f));
    if (sun) sequence.Append(ui::UITweens::Fade(sun, 1, 0.25f));
    if (auto* card = panel->transform()->GetChild(1)) sequence.Join(Tweens::Scale(card, 1, 0.25f));
}

}  // namespace

// Only opens the announcement; the scene load waits for its button. As leaving_ is already set by
// then, NewAvailableWorld guards itself with the return flag instead.
void CareerLevelRewardPopUp::GoToPlayFirstDailyLevel() {
    if (leaving_) return;
    leaving_ = true;
    Announce(*this, DailyAvailable.get(), DailyAvailableSun.get());
}

void CareerLevelRewardPopUp::GoToPlayFirstOnlineLevel() {
    if (leaving_) return;
    leaving_ = true;
    Announce(*this, OnlineAvailable.get(), OnlineAvailableSun.get());
}

// The flag tells the main scene which guide to run and also stops a second press, so it is set
// before the closing tween starts.
void CareerLevelRewardPopUp::NewAvailableWorld(bool daily) {
    auto gm = GameManagerScript::Instance;
    if (!gm) return;
    bool* flag = daily ? &gm->returnFromIngameForDailyTutorial : &gm->returnFromIngameForOnlineTutorial;
    if (*flag) return;  // already on its way
    *flag = true;
    PlayClick();
    Ref<CareerLevelRewardPopUp> self(this);
    auto sequence = Tweens::Sequence();
    sequence.SetTarget(this);
    // An empty first step gives the joins below something to join, so they all start together.
    sequence.AppendInterval(0);
    // Both announcements are closed without asking which is open: the other one is already
    // transparent and at scale 0.
    for (ui::Image* sun : {DailyAvailableSun.get(), OnlineAvailableSun.get()})
        if (sun) sequence.Join(ui::UITweens::Fade(sun, 0, 0.25f));
    for (engine::GameObject* panel : {DailyAvailable.get(), OnlineAvailable.get()})
        if (panel)
            if (auto* card = panel->transform()->GetChild(1)) sequence.Join(Tweens::Scale(card, 0, 0.25f));
    sequence.OnComplete([self, flag] {
        if (!self) return;
        SetActive(self->DailyAvailable.get(), false);
        SetActive(self->OnlineAvailable.get(), false);
        self->LeaveForMainScene(flag);
    });
}

}  // namespace quabon
