/*
 * Covers how downloaded tuning values reach the game manager, first with answers handed straight
 * to the handler, then over real HTTP. The table-driven part builds a response in memory, calls
 * OnGotRemoteSettings and compares six values read back from the manager, along with what was
 * logged. The service part runs a loopback server whose reply each test supplies as a function,
 * points the game's host setting at it and pumps the game until the answer has arrived. The server
 * handler and the test share the request log, so a mutex guards it.
 */
#include <gtest/gtest.h>

#include "log_capture.h"

#include <atomic>
#include <map>
#include <mutex>

#include "../platform/http_test_server.h"
#include "app/http_requester.h"
#include "app/remote_api.h"
#include "app/remote_settings_records.h"
#include "engine/log.h"
#include "manager_fixture.h"

namespace {

using quabon::GameManagerScript;
using quabon::RemoteSettingsResponse;

// The defaults equal what an untouched manager holds, so Tunables{} means "nothing changed". Cases
// fill it by position, so the field order must stay in step with Read and with each expected row.
struct Tunables {
    int daily = 10, online = 7, n1 = 5, n2 = 10, min_xp = 3, frequency = 2;
    bool operator==(const Tunables&) const = default;
};
Tunables Read(const GameManagerScript& g) {
    return {g.DailyChallengeUnlockLevel, g.OnlineUnlockLevel, g.Notification_1, g.Notification_2, g.MinXpToRateUS,
            g.RateUsXPFrequency};
}
// Lets a failed comparison print the six values in field order, so a mismatch reads like the rows
// of the case table.
std::ostream& operator<<(std::ostream& os, const Tunables& t) {
    return os << t.daily << "," << t.online << "," << t.n1 << "," << t.n2 << "," << t.min_xp << "," << t.frequency;
}


// The expected values are the complete state after the answer, including the settings the entries
// don't mention. A case that leaves out refused also demands that no warning at all is logged.
struct AnswerCase {
    const char* name;
    std::vector<std::string> entries;
    Tunables expected;
    const char* refused = "";  // what the warning names, or nothing refused
};
class SettingsAnswer : public LoneManager, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(SettingsAnswer, AppliesEachValidEntryAndRefusesOnlyABadOneWithAWarning) {
    const AnswerCase& c = GetParam();
    // Must exist before the handler runs, since the warnings are logged during that call.
    LogCapture warnings{engine::LogLevel::Warning};
    RemoteSettingsResponse response;
    response.StringValues = c.entries;
    GameManagerScript::OnGotRemoteSettings(response);
    EXPECT_EQ(Read(*game), c.expected);
    const std::string logged = warnings.Text();
    // An empty refused string starts with its terminating zero, so this is false for the cases
    // where nothing is refused.
    if (*c.refused) {
        EXPECT_NE(logged.find("remote setting refused"), std::string::npos) << logged;
        EXPECT_NE(logged.find(c.refused), std::string::npos) << logged;
        // The first newline being the last character means exactly one line was logged. The two
        // searches above are needed as well: on an empty log find gives npos, and size() - 1 wraps
        // round to that same value.
        EXPECT_EQ(logged.find('\n'), logged.size() - 1) << "one line for the one bad entry:\n" << logged;
    } else {
        EXPECT_EQ(logged, "");
    }
}

// The rows fix the limits: unlock levels take 0 to 1035 and refuse -1 and 1036, reminders take 1
// and 43200 (30 * 24 * 60) and refuse 43201. A bad entry leaves its own setting alone while its
// neighbours still apply, so "notification_2|43201" keeps 10 and "notification_1|6" gives 6. A key
// sent twice loses both values: 9 and then 3 for the online level leave it at 7. Unknown keys such
// as server_time pass without a warning.
INSTANTIATE_TEST_SUITE_P(
    Entries, SettingsAnswer,
    ::testing::Values(
        AnswerCase{"OwnKeyAndServerTime", {"online_unlock_level|9", "server_time|12:30:05"}, {10, 9, 5, 10, 3, 2}},
        AnswerCase{"ColonsAroundTheBar", {"notification_1:|:15"}, {10, 7, 15, 10, 3, 2}},
        AnswerCase{"SignAndSpaces", {"notification_2| +20 ", "daily_challenge_unlock_level|+12"}, {12, 7, 5, 20, 3, 2}},
        AnswerCase{"EdgesOfEachRange",
                   {"online_unlock_level|1035", "daily_challenge_unlock_level|1", "notification_1|1",
                    "notification_2|43200", "min_xp_rateus|1", "xp_rateus_frequency|0"},
                   {1, 1035, 1, 43200, 1, 0}},
        AnswerCase{"UnlockLevelZeroOpensFromTheFirstLevel",
                   {"daily_challenge_unlock_level|0", "online_unlock_level|0"}, {0, 0, 5, 10, 3, 2}},
        AnswerCase{"TwoSigns", {"online_unlock_level|9", "notification_1|+-4"}, {10, 9, 5, 10, 3, 2}, "notification_1"},
        AnswerCase{"MinusPlus", {"notification_1|-+4"}, {10, 7, 5, 10, 3, 2}, "notification_1"},
        AnswerCase{"TwoSignsOnAnInRangeValue", {"xp_rateus_frequency|+-0"}, {10, 7, 5, 10, 3, 2}, "xp_rateus_frequency"},
        AnswerCase{"NegativeReminder", {"online_unlock_level|9", "notification_1|-4"}, {10, 9, 5, 10, 3, 2}, "notification_1"},
        AnswerCase{"ReminderPastThirtyDays", {"notification_2|43201", "notification_1|6"}, {10, 7, 6, 10, 3, 2}, "notification_2"},
        AnswerCase{"NegativeUnlockLevel", {"daily_challenge_unlock_level|-1", "online_unlock_level|4"}, {10, 4, 5, 10, 3, 2},
                   "daily_challenge_unlock_level"},
        AnswerCase{"UnlockPastTheLastLevel", {"online_unlock_level|1036", "daily_challenge_unlock_level|11"},
                   {11, 7, 5, 10, 3, 2}, "online_unlock_level"},
        AnswerCase{"NegativeFrequency", {"xp_rateus_frequency|-1", "min_xp_rateus|5"}, {10, 7, 5, 10, 5, 2}, "xp_rateus_frequency"},
        AnswerCase{"TextAfterASecondBar", {"online_unlock_level|8|ignored"}, {10, 8, 5, 10, 3, 2}},
        AnswerCase{"RateUsEntries", {"min_xp_rateus|4", "xp_rateus_frequency|3"}, {10, 7, 5, 10, 4, 3}},
        AnswerCase{"Empty", {}, {10, 7, 5, 10, 3, 2}},
        AnswerCase{"EntryWithoutBar", {"online_unlock_level|9", "notification_1 15"}, {10, 9, 5, 10, 3, 2}, "notification_1 15"},
        AnswerCase{"NotANumber", {"online_unlock_level|9", "notification_1|soon"}, {10, 9, 5, 10, 3, 2}, "notification_1"},
        AnswerCase{"TooLarge", {"notification_1|99999999999", "notification_2|12"}, {10, 7, 5, 12, 3, 2}, "notification_1"},
        AnswerCase{"KeyTwice", {"online_unlock_level|9", "notification_2|30", "online_unlock_level|3"},
                   {10, 7, 5, 30, 3, 2}, "online_unlock_level sent twice"}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty optional is what a failed request delivers, and the handler must accept it without
// touching a value.
TEST_F(LoneManager, NoAnswerChangesNothing) {
    GameManagerScript::OnGotRemoteSettings(std::nullopt);
    EXPECT_EQ(Read(*game), Tunables{});
}

// A settings service on a loopback port that records each request and answers by a rule.
class SettingsService : public LoneManager {
protected:
    void SetUp() override {
        // The handler runs on the server's side while the test pumps the game, so what it shares
        // with the test body is touched only under the lock. The lock is released before the reply
        // is built, which keeps a test's answer function free to take it.
        server.server.Get("/api/settings/get.abstract.php", [this](const httplib::Request& req, httplib::Response& res) {
            std::string key = req.get_param_value("Types");
            {
                std::lock_guard lock(mutex);
                queries.push_back(req.target);
                ++attempts[key];
            }
            answer(key, res);
        });
        server.server.set_keep_alive_max_count(1);  // no idle connection for the server to wait out
        // Has to be in place before a test sends its first request, or the request would not go to
        // the loopback server.
        run.session->platform().settings().set("remote_settings_host", server.url(""));
        object->AddComponent<quabon::HTTPRequester>();
    }
    // A key that was never requested counts as 0, because the map creates its entry on first
    // access.
    int Attempts(const std::string& key) {
        std::lock_guard lock(mutex);
        return attempts[key];
    }
    // Each test sets this before it sends anything; calling an empty std::function throws.
    std::function<void(const std::string&, httplib::Response&)> answer;
    HttpTestServer server;
    std::mutex mutex;
    std::vector<std::string> queries;
    std::map<std::string, int> attempts;
};

TEST_F(SettingsService, FourRequestsWithTheExactQueryEachApplyTheirAnswer) {
    std::map<std::string, std::string> values = {{"daily_challenge_unlock_level", "12"},
                                                 {"online_unlock_level", "8"},
                                                 {"notification_1", "6"},
                                                 {"notification_2", "11"}};
    // For notification_1 the body becomes
    // {"StringValues":["notification_1|6","server_date|2024-01-01"]}. The second entry is a key
    // the game has no setting for and must not disturb the first.
    answer = [&](const std::string& key, httplib::Response& res) {
        res.set_content(R"({"StringValues":[")" + key + "|" + values[key] + R"(","server_date|2024-01-01"]})",
                        "application/json");
    };
    game->GetRemoteParameters();
    // Holds only once all four answers have been applied; the last two values are not requested
    // and stay at 3 and 2.
    ASSERT_TRUE(run.RunUntil([&] { return Read(*game) == Tunables{12, 8, 6, 11, 3, 2}; })) << Read(*game);
    // The four requests may arrive in any order, so they are sorted before the comparison.
    // Comparing whole lists also catches a missing or an extra request.
    std::vector<std::string> sorted = queries;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{
                          "/api/settings/get.abstract.php?Types=daily_challenge_unlock_level&OS=android&Game=quabon",
                          "/api/settings/get.abstract.php?Types=notification_1&OS=android&Game=quabon",
                          "/api/settings/get.abstract.php?Types=notification_2&OS=android&Game=quabon",
                          "/api/settings/get.abstract.php?Types=online_unlock_level&OS=android&Game=quabon"}));
}

TEST_F(SettingsService, ServerErrorsGetSixAttemptsThenTheSettingsStay) {
    // 15 differs from the default 10 and from the 20 in the error body, so the final check can
    // tell a kept value from a reset one and from a wrongly applied one.
    game->Notification_2 = 15;  // as an earlier answer left it
    // An error status whose body would read as a good answer: none of it is taken.
    answer = [](const std::string& key, httplib::Response& res) {
        res.status = 500;
        res.set_content(R"({"StringValues":[")" + key + R"(|20"]})", "application/json");
    };
    int failures = 0;
    auto apply = [&](const std::optional<RemoteSettingsResponse>& r) {
        failures += r ? 0 : 1;
        GameManagerScript::OnGotRemoteSettings(r);
    };
    // With 5 passed here the server sees six attempts: the first one and five more.
    quabon::RemoteAPI::GetRemoteSettings(quabon::RemoteSettingsRequest("notification_2", 5, 1), apply);
    ASSERT_TRUE(run.RunUntil([&] { return failures == 1; }));
    // The condition never holds, so this runs to its limit of 20 and gives a seventh attempt or a
    // second callback the chance to show up before the counts are checked.
    run.RunUntil([] { return false; }, 20);
    EXPECT_EQ(Attempts("notification_2"), 6);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(Read(*game), (Tunables{10, 7, 5, 15, 3, 2}));
}

TEST_F(SettingsService, AMalformedBodyEndsTheRequestWithoutAChange) {
    // The array breaks off after its comma, so the body can't be parsed although the request
    // itself succeeds.
    answer = [](const std::string&, httplib::Response& res) { res.set_content("{\"StringValues\": [1,", "application/json"); };
    bool answered = false;
    quabon::RemoteAPI::GetRemoteSettings(quabon::RemoteSettingsRequest("online_unlock_level", 5, 1),
                                         [&](const std::optional<RemoteSettingsResponse>& r) {
                                             answered = true;
                                             GameManagerScript::OnGotRemoteSettings(r);
                                         });
    ASSERT_TRUE(run.RunUntil([&] { return answered; }));
    // Unlike an error status, an unreadable body is not asked for again, even though the request
    // was made with the same arguments as in the retry test.
    EXPECT_EQ(Attempts("online_unlock_level"), 1);
    EXPECT_EQ(Read(*game), Tunables{});
}

}  // namespace
