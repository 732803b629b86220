#pragma once

// Smallest form of the match result popup until the result pages and rewards land: it ends the
// match, shows the page of the result and tells the match screen, but pays nothing.

#include <string>
#include <vector>

#include "engine/core.h"

namespace quabon {

class OnlineUILayoutManager;

class OnlineLevelPopUp : public engine::Behaviour {
public:
    using OnlineLevelFinished = engine::Event<>;
    static inline OnlineLevelFinished OnLevelCompleted;

    enum class LevelResault { Win, Defeat, Draw, None };
    LevelResault Resault = LevelResault::None;

    // Scene references.
    engine::Ref<engine::GameObject> WinPopup, DrawPopup, DefeatPopup;
    engine::Ref<OnlineUILayoutManager> Manager;

    std::vector<std::string> ResultsShown;  // every result word shown, in order

    void LevelCompleted();
    void QuitLevel();
    void ShowSuitablePopup(const std::string& name);
    void HidePopup();
    // The page of the result again, after a rematch invitation was declined or timed out.
    void ReturnToPopupFromFriendRecetion();
    void GoToOnlineSection();
    std::string GetResault() const;
};

}  // namespace quabon
