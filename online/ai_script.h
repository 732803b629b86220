#pragma once

#include <string>
#include <vector>

#include "engine/core.h"

namespace quabon {

class OnlineUILayoutManager;

// The computer opponent: fills the level's words in list order, at a pace set by the match length
// and adjusted to stay close to the player.
class AIScript : public engine::Behaviour {
public:
    int wordsCount = 0;
    float fillAmount = 0;
    int solvedByPlayer = 0;
    int solvedByme = 0;
    float timerToSolveNewWord = 0;
    float LevelTime = 0;
    std::vector<std::string> LevelWords;
    engine::Ref<OnlineUILayoutManager> Manager;
    float NormalStep = 0;

    // count words, a match of `timer` minutes, the words in list order.
    void GetLevelSettings(int count, float timer, const std::vector<std::string>& words);
    void GetSolvedByPlayer(int count);
    void PickTimerRange();
    void Update() override;

    // The bounds the next delay is drawn between, for the computer's lead d (words ahead).
    static std::pair<float, float> DelayBounds(int d, float normal_step);

private:
    OnlineUILayoutManager* Screen() const;
};

}  // namespace quabon
