/*
 * Asks a real server process for remote settings over HTTP and checks the JSON it answers with.
 * Read-only cases go through one fixture with a shared server, and Query builds the target that
 * Get fetches and parses. The edit test starts a server of its own, because it rewrites a file in
 * the data folder and would change the answers other tests see. The broken-start cases launch the
 * binary directly, as they expect it to exit before it listens.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "shared_server.h"

namespace {

constexpr const char* kPath = "/api/settings/get.abstract.php";

// No HTTP answer at all records a failure and returns a null json. Looking up a key in that null
// gives null again, so the caller's comparisons fail instead of crashing. A body that isn't JSON
// makes parse throw, which gtest reports as a failed test.
nlohmann::json Get(httplib::Client& client, const std::string& target, int expected_status) {
    auto result = client.Get(target);
    EXPECT_TRUE(result) << target;
    if (!result) return {};
    EXPECT_EQ(result->status, expected_status) << target << ": " << result->body;
    EXPECT_EQ(result->get_header_value("Content-Type"), "application/json");
    return nlohmann::json::parse(result->body);
}

// The key goes in as it stands, without percent-encoding, so it must already be fit for a URL.
std::string Query(const std::string& key) { return std::string(kPath) + "?Types=" + key + "&OS=android&Game=quabon"; }

class SettingsService : public WithSharedServer<> {
protected:
    // Built with the fixture object, before SetUp runs, so server() must already have a port by
    // then.
    httplib::Client client{"127.0.0.1", server().port()};
};

struct ShippedCase {
    const char* key;
    const char* entry;
};
class ShippedSettings : public SettingsService, public ::testing::WithParamInterface<ShippedCase> {};

// Comparing the whole array also fails on a second or repeated entry, not just on a wrong value.
TEST_P(ShippedSettings, AnswerTheirOneEntry) {
    nlohmann::json answer = Get(client, Query(GetParam().key), 200);
    EXPECT_EQ(answer["StringValues"], nlohmann::json::array({GetParam().entry}));
    EXPECT_FALSE(answer.contains("Error"));
}

// The key doubles as the test name, which gtest limits to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(FreshDataFolder, ShippedSettings,
                         ::testing::Values(ShippedCase{"daily_challenge_unlock_level", "daily_challenge_unlock_level|10"},
                                           ShippedCase{"online_unlock_level", "online_unlock_level|7"},
                                           ShippedCase{"notification_1", "notification_1|5"},
                                           ShippedCase{"notification_2", "notification_2|10"},
                                           ShippedCase{"min_xp_rateus", "min_xp_rateus|3"}),
                         [](const auto& info) { return std::string(info.param.key); });

// An unknown key is still HTTP 200: the 404 stands only inside the body, next to an empty
// StringValues.
TEST_F(SettingsService, AKeyTheFileLacksAnswersWithTheErrorDescription) {
    nlohmann::json answer = Get(client, Query("xp_rateus_frequency"), 200);
    EXPECT_EQ(answer["StringValues"], nlohmann::json::array());
    EXPECT_EQ(answer["Error"]["error_code"], 404);
    EXPECT_EQ(answer["Error"]["strErrorType"], "UnknownSetting");
    EXPECT_EQ(answer["Error"]["ErrorParameter"], "xp_rateus_frequency");
    EXPECT_EQ(answer["Error"]["Page"], "get.abstract.php");
}

// %5F is an underscore, so the server must look up notification_1 and also answer with the decoded
// name.
TEST_F(SettingsService, APercentEncodedKeyIsDecoded) {
    nlohmann::json answer = Get(client, std::string(kPath) + "?Types=notification%5F1&OS=android&Game=quabon", 200);
    EXPECT_EQ(answer["StringValues"], nlohmann::json::array({"notification_1|5"}));
}

TEST_F(SettingsService, MalformedQueriesAreRefusedInTheSettingsShape) {
    // In order: no query, no Types, an empty Types, Types given twice, a bad percent escape, and a
    // key of 65 characters.
    for (const std::string& target : {std::string(kPath), std::string(kPath) + "?OS=android",
                                     std::string(kPath) + "?Types=", std::string(kPath) + "?Types=notification_1&Types=x",
                                     std::string(kPath) + "?Types=%ZZ", std::string(kPath) + "?Types=" + std::string(65, 'a')}) {
        nlohmann::json answer = Get(client, target, 400);
        EXPECT_EQ(answer["StringValues"], nlohmann::json::array()) << target;
        EXPECT_EQ(answer["Error"]["error_code"], 400) << target;
    }
}

TEST_F(SettingsService, OtherPathsAndMethodsAreRefused) {
    // A path outside the service answers with a plain "error" string, not the Error object of the
    // settings shape.
    EXPECT_EQ(Get(client, "/api/settings/nothing.php", 404)["error"], "no such service");
    auto posted = client.Post(Query("notification_1"), "", "text/plain");
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->status, 405);
    EXPECT_EQ(posted->get_header_value("Allow"), "GET");
}

// Whole-second file times: the edit must land in a later second than the first read.
void Rewrite(const std::filesystem::path& file, const std::string& text) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // time is moved; a later flush would set the time back to now.
    std::ofstream(file, std::ios::trunc) << text;
    std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + std::chrono::seconds(2));
}

TEST(SettingsFile, AnOperatorEditTakesEffectAndABrokenEditKeepsTheLastValues) {
    ServerProcess server;
    httplib::Client client("127.0.0.1", server.port());
    auto file = server.data_dir() / "remote_settings.json";
    ASSERT_TRUE(std::filesystem::exists(file)) << "the shipped file is copied into the data folder";
    EXPECT_EQ(Get(client, Query("notification_2"), 200)["StringValues"][0], "notification_2|10");

    // This replaces the whole file. The number 25 and the string "4" both come back as plain text
    // after the bar.
    Rewrite(file, R"({"notification_2": 25, "xp_rateus_frequency": "4"})");
    EXPECT_EQ(Get(client, Query("notification_2"), 200)["StringValues"][0], "notification_2|25");
    EXPECT_EQ(Get(client, Query("xp_rateus_frequency"), 200)["StringValues"][0], "xp_rateus_frequency|4");

    // Cut-off JSON, a value holding the separator bar, and an array as value. The answer must stay
    // at 25 from the good edit, neither 30 nor the shipped 10.
    for (const char* broken : {R"({"notification_2": 30,)", R"({"notification_2": "3|0"})", R"({"notification_2": [30]})"}) {
        Rewrite(file, broken);
        EXPECT_EQ(Get(client, Query("notification_2"), 200)["StringValues"][0], "notification_2|25") << broken;
    }
    EXPECT_NE(server.Log().find("remote settings edit ignored"), std::string::npos);
}

struct BrokenStartCase {
    const char* name;
    const char* file;
    std::string text;
};
class BrokenFileAtStart : public ::testing::TestWithParam<BrokenStartCase> {};

// ServerProcess can't be used here, since its constructor throws when the server doesn't come up.
TEST_P(BrokenFileAtStart, StopsTheServerNamingTheFile) {
    auto root = std::filesystem::temp_directory_path() / ("quabon-broken-" + std::to_string(getpid()) + GetParam().name);
    std::filesystem::create_directories(root);
    std::ofstream(root / "server.json") << "{\"level_generator_token\": \"" << ServerProcess::kTestToken << "\"}";
    // Written after a valid server.json, so a remote_settings.json case has one broken file, while
    // a server.json case overwrites the valid one.
    std::ofstream(root / GetParam().file, std::ios::trunc) << GetParam().text;
    // popen reads only standard output, so standard error is joined to it to catch the message
    // that names the file.
    std::string command = std::string(QUABON_SERVER_BINARY) + " --port 0 --data-dir " + root.string() + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_TRUE(pipe);
    std::string output;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
    int status = pclose(pipe);
    std::filesystem::remove_all(root);
    EXPECT_NE(WEXITSTATUS(status), 0);
    EXPECT_NE(output.find(GetParam().file), std::string::npos) << output;
    EXPECT_EQ(output.find("listening"), std::string::npos) << output;
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenFileAtStart,
    ::testing::Values(BrokenStartCase{"KeyWithBar", "remote_settings.json", R"({"a|b": 1})"},
                      BrokenStartCase{"NotAnObject", "remote_settings.json", "[1, 2]"},
                      BrokenStartCase{"NoToken", "server.json", "{}"},
                      BrokenStartCase{"ShortToken", "server.json", R"({"level_generator_token": "short"})"},
                      BrokenStartCase{"NotJson", "server.json", "level_generator_token=abc"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
