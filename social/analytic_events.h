#pragma once

#include <optional>
#include <string>

#include "social/analytic_manager.h"

namespace quabon {

// Every analytics event the game reports, with its parameters, in one place: the screens that
// report them call Log on AnalyticManager::Instance with one of these.
struct AnalyticEvent {
    std::string name;
    StringParameters strings;
    IntParameters ints;

    void Log() const;
};

enum class MatchPayment { Card, Gems };

namespace analytic_events {

// A career level completed for the first time (after Current_Level has advanced).
AnalyticEvent FinishCareerLevel(int levelId);
// The popup of a planet's last level: levels 55, 130, 240, 360, 485, 635 and 835; none otherwise.
std::optional<AnalyticEvent> FinishPlanet(int completedLevel);
AnalyticEvent FinishDailyLevel(int dailyLevelId);
// Leaving a career or daily level from the in-game menu; none for level 0 or another mode.
std::optional<AnalyticEvent> LeaveInGame(bool daily, int levelId);
// A match result: status "Win", "Defeat" or "Draw".
AnalyticEvent LeaveOnlineMatch(const std::string& status, int onlineLevelId);
AnalyticEvent PlayVsFriend(MatchPayment payment);
AnalyticEvent PlayVsRandom(MatchPayment payment);
AnalyticEvent ShowRewarded();
AnalyticEvent SendFriendRequest();
AnalyticEvent AcceptFriendRequest();
AnalyticEvent LocalNotification(const std::string& content);

}  // namespace analytic_events
}  // namespace quabon
