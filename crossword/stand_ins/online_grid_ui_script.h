#pragma once

// Smallest form of the match board until online play lands: it records the levels it is handed.

#include <string>
#include <vector>

#include "engine/behaviour.h"

namespace quabon {

class OnlineGridUIScript : public engine::Behaviour {
public:
    struct OnlineLevel {
        int gridLength = 0;
        int gridWidth = 0;
        std::string gridChars;
        std::string GridWords;
    };
    std::vector<OnlineLevel> OnlineLevelsPlayed;

    void PlayOnlineLevel(int gridLength, int gridWidth, const std::string& gridChars, const std::string& GridWords) {
        OnlineLevelsPlayed.push_back({gridLength, gridWidth, gridChars, GridWords});
    }
};

}  // namespace quabon
