/*
 * Banks the finished level's aliens when the popup is shown; its button then sets a lock time 24
 * hours ahead, saves and starts loading the main scene.
 */
#include "daily/stand_ins/daily_challenge_pop_up.h"

#include "app/audio_manager_script.h"
#include "app/date_time_ticks.h"
#include "app/game_manager_script.h"

namespace quabon {

void DailyChallengePopUp::Awake() {
    engine::Ref<DailyChallengePopUp> self(this);
    if (BackButton)
        BackButton->onClick().AddListener([self] {
            // The listener may outlive the popup, so the reference is checked first.
            if (self) self->GoToDailyChallengeUI();
        });
}

void DailyChallengePopUp::OnEnable() {
    if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayInGameEffects("DailyChallengeComplete");
    if (auto gm = GameManagerScript::Instance) {
        gm->CollectedAliens += gm->CollectedAliensInThisLevel;
        // Cleared after the add, so showing the popup again does not count the same aliens twice.
        gm->CollectedAliensInThisLevel = 0;
    }
}

void DailyChallengePopUp::GoToDailyChallengeUI() {
    auto audio = AudioManagerScript::Instance;
    if (audio) {
        audio->PlayClick();
        audio->PlayBackgroundMusic("Main");
    }
    auto gm = GameManagerScript::Instance;
    if (!gm) return;
    gm->LastTime = LocalTimeToBinaryText(engine::WallClock::Now() + std::chrono::hours(24));
    gm->SaveDataLocally();
    gm->returnFromIngameToDailyChallenge = true;
    // The routine runs on the game manager, so hiding the popup does not stop it.
    gm->StartRoutine(gm->LoadScene("MainScene"));
}

}  // namespace quabon
