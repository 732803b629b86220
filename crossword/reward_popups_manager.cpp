/*
 * Carries a won level through to its popup. Level_Complete blocks the board and schedules
 * level_Completed_Animation, which uses the static Popup_Index to choose Show_Popup for a career
 * level or ShowDailyChallengePopUp for a daily one. Both fade in the dark layer, scale the popup
 * to 1 and leave the closing work to the kill handler of their tween sequence, so an interrupted
 * opening still unblocks the board and clears the saved letters. Show_Popup also prepares the
 * daily-status panel, which offers either a play button or a countdown.
 */
#include "crossword/reward_popups_manager.h"

#include "app/app_language.h"
#include "app/audio_manager_script.h"
#include "app/date_time_ticks.h"
#include "app/game_manager_script.h"
#include "app/local_storage_manager.h"
#include "career/career_level_reward_pop_up.h"
#include "crossword/in_game_effects.h"
#include "daily/daily_challenge_timer.h"
#include "daily/daily_lock.h"
#include "engine/ui/ui_tweens.h"

namespace quabon {

void Reward_Popups_Manager::Awake() {
    if (Timer && !TimerScript) TimerScript = Timer->GetComponent<DailyChallengeTimer>();
}

void Reward_Popups_Manager::RegisterOperations(engine::OperationTable& table) {
    // Level_Complete reaches this method through Invoke by its name as text, so a rename has to
    // change both places.
    ENGINE_OPERATION(table, level_Completed_Animation);
}

// The result can be null for 1 to 5 as well, when that popup was never assigned; the caller tests
// it before showing anything.
engine::GameObject* Reward_Popups_Manager::CareerPopupFor(int popup_index) const {
    switch (popup_index) {
        case 1: return Already_Played_Level.get();
        case 2: return Level_Complete_Popup.get();
        case 3: return _10_Level_Complete_Popup.get();
        case 4: return Planet_Complete_Popup.get();
        case 5: return Galaxy_Complete_Popup.get();
        default: return nullptr;
    }
}

void Reward_Popups_Manager::Level_Complete() {
    // Nothing is blocked or scheduled until the shared flag says the level is won, so an early
    // call has no effect.
    if (!In_Game_Effects::Level_Completed) return;
    if (PreventDealing) PreventDealing->SetActive(true);
    Invoke("level_Completed_Animation", 1.5f);
}

void Reward_Popups_Manager::level_Completed_Animation() {
    if (DictionaryBtn) {
        DictionaryBtn->SetOverrideSorting(true);
        DictionaryBtn->SetSortingOrder(2);
    }
    auto gm = GameManagerScript::Instance;
    if (Popup_Index >= 1 && Popup_Index <= 5) {
        // Index 6 also needs the daily mode: a 6 left over from an earlier daily level opens
        // nothing in a career level.
        if (auto* popup = CareerPopupFor(Popup_Index)) Show_Popup(popup);
    } else if (Popup_Index == 6 && gm && gm->Mode() == GameMode::DailyChallenge) {
        ShowDailyChallengePopUp();
    }
    // Any other index shows nothing: the blocker stays and the back key leaves the level.
}

void Reward_Popups_Manager::Show_Popup(engine::GameObject* popup) {
    // The level won decides: the popup's opening advances Current_Level before the next step.
    auto gm = GameManagerScript::Instance;
    const int won = gm ? gm->Current_Level : 0;
    popup->SetActive(true);
    // Level 15 leaves the status panel untouched and level 16 is the first to show it. Without a
    // game manager won is 0, so the panel is skipped too.
    if (won > 15) CheckDailyChallengeStatus();
    // Looked up anew for each popup, so FinishOpening never starts the prizes of one shown
    // earlier. It is null when the popup carries no such component, and then no prizes are
    // started.
    CareerPopupScript = popup->GetComponent<CareerLevelRewardPopUp>();
    if (CareerPopupScript) {
        CareerPopupScript->SetButtons(false);
        CareerPopupScript->ResetComponentsForAnimation();
    }
    auto sequence = engine::Tweens::Sequence();
    if (Background) {
        Background->gameObject()->SetActive(true);
        // Append runs the steps one after another: 0.75 s of fading, then the sound, then 0.2 s of
        // scaling, 0.95 s in all. Without a Background the sound and the scaling start at once.
        sequence.Append(ui::UITweens::Fade(Background.get(), 0.8f, 0.75f));
    }
    sequence.AppendCallback([] {
        if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayInGameEffects("LevelComplete");
    });
    sequence.Append(engine::Tweens::Scale(popup->transform(), 1.0f, 0.2f));
    // The reward must start however the opening ends: completed, or stopped by another component.
    engine::Ref<Reward_Popups_Manager> self(this);
    engine::Ref<engine::GameObject> shown(popup);
    // Shared by the copies of the handler, so a second kill notice finds it set and cannot collect
    // the prizes twice.
    auto finished = std::make_shared<bool>(false);
    sequence.SetTarget(this).OnKill([self, shown, finished] {
        if (*finished || !self || !shown) return;
        *finished = true;
        // A sequence stopped midway leaves the popup partly scaled, so the full size is set
        // outright.
        shown->transform()->SetLocalScale({1, 1, 1});
        self->FinishOpening();
    });
}

// Ends a career opening: the board is unblocked and the saved letters are cleared before control
// passes to the popup's own script.
void Reward_Popups_Manager::FinishOpening() {
    if (PreventDealing) PreventDealing->SetActive(false);
    ResetTheSavedLetters();
    if (CareerPopupScript) CareerPopupScript->CollectingPrizes();
}

void Reward_Popups_Manager::ShowDailyChallengePopUp() {
    if (!DailyChallengePopUp) return;
    DailyChallengePopUp->SetActive(true);
    if (XPBar) {
        // Shrunk before it is activated, so the bar never shows at full size ahead of its growth.
        XPBar->transform()->SetLocalScale({0, 0, 0});
        XPBar->SetActive(true);
    }
    auto sequence = engine::Tweens::Sequence();
    if (AlienCountBar) {
        // Join starts the steps together, unlike the chain in Show_Popup. The bar has shrunk to
        // nothing after 0.25 s, so the last 0.5 s of its move cannot be seen.
        sequence.Join(engine::Tweens::LocalMoveY(AlienCountBar->transform(), -50, 0.75f));
        sequence.Join(engine::Tweens::Scale(AlienCountBar->transform(), 0.0f, 0.25f));
    }
    if (Background) {
        Background->gameObject()->SetActive(true);
        sequence.Join(ui::UITweens::Fade(Background.get(), 0.8f, 0.75f));
    }
    if (XPBar) sequence.Join(engine::Tweens::Scale(XPBar->transform(), 1.0f, 0.75f));
    sequence.Join(engine::Tweens::Scale(DailyChallengePopUp->transform(), 1.0f, 0.75f));
    engine::Ref<Reward_Popups_Manager> self(this);
    auto finished = std::make_shared<bool>(false);
    // Follows the once-only pattern of Show_Popup, but starts no prizes from here. The popup is
    // tested again because it may have been destroyed during the animation.
    sequence.SetTarget(this).OnKill([self, finished] {
        if (*finished || !self) return;
        *finished = true;
        if (self->DailyChallengePopUp) self->DailyChallengePopUp->transform()->SetLocalScale({1, 1, 1});
        if (self->PreventDealing) self->PreventDealing->SetActive(false);
        self->ResetTheSavedLetters();
    });
}

// Clears the progress of the level just finished. A replayed career level (IsPlayedBefore) leaves
// SavedCareer alone, because that text belongs to the player's current level, which may be half
// solved. Other modes return before the save.
void Reward_Popups_Manager::ResetTheSavedLetters() {
    auto gm = GameManagerScript::Instance;
    if (!gm) return;
    if (gm->Mode() == GameMode::DailyChallenge) LocalStorageManager::SetString("SavedDaily", "");
    else if (gm->Mode() == GameMode::Career && !gm->IsPlayedBefore) LocalStorageManager::SetString("SavedCareer", "");
    else return;
    LocalStorageManager::Save();
}

bool Reward_Popups_Manager::IsDailyOpen(const std::string& last_time, engine::Clock::WallTime utc_now) {
    // A text that is not a whole number names no lock: the daily level is open.
    return !DailyLockEnd(last_time, utc_now);
}

void Reward_Popups_Manager::CheckDailyChallengeStatus() {
    if (DailyChallengeIsReady) DailyChallengeIsReady->SetActive(true);
    auto gm = GameManagerScript::Instance;
    // No end means no lock: either the lock is over or there is no game manager to ask, and both
    // cases show the play button.
    const auto end = gm ? PlayerDailyLockEnd(*gm, engine::WallClock::UtcNow()) : std::nullopt;
    if (!end) {
        if (GoTo) GoTo->SetActive(true);
        if (Timer) Timer->SetActive(false);
        if (Message) SetLocalizedText(Message, "DailyReadyMsg");
        return;
    }
    if (GoTo) GoTo->SetActive(false);
    if (Timer) Timer->SetActive(true);
    if (TimerScript) TimerScript->setLastTime(*end);
    if (Message) SetLocalizedText(Message, "DailyNotReadyMsg");
}

}  // namespace quabon
