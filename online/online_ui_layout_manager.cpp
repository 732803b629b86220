/*
 * Runs the match clock and the small panels around the board. ResetLayout fixes a deadline, and
 * Update measures the time left against it each frame, starting the alarm, the flash and finally
 * EndOnTime, which asks the board for the result. GameIsFinish is the shared switch: it freezes
 * the clock and lets the leaf and flash loops run out. The leave popup, the emoji bubbles and the
 * back key work beside the clock with short tweens targeted at this object, and a finished level
 * closes an open leave popup.
 */
#include "online/online_ui_layout_manager.h"

#include <cstdio>

#include "app/audio_manager_script.h"
#include "app/date_time_ticks.h"
#include "app/game_manager_script.h"
#include "engine/log.h"
#include "engine/ui/input.h"
#include "engine/ui/ui_tweens.h"
#include "lookup/dictionary_translation_pop_ui.h"
#include "lookup/translation_script.h"
#include "online/match_message_checks.h"
#include "online/online_grid_ui_script.h"
#include "online/online_level_pop_up.h"
#include "online/photon_lobby.h"
#include "online/photon_room.h"
#include "rewards/xp_bar.h"

namespace quabon {

using namespace std::chrono;

namespace {

AudioManagerScript* Audio() { return AudioManagerScript::Instance.get(); }

void Click() {
    if (auto* audio = Audio()) audio->PlayClick();
}

// A missing reference counts as not shown, so BackKey can ask about panels that were not set.
bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }

template <typename C>
bool Shown(const engine::Ref<C>& component) {
    return component && component->gameObject()->activeSelf();
}

// Gates what goes to PhotonRoom; without a manager the match counts as one without a human
// opponent.
bool AgainstHuman() { return GameManagerScript::Instance && GameManagerScript::Instance->IsOpponent; }

}  // namespace

void OnlineUILayoutManager::Awake() {
    // The newest screen wins.
    if (Instance && Instance.get() != this) engine::Destroy(Instance->gameObject());
    Instance = engine::Ref<OnlineUILayoutManager>(this);
    engine::Ref<OnlineUILayoutManager> self(this);
    // The handler checks `self` at the press, since the button may outlive this object.
    auto wire = [self](const engine::Ref<ui::Button>& button, void (OnlineUILayoutManager::*handler)()) {
        if (button)
            button->onClick().AddListener([self, handler] {
                if (self) ((*self).*handler)();
            });
    };
    wire(stay, &OnlineUILayoutManager::KeepInOnlineMode);
    wire(leave, &OnlineUILayoutManager::LeaveOnlineMode);
    wire(back, &OnlineUILayoutManager::ShowLeavePopup);
}

void OnlineUILayoutManager::OnEnable() {
    // Remove before Add keeps a single subscription, so one finished level is handled once.
    OnlineLevelPopUp::OnLevelCompleted.Remove(this, &OnlineUILayoutManager::FinishLevelHandler);
    OnlineLevelPopUp::OnLevelCompleted.Add(this, &OnlineUILayoutManager::FinishLevelHandler);
}

void OnlineUILayoutManager::OnDisable() {
    OnlineLevelPopUp::OnLevelCompleted.Remove(this, &OnlineUILayoutManager::FinishLevelHandler);
}

void OnlineUILayoutManager::OnDestroy() {
    OnlineLevelPopUp::OnLevelCompleted.Remove(this, &OnlineUILayoutManager::FinishLevelHandler);
    // An older screen destroyed after a newer one has registered must not clear the newer one's
    // entry.
    if (Instance.get() == this) Instance = nullptr;
}

void OnlineUILayoutManager::Start() {
    engine::Ref<OnlineUILayoutManager> self(this);
    auto on = [self](const engine::Ref<ui::Button>& button, std::function<void(OnlineUILayoutManager&)> handler) {
        if (button)
            button->onClick().AddListener([self, handler] {
                if (self) handler(*self);
            });
    };
    on(EmojiBtn, [](OnlineUILayoutManager& m) { m.EmojiOnClick(); });
    on(EmojiPopupBtn, [](OnlineUILayoutManager& m) { m.ExitEmojiPanel(); });
    for (std::size_t i = 0; i < Em.size(); ++i) {
        // Emoji numbers start at 1 while the vector starts at 0: button 0 sends 1 and button 5
        // sends 6.
        const int index = static_cast<int>(i) + 1;
        on(Em[i], [index](OnlineUILayoutManager& m) { m.EmojiOnClick(index); });
    }
    if (XP && !XPBarScript) XPBarScript = XP->GetComponent<XpBar>();
    if (XPBarScript) XPBarScript->SetXpForTopBar();
    for (auto& leaf : TimerLeaves) TimerFading(leaf.get());
    ResetLayout();
}

// Starts the clock afresh. Without a manager a match lasts 2 minutes: the deadline is now plus 2
// minutes, `difference` is 120000 ms and `remainingTime` is 120 seconds. The three flags must be
// cleared with it, or the alarm, the flash or the end would not come again.
void OnlineUILayoutManager::ResetLayout() {
    auto gm = GameManagerScript::Instance;
    minutes = gm ? gm->GetOnlineMissionTime() : 2;
    lastTime = engine::WallClock::Now() + std::chrono::minutes(minutes);
    GameIsFinish = FinishTimerEffect = AlarmStarted = false;
    difference = duration_cast<milliseconds>(std::chrono::minutes(minutes));
    remainingTime = static_cast<float>(minutes * 60);
    time_up_results_ = 0;
}

void OnlineUILayoutManager::Update() {
    // Once the match is finished `difference` keeps its last value, so the clock stands still.
    // Before that it is taken from the deadline and not summed from frames, so a long frame or a
    // pause costs its real time.
    if (!GameIsFinish) {
        currentTime = engine::WallClock::Now();
        difference = duration_cast<milliseconds>(lastTime - currentTime);
    }
    // Opens just below 15 seconds and fires once through AlarmStarted. A jump from 16 seconds to
    // below zero skips both the alarm and the flash and ends the match directly.
    if (difference > 0s && difference < 15s && !AlarmStarted && !GameIsFinish) {
        AlarmStarted = true;
        if (auto* audio = Audio()) {
            audio->PlayOnlineEffects("countdown");
            audio->DecreaseBackground();
        }
    }
    if (difference <= 0ms && !GameIsFinish) EndOnTime();
    // Comes after EndOnTime, which sets `difference` to 0, so the 00:00 it wrote is not
    // overwritten. With 90500 ms left `remainingTime` becomes 90.5.
    if (difference > 0ms) {
        remainingTime = static_cast<float>(difference.count()) / 1000.0f;
        if (timeText) timeText->SetText(ClockText(difference));
    }
    if (difference > 0s && difference < 6s && !FinishTimerEffect) {
        if (Effect) Effect->gameObject()->SetActive(true);
        FinishTimerEffect = true;
        TimerEffect();
    }
    if (ui::Input::GetKeyUp(ui::KeyCode::Escape)) BackKey();
}

void OnlineUILayoutManager::EndOnTime() {
    if (GameIsFinish) return;
    remainingTime = 0;
    // Set before the board is asked, so a further call, even one made from inside the board's
    // work, returns at the guard above.
    GameIsFinish = true;
    difference = 0ms;
    if (timeText) timeText->SetText("00:00");
    ++time_up_results_;
    if (OnlineGridUIScript::Instance) OnlineGridUIScript::Instance->FinishGameAfterTimeIsUp();
}

// Draws the dimmest alpha and the fade time once per leaf, so the leaves drift out of step. A full
// cycle of down and up takes between 1 and 4 seconds.
void OnlineUILayoutManager::TimerFading(ui::Image* image) {
    if (!image) return;
    RunLeaf(engine::Ref<ui::Image>(image), engine::Random::Range(0.4f, 0.8f), engine::Random::Range(0.5f, 2.0f));
}

// One cycle that starts itself again with the same values from its completion. The finish is
// checked between cycles, so a leaf ends at full alpha and not halfway through a fade.
void OnlineUILayoutManager::RunLeaf(engine::Ref<ui::Image> leaf, float alpha, float seconds) {
    engine::Ref<OnlineUILayoutManager> self(this);
    auto cycle = engine::Tweens::Sequence();
    cycle.SetTarget(this);
    cycle.Append(ui::UITweens::Fade(leaf.get(), alpha, seconds));
    cycle.Append(ui::UITweens::Fade(leaf.get(), 1, seconds));
    cycle.OnComplete([self, leaf, alpha, seconds] {
        if (!self || self->GameIsFinish || !leaf) return;
        self->RunLeaf(leaf, alpha, seconds);
    });
}

// Repeats a flash of one second until GameIsFinish is set; the cycle running at that moment still
// ends and then hides the image. Started below 6 seconds, it gives about six flashes.
void OnlineUILayoutManager::TimerEffect() {
    if (!Effect) return;
    engine::Ref<OnlineUILayoutManager> self(this);
    auto flash = engine::Tweens::Sequence();
    flash.SetTarget(this);
    flash.Append(ui::UITweens::Fade(Effect.get(), 0, 0.5f));
    flash.Append(ui::UITweens::Fade(Effect.get(), 1, 0.5f));
    flash.OnComplete([self] {
        if (!self) return;
        if (!self->GameIsFinish) self->TimerEffect();
        else if (self->Effect) self->Effect->gameObject()->SetActive(false);
    });
}

void OnlineUILayoutManager::FinishLevelHandler() {
    if (Effect) Effect->gameObject()->SetActive(false);
    if (auto* audio = Audio()) audio->StopCountTimer();
    // The result is on top: a leave prompt still open goes at once, and its buttons with it. A
    // leave already pressed goes home as it is.
    if (!leaving_ && Shown(leaveOnlinePopup)) {
        // The panel is set to zero by hand because no closing tween runs here; the next
        // ShowLeavePopup then grows it from nothing, as after KeepInOnlineMode.
        if (auto* panel = leaveOnlinePopup->transform()->GetChild(0)) panel->SetLocalScale({0, 0, 0});
        leaveOnlinePopup->SetActive(false);
    }
}

void OnlineUILayoutManager::QuitTheGame() {
    if (!Popup) return;
    Popup->gameObject()->SetActive(true);
    Popup->QuitLevel();
}

void OnlineUILayoutManager::ShowLeavePopup() {
    if (!leaveOnlinePopup) return;
    leaveOnlinePopup->SetActive(true);
    Click();
    if (auto* panel = leaveOnlinePopup->transform()->GetChild(0))
        engine::Tweens::Scale(panel, 1.0f, 0.25f).SetTarget(this);
}

// Shrinks the panel first and hides the popup when that is done, a quarter of a second later.
// Until then BackKey still sees the popup as shown.
void OnlineUILayoutManager::KeepInOnlineMode() {
    Click();
    if (!leaveOnlinePopup) return;
    engine::Ref<engine::GameObject> popup = leaveOnlinePopup;
    auto* panel = popup->transform()->GetChild(0);
    if (!panel) return popup->SetActive(false);
    engine::Tweens::Scale(panel, 0.0f, 0.25f).SetTarget(this).OnComplete([popup] {
        if (popup) popup->SetActive(false);
    });
}

void OnlineUILayoutManager::LeaveOnlineMode() {
    // One press leaves once, whatever is tapped while the panel closes.
    if (leaving_) return;
    // Stays set for the rest of this object's life; FinishLevelHandler reads it to leave the
    // closing popup alone.
    leaving_ = true;
    engine::Ref<engine::GameObject> popup = leaveOnlinePopup;
    // Captures the popup and not this object, so it can run while the object is being torn down.
    // The result is reported to the room before the online game is cancelled, and the scene loads
    // in a routine of the game manager, which does not depend on this screen.
    auto go_home = [popup] {
        if (popup) popup->SetActive(false);
        if (AgainstHuman() && PhotonRoom::Instance) PhotonRoom::Instance->FinishGameResult("Win");
        Click();
        if (auto* audio = Audio()) audio->PlayBackgroundMusic("Main");
        if (PhotonLobby::Instance) PhotonLobby::Instance->CancelOnLineGame();
        if (auto gm = GameManagerScript::Instance) gm->StartRoutine(gm->LoadScene("MainScene"));
    };
    auto* panel = popup ? popup->transform()->GetChild(0) : nullptr;
    if (!panel) return go_home();
    // The way home is taken however the closing ends.
    auto done = std::make_shared<bool>(false);
    // OnKill covers a tween that is cut short as well as one that finishes. The flag is shared on
    // the heap because copies of the handler would otherwise each carry their own, and a second
    // call could go home twice.
    engine::Tweens::Scale(panel, 0.0f, 0.25f).SetTarget(this).OnKill([go_home, done] {
        if (*done) return;
        *done = true;
        go_home();
    });
}

void OnlineUILayoutManager::EmojiOnClick() {
    // This button's press runs ExitEmojiPanel, so it has to be there while the panel is open.
    if (EmojiPopupBtn) EmojiPopupBtn->gameObject()->SetActive(true);
    if (!EmojiPanel) return;
    EmojiPanel->SetActive(true);
    engine::Tweens::Scale(EmojiPanel->transform(), 1.0f, 0.2f).SetTarget(this);
}

void OnlineUILayoutManager::ExitEmojiPanel() {
    if (!EmojiPanel) return;
    engine::Ref<OnlineUILayoutManager> self(this);
    engine::Tweens::Scale(EmojiPanel->transform(), 0.0f, 0.2f).SetTarget(this).OnComplete([self] {
        if (!self) return;
        if (self->EmojiPopupBtn) self->EmojiPopupBtn->gameObject()->SetActive(false);
        if (self->EmojiPanel) self->EmojiPanel->SetActive(false);
    });
}

// Takes a number from 1 up and uses it less one for both vectors: 3 means `em[2]` and `Em[2]`. A
// number with no sprite is refused before anything is shown or sent.
void OnlineUILayoutManager::EmojiOnClick(int index) {
    if (!match::IsEmojiNumber(index) || static_cast<std::size_t>(index) > em.size()) return;
    if (EmojiSentToOpponent) {
        EmojiSentToOpponent->gameObject()->SetActive(true);
        EmojiSentToOpponent->SetSprite(em[static_cast<std::size_t>(index - 1)]);
    }
    if (AgainstHuman() && PhotonRoom::Instance) PhotonRoom::Instance->SendEmojiee(index);
    ui::Image* pressed = static_cast<std::size_t>(index) <= Em.size() && Em[static_cast<std::size_t>(index - 1)]
                             ? Em[static_cast<std::size_t>(index - 1)]->GetComponent<ui::Image>().get()
                             : nullptr;
    // With a button and a bubble this takes 1.8 seconds: 0.2 for the button to fade, 0.2 for the
    // bubble to grow, 1 to hold, 0.2 to shrink and 0.2 for the button to return.
    auto sequence = engine::Tweens::Sequence();
    if (pressed) sequence.Append(ui::UITweens::Fade(pressed, 0, 0.2f));
    if (auto* bubble = EmojiSentToOpponent.get()) {
        sequence.Append(engine::Tweens::Scale(bubble->transform(), 1.0f, 0.2f));
        sequence.Join(ui::UITweens::Fade(bubble, 1, 0.2f));
        sequence.AppendInterval(1.0f);
        sequence.Append(engine::Tweens::Scale(bubble->transform(), 0.0f, 0.2f));
        sequence.Join(ui::UITweens::Fade(bubble, 0, 0.2f));
    }
    if (pressed) sequence.Append(ui::UITweens::Fade(pressed, 1, 0.2f));
    engine::Ref<ui::Image> bubble = EmojiSentToOpponent;
    engine::Ref<ui::Image> button(pressed);
    // However the bubble ends, the button is pressable-looking again and the bubble gone.
    sequence.SetTarget(this).OnKill([bubble, button] {
        if (button) button->SetColor({button->color().r, button->color().g, button->color().b, 1});
        if (bubble) bubble->gameObject()->SetActive(false);
    });
}

void OnlineUILayoutManager::RecieveEmojee(int index) {
    // The number comes with a match message, so it is checked before it is used as an index.
    if (!match::IsEmojiNumber(index)) {
        engine::Log::warning("match message \"RecieveEmojee\" ignored: emoji " + std::to_string(index) +
                             " is not 1 to 6");
        return;
    }
    auto* bubble = EmojiRecievedFromOpponent.get();
    if (!bubble) return;
    // A valid number beyond the sprites at hand still shows the bubble, with the sprite it had
    // before.
    if (static_cast<std::size_t>(index) <= em.size()) bubble->SetSprite(em[static_cast<std::size_t>(index - 1)]);
    bubble->gameObject()->SetActive(true);
    auto sequence = engine::Tweens::Sequence();
    sequence.Append(engine::Tweens::Scale(bubble->transform(), 1.0f, 0.2f));
    sequence.Join(ui::UITweens::Fade(bubble, 1, 0.2f));
    sequence.AppendInterval(1.0f);
    sequence.Append(engine::Tweens::Scale(bubble->transform(), 0.0f, 0.2f));
    sequence.Join(ui::UITweens::Fade(bubble, 0, 0.2f));
    engine::Ref<ui::Image> ref(bubble);
    sequence.SetTarget(this).OnKill([ref] {
        if (ref) ref->gameObject()->SetActive(false);
    });
}

// One press deals with one layer, from the top down: the leave popup, then the language selector,
// then the translator behind it. While a result, invitation or card panel is up the key does
// nothing, so the leave popup cannot open over it.
void OnlineUILayoutManager::BackKey() {
    if (Shown(leaveOnlinePopup)) return KeepInOnlineMode();
    if (Shown(Translator)) {
        if (Shown(TranslatorSelector)) TranslatorSelector->ExitTranslator(true);
        else Translator->ExitButton();
        return;
    }
    if (Shown(Popup) || Shown(PlayAgian) || Shown(GameInvitation) || Shown(InvitationRejected) || Shown(NotEnoughCards))
        return;
    ShowLeavePopup();
}

}  // namespace quabon
