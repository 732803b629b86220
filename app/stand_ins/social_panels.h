#pragma once

// STAND-INS until the account screens land: the leaderboard, the friends list and the
// translation-language chooser, each reduced to its closing operation.

#include <functional>
#include <memory>

#include "app/cloneable_dictionary.h"
#include "app/stand_ins/stand_in_panel.h"

namespace quabon {

struct PlayerInfo;

class LeaderBoardScript : public StandInPanel {
public:
    // Closing gives the bars back, as the real screen does.
    std::function<void()> onClosed;

    void FillTheLeaderBoard(const std::shared_ptr<CloneableDictionary<std::string, PlayerInfo>>&) {
        Record("FillTheLeaderBoard");
        Open();
    }
    void BackButtonOnClick() {
        Close("BackButtonOnClick");
        if (onClosed) onClosed();
    }
};

class FriendsListScript : public StandInPanel {
public:
    void ExitFriendsList() { Close("ExitFriendsList"); }
};

class TranslationChooserStandIn : public StandInPanel {
public:
    void ExitTranslator(bool click) { Close(click ? "ExitTranslator(true)" : "ExitTranslator(false)"); }
};

}  // namespace quabon
