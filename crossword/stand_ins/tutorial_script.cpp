/*
 * Each step goes through Show, which records the step's name, turns the overlay on and starts a
 * pulse on the guide text. The pulse has this object as its tween target, so Show and
 * CloseTutorialForHint can end it by that target.
 */
#include "crossword/stand_ins/tutorial_script.h"

namespace quabon {

void TutorialScript::MatchTutorial(const std::string& /*progress*/) {
    Show("MatchTutorial", "Drag across the letters to spell a word");
}

void TutorialScript::CanYouGatherDailyChallenge() {
    Show("CanYouGatherDailyChallenge", "Gather the aliens on the grid");
    engine::Ref<engine::GameObject> blocker = PreventDealing;
    auto done = std::make_shared<bool>(false);
    // The unblocking sits in OnKill, so ending the delay early also frees the board. The lambda
    // holds its own blocker reference instead of this, and the shared flag limits it to one run.
    engine::Tweens::DelayedCall(4.5f, [] {}).OnKill([blocker, done] {
        if (*done) return;
        *done = true;
        if (blocker) blocker->SetActive(false);
    });
}

void TutorialScript::CloseTutorialForHint() {
    engine::Tweens::Kill(this);
    if (Guide) Guide->transform()->SetLocalScale({1, 1, 1});
    gameObject()->SetActive(false);
}

void TutorialScript::Show(std::string name, const std::string& line) {
    step = std::move(name);
    gameObject()->SetActive(true);
    if (!Guide) return;
    Guide->SetText(line);
    // The old pulse is ended and the scale reset first; otherwise the new one would start from a
    // size between 1 and 1.06.
    engine::Tweens::Kill(this);
    Guide->transform()->SetLocalScale({1, 1, 1});
    engine::Tweens::Scale(Guide->transform(), 1.06f, 0.6f).SetLoops(-1, engine::LoopType::Yoyo).SetTarget(this);
}

}  // namespace quabon
