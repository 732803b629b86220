#pragma once

#include <string>

#include "engine/core.h"
#include "engine/ui/text.h"

namespace quabon {

// Smallest form of the tutorial overlay until it lands: a line of guidance over the board. Its
// pulse is its own tween, and closing stops only that, never the board's flights or coins.
class TutorialScript : public engine::Behaviour {
public:
    engine::Ref<ui::Text> Guide;
    std::string step;  // the step shown last ("", "MatchTutorial", "CatConnect", ...)

    void MatchTutorial(const std::string& progress);
    void CatConnect() { Show("CatConnect", "Connect C, A and T"); }
    void ActConnect() { Show("ActConnect", "Now connect A, C and T"); }
    void ShowAbilityTutorial(const std::string& type) { Show("ShowAbilityTutorial:" + type, "Try your " + type); }
    void CloseTutorialForHint();
    // Closes the overlay (the real overlay fades it out).
    void HideTutorial() { CloseTutorialForHint(); }
    // The daily step after the first alien of a level was collected.
    void TryCollectDailyChallenge() { Show("TryCollectDailyChallenge", "Collect the aliens to fill your milestone"); }
    // The daily gather step: its guide line, and the board's touch blocker hidden 4.5 s later,
    // however the step ends.
    void CanYouGatherDailyChallenge();
    engine::Ref<engine::GameObject> PreventDealing;

private:
    void Show(std::string name, const std::string& line);
};

}  // namespace quabon
