#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "career/career_levels_manager.h"
#include "career/career_missions.h"
#include "daily/daily_challenge_manager.h"
#include "daily/daily_challenge_mile_stones.h"
#include "daily/daily_challenge_missions.h"
#include "engine/game_object.h"
#include "engine/headless_runner.h"
#include "engine/log.h"
#include "online/online_levels_manager.h"
#include "online/online_missions.h"

namespace quabon::testing {

inline std::string SourcePath(const std::string& relative) { return std::string(QUABON_SOURCE_DIR) + "/" + relative; }

// Collects the log's messages (and keeps them off stderr) while it lives.
class LogCapture {
public:
    LogCapture() {
        engine::Log::set_stderr_enabled(false);
        sink_ = engine::Log::add_sink([this](engine::LogLevel level, std::string_view message) {
            if (level >= engine::LogLevel::Warning) problems.emplace_back(message);
        });
    }
    ~LogCapture() {
        engine::Log::remove_sink(sink_);
        engine::Log::set_stderr_enabled(true);
    }

    bool Mentions(const std::string& text) const {
        for (const std::string& message : problems) {
            if (message.find(text) != std::string::npos) return true;
        }
        return false;
    }

    std::vector<std::string> problems;  // warnings and errors

private:
    int sink_ = 0;
};

// The table holds `count` records with the ids 1 to count, in that order.
template <typename Table>
::testing::AssertionResult HoldsIdsInOrder(const Table& levels, std::size_t count) {
    if (levels.size() != count) {
        return ::testing::AssertionFailure() << levels.size() << " records, " << count << " expected";
    }
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (levels[i].LevelID != static_cast<int>(i) + 1) {
            return ::testing::AssertionFailure() << "position " << i << " holds id " << levels[i].LevelID;
        }
    }
    return ::testing::AssertionSuccess();
}

// The four tables in the start-up's order.
inline void FillAll() {
    DailyChallengeMissions::InitilizeDailyChallenge();
    CareerMissions::InitilizeCareer();
    OnlineMissions::InitilizeOnline();
    DailyChallengeMileStones::InitilizeDailyChallengeRewards();
}

// The game manager's object with the three table holders, and the assets folder the tables read.
class TablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        holder_ = engine::GameObject::Create("GameManager");
        holder_->AddComponent<DailyChallengeManager>();
        holder_->AddComponent<CareerLevelsManager>();
        holder_->AddComponent<OnlineLevelsManager>();
        UseAssets(SourcePath("data"));
    }
    void TearDown() override { unsetenv("QUABON_ASSETS"); }

    static void UseAssets(const std::string& dir) { setenv("QUABON_ASSETS", dir.c_str(), 1); }

    static CareerLevelsManager& Career() { return *CareerLevelsManager::Instance; }
    static DailyChallengeManager& Daily() { return *DailyChallengeManager::Instance; }
    static OnlineLevelsManager& Online() { return *OnlineLevelsManager::Instance; }

    engine::HeadlessRunner run_;
    engine::Ref<engine::GameObject> holder_;
};

// The tables as the start-up leaves them, from the committed files; nothing may be logged.
class FilledTablesTest : public TablesTest {
protected:
    void SetUp() override {
        TablesTest::SetUp();
        LogCapture log;
        FillAll();
        ASSERT_TRUE(log.problems.empty()) << log.problems.front();
    }
};

}  // namespace quabon::testing
