#include "app/ui_manageer_stand_in.h"

#include "app/game_manager_script.h"

namespace quabon {

void UI_Manageer::Play(bool first, bool daily) {
    Calls.push_back(std::string("Play(") + (first ? "true" : "false") + ", " + (daily ? "true" : "false") + ")");
    // The career page clears the return-to-planet flag as it opens the planet's map.
    if (!daily && GameManagerScript::Instance) GameManagerScript::Instance->returnFromIngameToPlanet = false;
}

}  // namespace quabon
