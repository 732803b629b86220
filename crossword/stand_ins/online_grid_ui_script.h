/*
 * Calls append their arguments to public vectors or raise a counter, and no call here draws, sends
 * or checks anything. The board and the layout manager each publish themselves through a static
 * Instance set in Awake, so code that goes through Instance depends on Awake having run. Entries
 * stay in the order they arrived, duplicates included, since nothing here clears them.
 */
#pragma once

// Smallest form of the match board, the match screen and the result popup until online play lands:
// they record what they are handed.

#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"

namespace quabon {

class OnlineLevelPopUp : public engine::Behaviour {
public:
    std::vector<std::string> ResultsShown;
    void ShowSuitablePopup(const std::string& name) { ResultsShown.push_back(name); }
};

class OnlineUILayoutManager : public engine::Behaviour {
public:
    // Awake overwrites this without a check, so the object that woke last is the one callers
    // reach.
    static inline engine::Ref<OnlineUILayoutManager> Instance;
    bool GameIsFinish = false;
    std::vector<int> EmojisReceived;

    void Awake() override { Instance = this; }
    void RecieveEmojee(int index) { EmojisReceived.push_back(index); }
};

class OnlineGridUIScript : public engine::Behaviour {
public:
    // One PlayOnlineLevel call, kept as it came: the length of gridChars is not compared with
    // gridLength and gridWidth.
    struct OnlineLevel {
        int gridLength = 0;
        int gridWidth = 0;
        std::string gridChars;
        std::string GridWords;
    };
    static inline engine::Ref<OnlineGridUIScript> Instance;
    engine::Ref<OnlineLevelPopUp> OnlineFinishPopups;
    std::vector<OnlineLevel> OnlineLevelsPlayed;
    std::vector<int> OpponentProgress;
    std::vector<std::string> TilesReceived;
    std::vector<std::string> InvitationsReceived;
    int RejectionsReceived = 0;

    void Awake() override { Instance = this; }
    void PlayOnlineLevel(int gridLength, int gridWidth, const std::string& gridChars, const std::string& GridWords) {
        OnlineLevelsPlayed.push_back({gridLength, gridWidth, gridChars, GridWords});
    }
    void SetOpponentProgress(int count) { OpponentProgress.push_back(count); }
    void RecieveSolvedTile(const std::string& code) { TilesReceived.push_back(code); }
    void RecieveInviation(const std::string& id) { InvitationsReceived.push_back(id); }
    void RejectInviation() { ++RejectionsReceived; }
};

}  // namespace quabon
