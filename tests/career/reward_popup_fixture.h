#pragma once

#include <string>
#include <vector>

#include "../board/board_fixture.h"
#include "career/career_level_reward_pop_up.h"
#include "career/career_reward_popups_builder.h"

namespace careertest {

using boardtest::CareerLevel;
using engine::Ref;
using quabon::CareerLevelRewardPopUp;

// The board's play screen with the catalogue, the level launcher and the five career popups
// handed to the level-complete dispatch, as the play scene has them.
class RewardPopupTest : public boardtest::BoardTest {
protected:
    quabon::CareerRewardPopups popups;

    RewardPopupTest();
    ~RewardPopupTest() override;
    // The catalogue, the launcher and the popups on a freshly booted screen.
    void Prepare();

    // The grid words of a built-in career level, in catalogue order.
    static std::vector<std::string> WordsOf(int level);
    // Plays a career level as a launcher would (Popup_Index first) and spells every grid word.
    void WinCareerLevel(int level, bool replay = false);
    // Frames until the popup has opened and run its whole reward sequence.
    void WaitForRewards() { Wait(12); }

    CareerLevelRewardPopUp& popup(int popup_index) const;
    // A press and release over the button's centre, through the event system.
    void Tap(const ui::Button& button);
    // The active career popup, or null.
    CareerLevelRewardPopUp* shownPopup() const;

    // Analytics events logged so far, as their log lines ("finish_career_level Level_ID=1 ...").
    std::vector<std::string> events;

private:
    int sink_ = -1;
    engine::LogLevel level_ = engine::LogLevel::Info;
};

}  // namespace careertest
