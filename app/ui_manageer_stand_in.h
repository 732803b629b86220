#pragma once

// STAND-IN until the main menu arrives: the screen controller of "MainScene" reduced to recording
// the calls the loading overlay makes when it applies a return flag. The real main menu replaces
// this file under the same class name.

#include <string>
#include <vector>

#include "engine/behaviour.h"

namespace quabon {

class UI_Manageer : public engine::Behaviour {
public:
    std::vector<std::string> Calls;

    void Play(bool first, bool daily);
    void Competitive(bool first) { Calls.push_back(std::string("Competitive(") + (first ? "true" : "false") + ")"); }
    void ShowMilkyTutorial() { Calls.push_back("ShowMilkyTutorial"); }
    void StartOnlineTutorial() { Calls.push_back("StartOnlineTutorial"); }
    void ShowAlioForDailyTutorial() { Calls.push_back("ShowAlioForDailyTutorial"); }
    // The bars come back and the side menu returns off-screen.
    void ReturnMenuToItsPosition() { Calls.push_back("ReturnMenuToItsPosition"); }
};

}  // namespace quabon
