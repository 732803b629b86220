#pragma once

#include "engine/core.h"

namespace quabon {

// Smallest form of the abilities and the meteor shower until they land: the flags the board and
// the cells read, and the two calls the board makes at layout time.
class In_Game_Effects : public engine::Behaviour {
public:
    static inline bool Level_Completed = false;
    static inline bool Pointer_Is_On = false;

    int showersStarted = 0;  // how many scale-ins handed over to the shower

    void Start() override { Level_Completed = false; }
    void ResetAnimators() {}
    void Start_Metetor_Shower(int /*lvlID*/) { ++showersStarted; }
};

}  // namespace quabon
