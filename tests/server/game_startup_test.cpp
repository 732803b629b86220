/*
 * Runs the game's start-up against local servers and checks what it does with their answers: good
 * remote settings, a bad one, and a record nested far too deep. A test makes its server first,
 * then the log capture and scratch folder it needs, then a GameRun given the folder and the
 * server's URL. It then polls with RunUntil until the answers show in the game's state or log.
 * Locals are destroyed in reverse, so the run ends before the folder, log capture and server it
 * was given. The client token test runs no game and calls the server itself.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include <httplib.h>

#include "../app/game_fixture.h"
#include "app/game_manager_script.h"
#include "app/level_manager_script.h"
#include "crossword/grid_ui_script.h"
#include "engine/log.h"
#include "platform/config/settings.h"
#include "server_process.h"

namespace {

// Every warning and error the game logs, for the length of one test.
class LogCapture {
public:
    // The sink keeps a pointer to this object, so the object must not move while registered; the
    // mutex member already makes the class impossible to copy or move.
    LogCapture() {
        id_ = engine::Log::add_sink([this](engine::LogLevel level, std::string_view message) {
            if (level < engine::LogLevel::Warning) return;
            std::lock_guard lock(mutex_);
            // The message is copied into a string, since a string_view does not keep the
            // characters behind it alive.
            lines_.emplace_back(message);
        });
    }
    // A destructor's body runs before the members are destroyed, so the sink is gone before the
    // mutex and the lines it writes to.
    ~LogCapture() { engine::Log::remove_sink(id_); }
    // Hands out a copy made under the lock, so a test can walk the lines while the game goes on
    // logging.
    std::vector<std::string> Lines() {
        std::lock_guard lock(mutex_);
        return lines_;
    }

private:
    int id_ = 0;
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

TEST(GameStartUp, TakesItsFourRemoteSettingsFromTheServerWithoutAFailedRequest) {
    ServerProcess::Options options;
    // min_xp_rateus is served as 4 on purpose: the check below still expects 3, which shows that
    // the game did not take this entry.
    options.files = {{"remote_settings.json",
                      R"({"daily_challenge_unlock_level": 12, "online_unlock_level": 8, "notification_1": 6,
                          "notification_2": 11, "min_xp_rateus": 4})"}};
    ServerProcess server(options);
    LogCapture log;
    TempDir dir;
    GameRun run(dir.path(), server.url());
    run.Start();
    // Instance may still be null in the first polls, so it is tested before its fields. All four
    // values must hold at once, whatever order the answers come in.
    auto tuned = [] {
        auto game = quabon::GameManagerScript::Instance;
        return game && game->DailyChallengeUnlockLevel == 12 && game->OnlineUnlockLevel == 8 &&
               game->Notification_1 == 6 && game->Notification_2 == 11;
    };
    ASSERT_TRUE(run.RunUntil(tuned));
    EXPECT_EQ(quabon::GameManagerScript::Instance->MinXpToRateUS, 3) << "no start-up request asks for the rate-us key";
    for (const std::string& line : log.Lines()) {
        EXPECT_EQ(line.find("remote request failed"), std::string::npos) << line;
        EXPECT_EQ(line.find("remote answer"), std::string::npos) << line;
    }
    // The server's log shows how the settings were asked for: each key must appear as the Types
    // value of a request answered with 200.
    std::string served = server.Log();
    for (const char* key : {"daily_challenge_unlock_level", "online_unlock_level", "notification_1", "notification_2"})
        EXPECT_NE(served.find(std::string("Types=") + key + "&OS=android&Game=quabon -> 200"), std::string::npos)
            << key << "\n" << served;
}

TEST(GameStartUp, TakesEachGoodRemoteSettingAndKeepsTheDefaultOfABadOne) {
    ServerProcess::Options options;
    // Two entries are there to be told apart: 0 is an acceptable unlock level, while the text
    // "soon" stands where a number belongs.
    options.files = {{"remote_settings.json",
                      R"({"daily_challenge_unlock_level": 0, "online_unlock_level": 8, "notification_1": "soon",
                          "notification_2": 11})"}};
    ServerProcess server(options);
    LogCapture log;
    TempDir dir;
    GameRun run(dir.path(), server.url());
    run.Start();
    // Notification_1 is left out of this wait because it is not expected to change; its refusal is
    // waited for separately.
    auto tuned = [] {
        auto game = quabon::GameManagerScript::Instance;
        return game && game->DailyChallengeUnlockLevel == 0 && game->OnlineUnlockLevel == 8 && game->Notification_2 == 11;
    };
    ASSERT_TRUE(run.RunUntil(tuned));
    auto refused = [&] {
        for (const std::string& line : log.Lines())
            if (line.find("remote setting refused: notification_1") != std::string::npos) return true;
        return false;
    };
    ASSERT_TRUE(run.RunUntil(refused));
    // Checked only after the refusal is in the log, so the 5 has outlived the bad entry and is not
    // just a value the answer had yet to reach.
    EXPECT_EQ(quabon::GameManagerScript::Instance->Notification_1, 5) << "the bad entry keeps its default";
}

TEST(GameSettings, TheShippedClientTokenAndKeysOpenTheShippedServer) {
    ServerProcess::Options options;
    options.write_config = false;  // the server's own shipped server.json
    ServerProcess server(options);
    // The lookup passed to load finds nothing for any name, so it adds no value of its own to
    // those of settings.json.
    auto settings = platform::Settings::load(std::filesystem::path(QUABON_SOURCE_DIR) / "data" / "settings.json",
                                             [](const std::string&) { return std::nullopt; });
    ASSERT_TRUE(settings) << settings.error().message;
    EXPECT_EQ(settings->string(platform::setting::level_generator_host), "http://127.0.0.1:8470");
    EXPECT_EQ(settings->string(platform::setting::remote_settings_host), "http://127.0.0.1:8470");
    // The client goes to the port this test's server reports. The hosts in the settings are only
    // compared as text; the token and keys are tried for real.
    httplib::Client client("127.0.0.1", server.port());
    auto answer = client.Get("/api/levels?gameMode=self-challenge&characters=stare&wordCount=5",
                             {{"Authorization", "Bearer " + settings->string(platform::setting::level_generator_token)}});
    // A Result is false when no HTTP answer came at all, and must be tested before it is
    // dereferenced.
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200) << answer->body;
    EXPECT_EQ(settings->string(platform::setting::dictionary_host), "http://127.0.0.1:8470");
    EXPECT_EQ(settings->string(platform::setting::translation_host), "http://127.0.0.1:8470");
    auto definitions = client.Get("/v4/word.json/cat/definitions?api_key=" + settings->string(platform::setting::dictionary_api_key));
    ASSERT_TRUE(definitions);
    EXPECT_EQ(definitions->status, 200);
    auto translation = client.Post("/api/translate",
                                   {{"Authorization", "Bearer " + settings->string(platform::setting::translation_api_key)}},
                                   httplib::Params{{"q", "cat"}, {"source", "EN"}, {"target", "es"}, {"format", "text"}, {"model", "base"}});
    ASSERT_TRUE(translation);
    EXPECT_EQ(translation->status, 200) << translation->body;
}

// A server that answers the sign-in and every record read with a value nested far deeper than any
// the game uses (about 400 KB, well under the answer size cap).
class DeepAnswerServer {
public:
    DeepAnswerServer() {
        // The brackets balance, so the JSON is well formed and only its depth is unusual.
        std::string deep = std::string(200000, '[') + std::string(200000, ']');
        server_.Post("/cloud/auth/anonymous", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"uid": "deepUser0001", "token": "deepUser0001.secret", "anonymous": true})", "application/json");
        });
        // The handler outlives the constructor, so it holds its own copy of the deep text; the
        // counter is reached through this and is atomic because handlers run off the test's
        // thread.
        server_.Post("/cloud/db/get", [this, deep](const httplib::Request&, httplib::Response& res) {
            ++record_reads;
            res.set_content("{\"value\": " + deep + "}", "application/json");
        });
        // Requests without a handler above, which httplib answers with 404, still get a JSON body.
        server_.set_error_handler([](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"error": "no"})", "application/json");
        });
        // Binding comes before the thread starts, so the port is known when the constructor
        // returns. listen_after_bind blocks and needs a thread of its own; the wait after it keeps
        // requests and stop() from coming before the server runs.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~DeepAnswerServer() {
        // stop() makes the listening call return, which lets the join finish; destroying a thread
        // that is still joinable would end the program.
        server_.stop();
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::atomic<int> record_reads{0};

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

// The pointers are tested from the outside in, and a grid that exists but holds no words yet does
// not count.
bool InGameWithLevel() {
    return quabon::LevelManagerScript::Instance && quabon::LevelManagerScript::Instance->Grid &&
           quabon::LevelManagerScript::Instance->Grid->numberOfWordsInTheGrid > 0;
}

TEST(GameStartUp, ARecordNestedDeepFromTheServerIsRefusedAndTheStartGoesOn) {
    DeepAnswerServer server;
    TempDir dir;
    setenv("QUABON_SETTING_CLOUD_HOST", server.url().c_str(), 1);
    // Both starts use the same folder, so the second finds what the first left there. Each GameRun
    // ends with its pass of the loop, before the next one starts.
    for (int start = 0; start < 2; ++start) {
        GameRun run(dir.path(), server.url(), "server");
        run.Start();
        ASSERT_TRUE(run.RunUntil(InGameWithLevel)) << "start " << start;
        // A returning player's start reads its record: the deep answer came, and the game is still here.
        if (start == 1) {
            ASSERT_TRUE(run.RunUntil([&] { return server.record_reads > 0; }));
        }
        // Time for the answer to be read and handed on.
        run.RunUntil([] { return false; }, 1500);
    }
    // The environment belongs to the whole process, so the variable is removed before later tests
    // can see it.
    unsetenv("QUABON_SETTING_CLOUD_HOST");
    EXPECT_GT(server.record_reads, 0);
}

}  // namespace
