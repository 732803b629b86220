/*
 * Plays the computer opponent in a timed word match. GetLevelSettings starts a countdown that
 * Update runs down; at zero PickTimerRange fills one more word and draws the next delay from the
 * computer's lead over the count given to GetSolvedByPlayer. Either side reaching the word count
 * sets the screen's GameIsFinish, which stops further words.
 */
#include "online/ai_script.h"

#include <algorithm>

#include "engine/math/random.h"
#include "online/online_grid_ui_script.h"
#include "online/online_ui_layout_manager.h"
#include "online/online_level_pop_up.h"

namespace quabon {

OnlineUILayoutManager* AIScript::Screen() const {
    return Manager ? Manager.get() : OnlineUILayoutManager::Instance.get();
}

void AIScript::GetLevelSettings(int count, float timer, const std::vector<std::string>& words) {
    LevelWords = words;
    wordsCount = count;
    fillAmount = 0;
    solvedByPlayer = 0;
    solvedByme = 0;
    // Minutes to seconds: 3 minutes and 9 words give 180 seconds and a step of 20.
    LevelTime = timer * 60;
    NormalStep = count > 0 ? LevelTime / static_cast<float>(count) : LevelTime;
    timerToSolveNewWord = NormalStep;
}

void AIScript::Update() {
    timerToSolveNewWord -= engine::Time::deltaTime();
    auto* screen = Screen();
    if (timerToSolveNewWord <= 0 && screen && !screen->GameIsFinish) PickTimerRange();
}

// A lead slows the computer and a deficit hurries it. With a step of 20, leading by 3 gives 20 to
// 60 seconds, trailing by 4 gives 2 to 20, and a tie 16 to 20.
std::pair<float, float> AIScript::DelayBounds(int d, float normal_step) {
    if (d > 0) return {normal_step, normal_step * static_cast<float>(d)};
    if (d < 0) return {0.5f * static_cast<float>(-d), normal_step};
    return {0.8f * normal_step, normal_step};
}

void AIScript::PickTimerRange() {
    // Past its last word the computer has nothing left to fill.
    if (solvedByme >= wordsCount) return;
    solvedByme += 1;
    auto* screen = Screen();
    auto board = OnlineGridUIScript::Instance;
    if (solvedByme == wordsCount) {
        if (board && board->OnlineFinishPopups) {
            board->OnlineFinishPopups->gameObject()->SetActive(true);
            board->OnlineFinishPopups->ShowSuitablePopup("Defeat");
        }
        if (screen) screen->GameIsFinish = true;
    }
    const auto [low, high] = DelayBounds(solvedByme - solvedByPlayer, NormalStep);
    // The bounds can cross: 12 behind with a step of 5 gives 6 and 5.
    timerToSolveNewWord = engine::Random::Range(std::min(low, high), std::max(low, high));
    if (board) {
        board->SetOpponentProgress(solvedByme);
        if (static_cast<std::size_t>(solvedByme) <= LevelWords.size())
            board->AIIsFillingWord(LevelWords[static_cast<std::size_t>(solvedByme - 1)]);
    }
}

void AIScript::GetSolvedByPlayer(int count) {
    solvedByPlayer = count;
    if (count == wordsCount)
        if (auto* screen = Screen()) screen->GameIsFinish = true;
}

}  // namespace quabon
