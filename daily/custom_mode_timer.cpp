/*
 * Counts a custom level down to a wall-clock deadline and opens the lose popup when it passes.
 * Update compares the clock with lastTime in every frame and fires two one-time stages on the way,
 * an alarm below 15 seconds and a flashing effect below 6. GameIsFinish ends it all: Update
 * returns early, and the leaf and flash loops, which restart themselves on completion, stop at
 * their next end. A finish from the popup arrives through OnCustomChallengeIsFinished.
 */
#include "daily/custom_mode_timer.h"

#include <cstdio>

#include "app/audio_manager_script.h"
#include "app/date_time_ticks.h"
#include "app/game_manager_script.h"
#include "daily/custom_mode_popup.h"
#include "engine/math/random.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"

namespace quabon {

using namespace std::chrono;

void CustomModeTimer::Awake() {
    // The newest timer wins: an older instance has its whole object destroyed before this one
    // takes its place.
    if (Instance && Instance.get() != this) engine::Destroy(Instance->gameObject());
    Instance = engine::Ref<CustomModeTimer>(this);
}

void CustomModeTimer::OnEnable() {
    CustomModePopup::OnCustomChallengeIsFinished.Remove(this, &CustomModeTimer::FinishLevelHandler);
    CustomModePopup::OnCustomChallengeIsFinished.Add(this, &CustomModeTimer::FinishLevelHandler);
    // Leaf loops and deadline are set up once. Enabling the object again only renews the
    // subscription and doesn't give the player fresh time.
    if (started_) return;
    started_ = true;
    for (auto& leaf : TimerLeaves) TimerFading(leaf.get());
    ResetLayout();
}

void CustomModeTimer::OnDisable() {
    CustomModePopup::OnCustomChallengeIsFinished.Remove(this, &CustomModeTimer::FinishLevelHandler);
}

void CustomModeTimer::ResetLayout() {
    auto gm = GameManagerScript::Instance;
    minutes = gm ? gm->GetOnlineMissionTime() : 2;
    // Stores the end time rather than a remaining count. Without a game manager the level gets 2
    // minutes.
    lastTime = engine::WallClock::Now() + std::chrono::minutes(minutes);
    GameIsFinish = FinishTimerEffect = AlarmStarted = false;
}

void CustomModeTimer::Update() {
    if (GameIsFinish) return;
    currentTime = engine::WallClock::Now();
    difference = duration_cast<milliseconds>(lastTime - currentTime);
    // The lower bound matters after a long pause: the difference can jump from 20 seconds to below
    // zero in one frame, and then neither alarm nor flash starts before the popup opens.
    if (difference > 0s && difference < 15s && !AlarmStarted) {
        AlarmStarted = true;
        if (AudioManagerScript::Instance) {
            AudioManagerScript::Instance->PlayOnlineEffects("countdown");
            AudioManagerScript::Instance->DecreaseBackground();
        }
    }
    if (difference <= 0ms) {
        remainingTime = 0;
        // Set before the popup opens, so later frames return at the top and the popup is shown
        // once.
        GameIsFinish = true;
        if (timeText) timeText->SetText("00:00");
        if (Popup) {
            Popup->gameObject()->SetActive(true);
            Popup->ShowFinishPopup(false);
        }
    }
    if (difference > 0ms) {
        remainingTime = static_cast<float>(difference.count()) / 1000.0f;
        if (timeText) timeText->SetText(ClockText(difference));
    }
    if (difference > 0s && difference < 6s && !FinishTimerEffect) {
        if (Effect) Effect->gameObject()->SetActive(true);
        FinishTimerEffect = true;
        TimerEffect();
    }
}

void CustomModeTimer::FinishLevelHandler() {
    if (Effect) Effect->gameObject()->SetActive(false);
    if (AudioManagerScript::Instance) AudioManagerScript::Instance->StopCountTimer();
    GameIsFinish = true;
}

void CustomModeTimer::TimerFading(ui::Image* image) {
    if (!image) return;
    RunLeaf(engine::Ref<ui::Image>(image), engine::Random::Range(0.4f, 0.8f), engine::Random::Range(0.5f, 2.0f));
}

void CustomModeTimer::RunLeaf(engine::Ref<ui::Image> leaf, float alpha, float seconds) {
    auto cycle = engine::Tweens::Sequence();
    cycle.SetTarget(this);
    cycle.Append(ui::UITweens::Fade(leaf.get(), alpha, seconds));
    cycle.Append(ui::UITweens::Fade(leaf.get(), 1, seconds));
    cycle.OnComplete([this, leaf, alpha, seconds] {
        if (GameIsFinish || !leaf) return;
        // Keeps its alpha but draws a new, mostly quicker pace of 0.3 to 1.1 seconds per fade once
        // the alarm is on. A leaf in mid-cycle finishes that cycle at the old pace first.
        RunLeaf(leaf, alpha, AlarmStarted ? engine::Random::Range(0.3f, 1.1f) : seconds);
    });
}

void CustomModeTimer::TimerEffect() {
    if (!Effect) return;
    auto flash = engine::Tweens::Sequence();
    flash.SetTarget(this);
    flash.Append(ui::UITweens::Fade(Effect.get(), 0, 0.5f));
    flash.Append(ui::UITweens::Fade(Effect.get(), 1, 0.5f));
    flash.OnComplete([this] {
        // Each flash lasts one second and queues the next, so about six fit into the time left
        // when it starts.
        if (!GameIsFinish) TimerEffect();
        else if (Effect) Effect->gameObject()->SetActive(false);
    });
}

}  // namespace quabon
