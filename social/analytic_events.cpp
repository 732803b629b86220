/*
 * Builds the game's analytics events as plain values, fixing each one's name and parameter keys.
 * Nothing is sent until Log passes the value to the current AnalyticManager. Builders that return
 * an optional give no event when there is nothing to report, so their callers must test the result
 * before calling Log.
 */
#include "social/analytic_events.h"

#include <array>
#include <utility>

namespace quabon {

// Without a manager the event is dropped, not queued. Empty lists go out as null, which LogEvent
// reads as no parameters of that kind.
void AnalyticEvent::Log() const {
    if (!AnalyticManager::Instance) return;
    AnalyticManager::Instance->LogEvent(name, strings.empty() ? nullptr : &strings, ints.empty() ? nullptr : &ints);
}

namespace analytic_events {
namespace {

// Everything but Card is reported as "Gems", so a new MatchPayment value needs its own case here.
const char* PaymentName(MatchPayment payment) { return payment == MatchPayment::Card ? "Card" : "Gems"; }

}  // namespace

AnalyticEvent FinishCareerLevel(int levelId) {
    return {"finish_career_level", {{"Mode", "Career"}}, {{"Level_ID", levelId}}};
}

std::optional<AnalyticEvent> FinishPlanet(int completedLevel) {
    // The size must equal the number of rows: a spare element would be {0, nullptr}, and a
    // completedLevel of 0 would then match it and build a string from null.
    static constexpr std::array<std::pair<int, const char*>, 7> kLastLevels{{{55, "Mercury"},
                                                                              {130, "Venus"},
                                                                              {240, "Earth"},
                                                                              {360, "Mars"},
                                                                              {485, "Jupiter"},
                                                                              {635, "Saturn"},
                                                                              {835, "Uranus"}}};
    // Only an exact match counts: 130 gives "Venus", 131 gives no event.
    for (const auto& [level, planet] : kLastLevels)
        if (level == completedLevel) return AnalyticEvent{"finish_planet", {{"Planet", planet}}, {}};
    return std::nullopt;
}

AnalyticEvent FinishDailyLevel(int dailyLevelId) {
    return {"finish_daily_level", {{"Mode", "Daily_Challenge"}}, {{"Level_ID", dailyLevelId}}};
}

std::optional<AnalyticEvent> LeaveInGame(bool daily, int levelId) {
    if (levelId == 0) return std::nullopt;
    return AnalyticEvent{"leave_in_game", {{"Mode", daily ? "Daily_Challenge" : "Career"}}, {{"Level_ID", levelId}}};
}

// Shares the name "leave_in_game" with LeaveInGame, so Mode "Online" is what tells the two apart.
// Level 0 is not filtered out here.
AnalyticEvent LeaveOnlineMatch(const std::string& status, int onlineLevelId) {
    return {"leave_in_game", {{"Mode", "Online"}, {"Status", status}}, {{"Level_ID", onlineLevelId}}};
}

AnalyticEvent PlayVsFriend(MatchPayment payment) {
    return {"play_vs_friend", {{"Mode", "Friend"}, {"Payment_Method", PaymentName(payment)}}, {}};
}

AnalyticEvent PlayVsRandom(MatchPayment payment) {
    return {"play_vs_random", {{"Mode", "Random"}, {"Payment_Method", PaymentName(payment)}}, {}};
}

AnalyticEvent ShowRewarded() { return {"show_rewarded", {}, {}}; }
AnalyticEvent SendFriendRequest() { return {"send_friend_request", {}, {}}; }
AnalyticEvent AcceptFriendRequest() { return {"accept_friend_request", {}, {}}; }
AnalyticEvent LocalNotification(const std::string& content) { return {"Local Notification", {{"Content", content}}, {}}; }

}  // namespace analytic_events
}  // namespace quabon
