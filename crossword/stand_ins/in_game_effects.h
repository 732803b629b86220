#pragma once

#include "app/game_manager_script.h"
#include "crossword/stand_ins/tutorial_script.h"
#include "engine/core.h"

namespace quabon {

// Smallest form of the abilities, the meteor shower and the daily aliens until they land: the flags
// the board and the cells read, the two calls the board makes at layout time, and the daily gather
// step that frees the first daily level's blocked board.
class In_Game_Effects : public engine::Behaviour {
public:
    static inline bool Level_Completed = false;
    static inline bool Pointer_Is_On = false;

    int showersStarted = 0;  // how many scale-ins handed over to the shower

    void Start() override { Level_Completed = false; }
    void ResetAnimators() {}
    engine::Ref<TutorialScript> Tutorial;

    void Start_Metetor_Shower(int /*lvlID*/) {
        ++showersStarted;
        auto gm = GameManagerScript::Instance;
        if (Tutorial && gm && gm->Mode() == GameMode::DailyChallenge && gm->CurrentMilestoneIndex == 1 &&
            gm->CollectedAliensInThisLevel == 0)
            Tutorial->CanYouGatherDailyChallenge();
    }
};

}  // namespace quabon
