/*
 * Answers the events of ADManager with a panel, a reward animation or a quiet close, according to
 * Type. While enabled it listens for a ready reward, an unavailable advertisement and a closed
 * one; OnDisable drops those subscriptions and resets the scales. A reward string becomes
 * rewardIndex and rewardAmount, which fill the badges before Type picks the way they are shown.
 * The screen popup that gave way is kept in popup, so that ExitPopUp can later grow it back.
 * Tweens carry this object as their target, and closing ends with deactivating the game object,
 * which leads back to OnDisable.
 */
#include "rewards/rewarded_ad_gift.h"

#include "app/app_language.h"
#include "app/audio_manager_script.h"
#include "app/game_manager_script.h"
#include "rewards/spinner.h"
#include "app/ui_manageer.h"
#include "career/career_level_reward_pop_up.h"
#include "daily/daily_challenge_pop_up.h"
#include "engine/particles/particle_system.h"
#include "engine/ui/ui_tweens.h"
#include "online/not_enough_cards_script.h"
#include "rewards/ad_manager.h"
#include "rewards/spinner_in_game.h"
#include "rewards/tokens_script_in_main_scene.h"
#include "social/analytic_events.h"

namespace quabon {

namespace {
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
// Falls back to Career when there is no game manager, so callers get a usable mode.
GameMode ModeNow() {
    auto gm = GameManagerScript::Instance;
    return gm ? gm->Mode() : GameMode::Career;
}
}  // namespace

void RewardedADGift::PlayClick() {
    if (auto audio = AudioManagerScript::Instance) audio->PlayClick();
}

void RewardedADGift::BarStatus(bool status) {
    if (Manager) Manager->BarStatus(status);
}

void RewardedADGift::StopParticle() {
    if (!GetPrizeParticle) return;
    if (auto particle = GetPrizeParticle->GetComponent<engine::ParticleSystem>()) particle->Stop();
}

// Adds the unavailable handler ahead of OnEnable. Subscribe removes it before adding it again, so
// the two do not leave a double registration.
void RewardedADGift::Awake() { ADManager::OnUnAvailableRewarded.Add(this, &RewardedADGift::NoAvailableAdHandler); }

void RewardedADGift::Start() {
    // Skips a button that was not assigned. The captured Ref is tested before the action runs,
    // because the action itself holds a bare this.
    auto wire = [this](const engine::Ref<ui::Button>& button, std::function<void()> then) {
        if (button) button->onClick().AddListener([self = engine::Ref<RewardedADGift>(this), then] {
            if (self) then();
        });
    };
    wire(ExitNoInternet, [this] { ExitPopUp(true); });
    wire(ExitNoADIsAvailable, [this] { ExitPopUp(true); });
    wire(CancelADBtn, [this] { ExitPopUp(true); });
    wire(MoreAddBtn, [this] { ShowMoreAd(); });
    wire(ContinueADBtn, [this] { ContinueAD(); });
    wire(BackOrNextBtn, [this] { BackOrNextOnClick(); });
}

// Each handler is removed before it is added, so calling this repeatedly still leaves one
// registration per event. A second one for GiveReward would raise counter twice for one reward.
void RewardedADGift::Subscribe() {
    ADManager::OnRewardIsReady.Remove(this, &RewardedADGift::GiveReward);
    ADManager::OnRewardIsReady.Add(this, &RewardedADGift::GiveReward);
    ADManager::OnUnAvailableRewarded.Remove(this, &RewardedADGift::NoAvailableAdHandler);
    ADManager::OnUnAvailableRewarded.Add(this, &RewardedADGift::NoAvailableAdHandler);
    ADManager::OnCloseRewardedAD.Remove(this, &RewardedADGift::CloseADHandler);
    ADManager::OnCloseRewardedAD.Add(this, &RewardedADGift::CloseADHandler);
}

void RewardedADGift::Unsubscribe() {
    ADManager::OnRewardIsReady.Remove(this, &RewardedADGift::GiveReward);
    ADManager::OnUnAvailableRewarded.Remove(this, &RewardedADGift::NoAvailableAdHandler);
    ADManager::OnCloseRewardedAD.Remove(this, &RewardedADGift::CloseADHandler);
}

void RewardedADGift::OnEnable() { Subscribe(); }

// Puts back what showing and closing changed: BackOrNextOnClick shrinks the whole popup to 0, so
// without the reset to 1 the next panel would stay invisible. Panels return to 0 because they
// appear by growing from there, and the offer of another advertisement returns because case 3 may
// have hidden it.
void RewardedADGift::OnDisable() {
    Unsubscribe();
    transform()->SetLocalScale({1, 1, 1});
    for (auto* panel : Panels()) panel->transform()->SetLocalScale({0, 0, 0});
    SetShown(MoreAddBtn ? engine::Ref<engine::GameObject>(MoreAddBtn->gameObject()) : nullptr, true);
    SetShown(WantMoreTxt ? engine::Ref<engine::GameObject>(WantMoreTxt->gameObject()) : nullptr, true);
}

void RewardedADGift::OnDestroy() { Unsubscribe(); }

// Lists the assigned panels in the order of the case numbers 1 to 4. A missing panel is left out
// and moves the later ones forward, so a position matches its case number only when the list holds
// four.
std::vector<engine::GameObject*> RewardedADGift::Panels() const {
    std::vector<engine::GameObject*> out;
    for (const auto* panel : {&NoInternet, &UnAvailableAD, &RewardIsReady, &CloseAD})
        if (*panel) out.push_back(panel->get());
    return out;
}

// A null argument clears the remembered popup and then takes the first entry of CareerPopUps that
// is active in the hierarchy. If none is active, it stays null and BackOrNextOnClick loads no
// level.
void RewardedADGift::GetCurrentCareer(CareerLevelRewardPopUp* career) {
    ActivePopUpScript = career;
    if (career) return;
    for (auto& entry : CareerPopUps)
        if (entry && entry->activeInHierarchy()) {
            ActivePopUpScript = entry->GetComponent<CareerLevelRewardPopUp>();
            return;
        }
}

void RewardedADGift::GetDailyScript() {
    if (DailyChallengePopup) DailyPopupScript = DailyChallengePopup->GetComponent<DailyChallengePopUp>();
}

// Finds the screen popup to hide or bring back, from Type first and then, for the two in-game
// types, from the game mode. Main has none and gives null, which callers must accept.
engine::GameObject* RewardedADGift::PopupThatAsked() const {
    switch (Type) {
    case RewardType::InGame:
    case RewardType::SpinInGame:
        switch (ModeNow()) {
        case GameMode::CustomBuilt: return CustomPopup.get();
        case GameMode::DailyChallenge: return DailyChallengePopup.get();
        case GameMode::Career:
            // The remembered career popup counts only while it is active; otherwise the list is
            // searched for one that is on screen.
            if (ActivePopUpScript && ActivePopUpScript->gameObject()->activeInHierarchy()) return ActivePopUpScript->gameObject();
            for (auto& entry : CareerPopUps)
                if (entry && entry->activeInHierarchy()) return entry.get();
            return nullptr;
        default: return nullptr;
        }
    case RewardType::OnlineCard: return NotEnoughCards.get();
    case RewardType::ability: return NoGemsPopup.get();
    default: return nullptr;
    }
}

// Switches to one case panel and grows it from 0. Cases 1 and 2 can first shrink a screen popup,
// case 3 prepares the reward buttons, and case 4 hides the home bars. An index outside 1 to 4
// hides the panels and leaves shownCase as it was.
void RewardedADGift::ShowSuitableCase(int index, engine::GameObject* obj) {
    for (auto* panel : Panels()) panel->transform()->SetLocalScale({0, 0, 0});
    if (index < 1 || index > 4) return;
    shownCase = index;
    gameObject()->SetActive(true);
    // Index 3 takes element 2, RewardIsReady. With fewer than four panels the positions would be
    // shifted, so nothing is chosen and the loop below turns the remaining panels off.
    engine::GameObject* shown = Panels().size() == 4 ? Panels()[static_cast<size_t>(index - 1)] : nullptr;
    for (auto* panel : Panels()) panel->SetActive(panel == shown);
    engine::Transform* panel = shown ? shown->transform() : nullptr;
    // Growing is kept as a callable because it may run at once or only after the screen popup has
    // shrunk.
    auto scale_in = [panel, self = engine::Ref<RewardedADGift>(this)] {
        if (self && panel) engine::Tweens::Scale(panel, 1, 0.25f).SetTarget(self.get());
    };
    if (index == 1 || index == 2) {
        // An in-game spin may be asked for without naming a popup, so the one for the current mode
        // is looked up. The other types use just what the caller passed.
        if (!obj && Type == RewardType::SpinInGame) obj = PopupThatAsked();
        if (obj) {
            popup = obj;
            // The panel starts growing when the popup has finished shrinking, so the two never
            // overlap and the change takes 0.5 s. Storing popup first lets ExitPopUp restore it.
            engine::Tweens::Scale(obj->transform(), 0, 0.25f).SetTarget(this).OnComplete(scale_in);
            return;
        }
        if (Type == RewardType::Main) StopParticle();
        BarStatus(false);
        scale_in();
        return;
    }
    if (index == 3) {
        // GiveReward has already raised counter for this reward. At 3 another advertisement is
        // still offered; at 4 the button and its text are hidden.
        const bool more = counter <= 3;
        if (MoreAddBtn) MoreAddBtn->gameObject()->SetActive(more);
        if (WantMoreTxt) WantMoreTxt->gameObject()->SetActive(more);
        if (BackOrNextBtn && NextOrBackTxt) {
            // The same button leads back in a daily challenge and onward in a career, so sprite
            // and caption follow the mode. Other modes keep whatever it showed last.
            if (ModeNow() == GameMode::DailyChallenge) {
                if (auto image = BackOrNextBtn->GetComponent<ui::Image>()) image->SetSprite(BackBtnSprite);
                SetLocalizedText(NextOrBackTxt, "Back");
            } else if (ModeNow() == GameMode::Career) {
                if (auto image = BackOrNextBtn->GetComponent<ui::Image>()) image->SetSprite(NextBtnSprite);
                SetLocalizedText(NextOrBackTxt, "Next");
            }
        }
        if (panel) {
            // The coin texts are refreshed and the game saved after the panel has reached full
            // size.
            engine::Tweens::Scale(panel, 1, 0.25f).SetTarget(this).OnComplete([] {
                if (auto gm = GameManagerScript::Instance) {
                    gm->RefreshCoinsTexts();
                    gm->SaveDataLocally();
                }
            });
        }
        return;
    }
    scale_in();
    BarStatus(false);
}

// Wider sprites for longer numbers: 9 gives G1 at 159, 10 gives G2 at 205 and 100 gives G3 at 247.
// The text is kept 10 narrower than its background.
RewardedADGift::Badge RewardedADGift::CoinBadge(int amount) const {
    if (amount <= 9) return {G1, 159, 149};
    if (amount <= 99) return {G2, 205, 195};
    return {G3, 247, 237};
}

// Starts one size smaller than the coin badge, whose text also carries a "$". So 15 is 159 wide
// here but 205 as coins, and G3 begins at 1000.
RewardedADGift::Badge RewardedADGift::AbilityBadge(int amount) const {
    if (amount <= 9) return {G0, 133, 123};
    if (amount <= 99) return {G1, 159, 149};
    if (amount <= 999) return {G2, 205, 195};
    return {G3, 247, 237};
}

// Expects two whole numbers parted by a comma. "3,15" sets rewardIndex 3 and rewardAmount 15,
// which shows the ability badge with the point sprite on a G1 background 159 wide. counter rises
// even for a string that is then rejected.
void RewardedADGift::GiveReward(std::string Reward) {
    ++counter;
    if (Reward.empty()) return;
    const auto comma = Reward.find(',');
    if (comma == std::string::npos) return;
    // std::stoi throws both for text without a leading number and for a value too large for int;
    // either one ends the call before any badge changes.
    try {
        rewardIndex = std::stoi(Reward.substr(0, comma));
        rewardAmount = std::stoi(Reward.substr(comma + 1));
    } catch (const std::exception&) {
        return;  // not a reward code: nothing to show
    }
    analytic_events::ShowRewarded().Log();
    auto size = [](const engine::Ref<ui::Image>& bg, const engine::Ref<ui::Text>& text, const Badge& badge) {
        if (bg) {
            bg->SetSprite(badge.sprite);
            bg->transform()->SetSizeDelta({badge.background, 146});
        }
        if (text) text->transform()->SetSizeDelta({badge.text, 136});
    };
    // The ranges do not overlap, so at most one badge group is visible; an index outside 1 to 6
    // hides all three.
    SetShown(Coins, rewardIndex == 1);
    SetShown(Ability, rewardIndex >= 2 && rewardIndex <= 5);
    SetShown(Spinner, rewardIndex == 6);
    if (rewardIndex == 1) {
        size(GemBg, CoinsCount, CoinBadge(rewardAmount));
        if (CoinsCount) CoinsCount->SetText(std::to_string(rewardAmount) + "$");
    } else if (rewardIndex >= 2 && rewardIndex <= 5) {
        size(AbilityBg, AbilityCount, AbilityBadge(rewardAmount));
        if (AbilityCount) AbilityCount->SetText(std::to_string(rewardAmount));
        // Abilities start at index 2, hence the offset: 2 picks hint and 5 picks bee. The
        // enclosing range test keeps the lookup inside the four entries.
        const std::string* sprites[] = {&hint, &point, &rocket, &bee};
        if (AbilityImg) AbilityImg->SetSprite(*sprites[rewardIndex - 2]);
    } else if (rewardIndex == 6) {
        if (SpinCount) SpinCount->SetText(std::to_string(rewardAmount));
    }
    switch (Type) {
    case RewardType::Main:
        BarStatus(false);
        SpinAnimation(false);
        break;
    case RewardType::InGame:
        // Assigns and tests in one step. The popup is hidden at once, without a tween, because the
        // reward panel starts growing straight away; keeping it in popup lets ExitPopUp find it.
        if ((popup = PopupThatAsked())) popup->transform()->SetLocalScale({0, 0, 0});
        ShowSuitableCase(3);
        break;
    case RewardType::SpinInGame: SpinAnimation(true); break;
    case RewardType::OnlineCard: CardAnimation(); break;
    case RewardType::ability: break;
    }
}

// Plays the spin reward for about 2 s when its objects are assigned: 0.25 s to appear, 1.5 s to
// hold and 0.25 s to vanish. in_game decides which wheel is refreshed and reactivated.
void RewardedADGift::SpinAnimation(bool in_game) {
    for (auto* panel : Panels()) {
        if (in_game && panel == CloseAD.get()) continue;
        panel->SetActive(false);
    }
    SetShown(OneSpin, true);
    SetShown(GetPrizeParticle, true);
    // The ordinary shade makes way for SpinnerBG, which can fade; the completion step below turns
    // it on again.
    SetShown(Background, false);
    if (SpinnerBG) SpinnerBG->gameObject()->SetActive(true);
    engine::Ref<RewardedADGift> self(this);
    auto sequence = engine::Tweens::Sequence().SetTarget(this);
    if (OneSpin) {
        OneSpin->transform()->SetLocalScale({0, 0, 0});
        sequence.Append(engine::Tweens::Scale(OneSpin->transform(), 1, 0.25f));
    }
    if (SpinnerBG) sequence.Join(ui::UITweens::Fade(SpinnerBG.get(), 0.7f, 0.25f));
    sequence.AppendCallback([self] {
        if (self && self->GetPrizeParticle)
            if (auto p = self->GetPrizeParticle->GetComponent<engine::ParticleSystem>()) p->Play();
    });
    sequence.AppendInterval(1.5f);
    // The counts are refreshed while the sign is still on screen, before the wheel is handed back
    // to the player.
    sequence.AppendCallback([self, in_game] {
        if (!self) return;
        self->StopParticle();
        auto gm = GameManagerScript::Instance;
        if (in_game) {
            if (self->SpinerPopUp) self->SpinerPopUp->RefreshShufleStatus();
        } else {
            if (self->Manager && gm) self->Manager->ControlSpin(gm->spinerCount);
            if (self->SpinnerScript) self->SpinnerScript->RefreshShufleStatus();
        }
    });
    if (OneSpin) sequence.Append(engine::Tweens::Scale(OneSpin->transform(), 0, 0.25f));
    if (SpinnerBG) sequence.Join(ui::UITweens::Fade(SpinnerBG.get(), 0, 0.25f));
    // The wheel and the home bars come back first and the objects of the animation are reset for
    // the next run. Deactivation comes last because it triggers OnDisable, which unsubscribes.
    sequence.OnComplete([self, in_game] {
        if (!self) return;
        if (in_game) {
            if (self->SpinerPopUp) self->SpinerPopUp->ReactivateSpinner();
        } else {
            self->BarStatus(true);
            if (self->SpinnerScript) self->SpinnerScript->ReactivateSpinner();
        }
        if (self->SpinnerBG) self->SpinnerBG->gameObject()->SetActive(false);
        SetShown(self->GetPrizeParticle, false);
        SetShown(self->OneSpin, false);
        SetShown(self->Background, true);
        if (auto gm = GameManagerScript::Instance) gm->SaveDataLocally();
        self->gameObject()->SetActive(false);
    });
}

// Shows the won card in the same 0.25, 1.5 and 0.25 s rhythm as SpinAnimation, then returns to the
// card popup. CardInMain chooses between the home screen's FreeCard and GetFreeCard.
void RewardedADGift::CardAnimation() {
    for (auto* panel : Panels()) panel->SetActive(false);
    auto gm = GameManagerScript::Instance;
    if (BlueCard) {
        BlueCard->gameObject()->SetActive(true);
        // Any level type other than "blue", and also a missing game manager, gives the purple
        // sprite.
        BlueCard->SetSprite(gm && gm->onlineLevelType == "blue" ? BlueToken : PurpleToken);
        BlueCard->transform()->SetLocalScale({0, 0, 0});
    }
    SetShown(GetPrizeParticle, true);
    SetShown(Background, true);
    engine::Ref<RewardedADGift> self(this);
    auto sequence = engine::Tweens::Sequence().SetTarget(this);
    if (BlueCard) sequence.Append(engine::Tweens::Scale(BlueCard->transform(), 1, 0.25f));
    sequence.AppendInterval(1.5f);
    sequence.AppendCallback([self] {
        if (self) self->StopParticle();
    });
    if (BlueCard) sequence.Append(engine::Tweens::Scale(BlueCard->transform(), 0, 0.25f));
    sequence.OnComplete([self] {
        if (!self) return;
        SetShown(self->GetPrizeParticle, false);
        SetShown(self->Background, false);
        if (self->CardInMain) {
            if (self->FreeCard) self->FreeCard->ReturnToTheMainPopupAfterGettingReward();
        } else if (self->GetFreeCard) {
            self->GetFreeCard->ReturnToTheMainPopupAfterGettingReward();
        }
        self->gameObject()->SetActive(false);
    });
}

void RewardedADGift::NoAvailableAdHandler() {
    if (!gameObject()->activeInHierarchy()) return;  // another screen's popup asked
    // The popup is looked up afresh, since mode or active career popup may have changed. For Main
    // it is null, and ShowSuitableCase then hides the home bars instead of shrinking a popup.
    popup = PopupThatAsked();
    if (Type == RewardType::Main || Type == RewardType::SpinInGame) StopParticle();
    ShowSuitableCase(2, popup.get());
}

// Sets the screen popup to 0 at once, so the sequence in ExitPopUp has something to grow back to
// 1. No click sounds, because no button was pressed.
void RewardedADGift::CloseADHandler() {
    if (Type != RewardType::Main) {
        popup = PopupThatAsked();
        if (popup) popup->transform()->SetLocalScale({0, 0, 0});
    }
    if (Type == RewardType::Main || Type == RewardType::SpinInGame) StopParticle();
    ExitPopUp(false);
}

// Shrinks the panels, restores what was behind them and then deactivates. With a popup to restore
// this takes 0.5 s. isclicked affects just the sound.
void RewardedADGift::ExitPopUp(bool isclicked) {
    if (isclicked) PlayClick();
    if (Type == RewardType::Main && SpinnerScript) SpinnerScript->ReactivateSpinner();
    if (Type == RewardType::SpinInGame && SpinerPopUp) SpinerPopUp->ReactivateSpinner();
    engine::Ref<RewardedADGift> self(this);
    auto sequence = engine::Tweens::Sequence().SetTarget(this);
    bool first = true;
    for (auto* panel : Panels()) {
        auto shrink = engine::Tweens::Scale(panel->transform(), 0, 0.25f);
        // The first panel is appended and the others join it, so they shrink together in 0.25 s
        // instead of one after another.
        if (first) sequence.Append(shrink);
        else sequence.Join(shrink);
        first = false;
    }
    // For this type the popup that asked is closed along with the panels; the other types grow
    // theirs back.
    if (Type == RewardType::ability) {
        if (popup) sequence.Append(engine::Tweens::Scale(popup->transform(), 0, 0.25f));
    } else if (popup) {
        sequence.Append(engine::Tweens::Scale(popup->transform(), 1, 0.25f));
    } else if (Type == RewardType::Main && !FreeCard) {
        sequence.AppendCallback([self] {
            if (self) self->BarStatus(true);
        });
    }
    sequence.OnComplete([self] {
        if (self) self->gameObject()->SetActive(false);
    });
}

void RewardedADGift::ShowMoreAd() {
    PlayClick();
    // counter holds the rewards received so far, so after the first one this asks for number 2. It
    // is raised in GiveReward, not here, so a failed attempt does not use up a step.
    ADManager::ShowSequenceAD(counter + 1);
}

void RewardedADGift::ContinueAD() {
    PlayClick();
    // Chooses by the kind of advertisement ADManager holds, not by this popup's own Type.
    switch (ADManager::Type) {
    case ADType::Online: ADManager::ShowADForCard(); break;
    case ADType::Spin: ADManager::ShowADForSpin(); break;
    case ADType::Ability: ADManager::ShowADForAbility(); break;
    case ADType::Coin: ADManager::ShowADForCoin(); break;
    default: ADManager::ShowSequenceAD(counter); break;
    }
}

// Shrinks the whole popup in 0.1 s, deactivates it and then moves on by mode. The daily and career
// scripts must have been found earlier by GetDailyScript and GetCurrentCareer; without them, or in
// another mode, it simply closes.
void RewardedADGift::BackOrNextOnClick() {
    engine::Ref<RewardedADGift> self(this);
    engine::Tweens::Scale(transform(), 0, 0.1f).SetTarget(this).OnComplete([self] {
        if (!self) return;
        self->gameObject()->SetActive(false);
        const GameMode mode = ModeNow();
        auto image = self->BackOrNextBtn ? self->BackOrNextBtn->GetComponent<ui::Image>() : nullptr;
        if (mode == GameMode::DailyChallenge) {
            if (image) image->SetSprite(self->BackBtnSprite);
            if (self->NextOrBackTxt) SetLocalizedText(self->NextOrBackTxt, "Back");
            if (self->DailyPopupScript) self->DailyPopupScript->GoToDailyChallengeUI();
        } else if (mode == GameMode::Career) {
            if (image) image->SetSprite(self->NextBtnSprite);
            if (self->NextOrBackTxt) SetLocalizedText(self->NextOrBackTxt, "Next");
            if (self->ActivePopUpScript) self->ActivePopUpScript->LoadNextLevel();
        }
    });
}

}  // namespace quabon
