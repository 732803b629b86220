// The whole game killed with SIGKILL at random moments while a replay plays levels 1 and 2 (words
// found, a level won and paid), over and over on one data folder. After each kill prefs.db opens,
// passes its integrity check, and holds at least the progress it held after the kill before:
// the career level, coins, stars and the save serial never go back, the letters revealed on the same
// level are never fewer, and each level reached has been paid its coins.
// QUABON_KILLS sets how many kills (default 100); the "long" ctest label runs 1,000.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../platform/temp_dir.h"
#include "platform/storage/key_value_store.h"

extern char** environ;

namespace {

// What a player would miss if a kill lost it.
struct Progress {
    int level = 1;
    int coins = 0;
    int stars = 0;
    int serial = 0;
    std::set<std::string> cells;  // the level's revealed letters, "x-y-L"
};

// The coins a fresh profile holds on reaching each level of the replay: 50 to start, 5 a level won.
// The replay spends none, so any other amount is a reward lost or paid twice.
const std::map<int, int> kCoinsOnReaching = {{1, 50}, {2, 55}, {3, 60}};

// Why `now` has less than `earlier` (a later store of the same folder), or empty.
std::string ProgressLost(const Progress& earlier, const Progress& now) {
    std::ostringstream why;
    if (now.level < earlier.level) why << "level " << earlier.level << " went back to " << now.level << "; ";
    if (now.coins < earlier.coins) why << "coins " << earlier.coins << " went back to " << now.coins << "; ";
    if (now.stars < earlier.stars) why << "stars " << earlier.stars << " went back to " << now.stars << "; ";
    if (now.serial < earlier.serial) why << "save serial " << earlier.serial << " went back to " << now.serial << "; ";
    if (now.level == earlier.level)
        for (const std::string& cell : earlier.cells)
            if (!now.cells.count(cell)) why << "revealed letter " << cell << " lost; ";
    auto paid = kCoinsOnReaching.find(now.level);
    if (paid != kCoinsOnReaching.end() && now.coins != paid->second)
        why << "level " << now.level << " reached with " << now.coins << " coins, not " << paid->second << "; ";
    return why.str();
}

Progress ReadProgress(const platform::KeyValueStore& store) {
    Progress p;
    p.level = store.get_int("Current_Level", 1);
    p.coins = store.get_int("coinsCount", 50);
    p.stars = store.get_int("CollectedStars", 0);
    p.serial = store.get_int("CloudSaveSerial", 0);
    std::stringstream saved(store.get_string("SavedCareer"));
    for (std::string cell; std::getline(saved, cell, ',');)
        if (!cell.empty()) p.cells.insert(cell);
    return p;
}

std::string Describe(const Progress& p) {
    std::string text = "level " + std::to_string(p.level) + ", coins " + std::to_string(p.coins) + ", stars " +
                       std::to_string(p.stars) + ", serial " + std::to_string(p.serial) + ", cells";
    for (const auto& cell : p.cells) text += " " + cell;
    return text;
}

struct LostCase {
    const char* name;
    Progress earlier, now;
    bool lost;
};

class ProgressLostTest : public ::testing::TestWithParam<LostCase> {};

TEST_P(ProgressLostTest, JudgesTheLaterStore) {
    const LostCase& c = GetParam();
    EXPECT_EQ(!ProgressLost(c.earlier, c.now).empty(), c.lost) << ProgressLost(c.earlier, c.now);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgressLostTest,
    ::testing::Values(
        LostCase{"Unchanged", {1, 50, 0, 2, {"1-1-C"}}, {1, 50, 0, 2, {"1-1-C"}}, false},
        LostCase{"MoreLetters", {1, 50, 0, 2, {"1-1-C"}}, {1, 50, 0, 3, {"1-1-C", "2-1-A"}}, false},
        LostCase{"LevelWonAndPaid", {1, 50, 0, 3, {"1-1-C", "2-1-A"}}, {2, 55, 1, 4, {}}, false},
        LostCase{"LetterLost", {1, 50, 0, 3, {"1-1-C", "2-1-A"}}, {1, 50, 0, 3, {"1-1-C"}}, true},
        LostCase{"LevelWentBack", {2, 55, 1, 4, {}}, {1, 50, 0, 4, {}}, true},
        LostCase{"LevelWithoutItsCoins", {1, 50, 0, 3, {}}, {2, 50, 0, 4, {}}, true},
        LostCase{"PaidTwice", {2, 55, 1, 4, {}}, {2, 60, 1, 5, {}}, true},
        LostCase{"SerialWentBack", {1, 50, 0, 5, {}}, {1, 50, 0, 4, {}}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// One run of the game on `data`, killed after `kill_after` unless it ends first. The exit status as
// waitpid gives it.
int RunGame(const std::filesystem::path& data, const std::filesystem::path& err, std::chrono::microseconds kill_after) {
    const std::string replay = std::string(QUABON_SOURCE_DIR) + "/tools/replays/three_letter_levels.txt";
    // Online on the local cloud (a first start stays on the loading scene until the player is signed
    // in), without the app-open ad over the level.
    setenv("QUABON_SETTING_CLOUD_BACKEND", "local", 1);
    setenv("QUABON_SETTING_ADS_APP_OPEN", "0", 1);
    // The replay drags over letters where this seed's shuffle puts them.
    setenv("QUABON_SETTING_RANDOM_SEED", "12345", 1);
    std::vector<std::string> args = {QUABON_BINARY, "--headless", "--seconds", "55",
                                     "--data-dir", data.string(), "--input", replay};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    const auto deadline = std::chrono::steady_clock::now() + kill_after;
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        if (waitpid(pid, &status, WNOHANG) == pid) return status;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return status;
}

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

int KillCount() {
    const char* kills = std::getenv("QUABON_KILLS");
    return kills && *kills ? std::atoi(kills) : 100;
}

TEST(KillTest, NoSavedProgressIsLostToAKill) {
    TempDir dir;
    const auto err = dir / "stderr.txt";
    // Uninterrupted runs give the span the kills fall in, and show the replay reaches level 3. The
    // fastest of three counts: a first run slowed by a cold or busy machine would put most kills
    // after the end.
    int status = 0;
    auto whole = std::chrono::microseconds::max();
    for (int run = 0; run < 3; ++run) {
        const auto folder = dir / ("whole" + std::to_string(run));
        const auto start = std::chrono::steady_clock::now();
        status = RunGame(folder, err, std::chrono::seconds(120));
        whole = std::min(whole, std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start));
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n" << ReadText(err);
        auto store = platform::KeyValueStore::open(folder / "prefs.db");
        ASSERT_TRUE(store.ok());
        ASSERT_EQ(ReadProgress(*store.value()).level, 3) << "the replay no longer plays levels 1 and 2";
    }

    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<long> moment(0, whole.count() * 11 / 10);
    const int kills_wanted = KillCount();
    int kills = 0, rounds = 0, folders = 0;
    std::filesystem::path data;
    Progress last;
    std::map<int, int> kills_at_level;
    while (kills < kills_wanted) {
        if (data.empty()) {
            data = dir / ("data" + std::to_string(folders++));
            last = Progress{1, kCoinsOnReaching.at(1), 0, 0, {}};
        }
        ++rounds;
        status = RunGame(data, err, std::chrono::microseconds(moment(random)));
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        // A run that started on level 2 reaches level 3 before its replay ends, and the replay's
        // second popup tap finds no popup there.
        const bool past_replay = WIFEXITED(status) && WEXITSTATUS(status) == 2 &&
                                 ReadText(err).find("no active object named \"NextLevelButton\"") != std::string::npos;
        ASSERT_TRUE(killed || past_replay || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
            << "round " << rounds << ": status " << status << "\n" << ReadText(err);
        if (killed) ++kills;
        if (!std::filesystem::exists(data / "prefs.db")) continue;  // killed before the first save
        auto store = platform::KeyValueStore::open(data / "prefs.db");
        ASSERT_TRUE(store.ok()) << "round " << rounds;
        ASSERT_FALSE(store.value()->set_aside()) << "round " << rounds << ": the kill damaged prefs.db";
        Progress now = ReadProgress(*store.value());
        std::string lost = ProgressLost(last, now);
        ASSERT_EQ(lost, "") << "round " << rounds << " (" << (killed ? "killed" : "ended") << "): " << lost
                            << "\nbefore: " << Describe(last) << "\nafter:  " << Describe(now);
        if (past_replay) {
            ASSERT_GE(now.level, 3) << "round " << rounds << ": the replay stopped early";
        }
        if (killed) ++kills_at_level[now.level];
        last = now;
        // Past level 2 the replay has nothing left to play: a fresh folder starts again.
        if (now.level >= 3) data.clear();
    }
    std::string spread;
    for (auto [level, n] : kills_at_level) spread += " level " + std::to_string(level) + ": " + std::to_string(n);
    std::printf("%d kills in %d runs over %d folders (a whole run %lld ms); stores after kills at%s\n", kills, rounds, folders, static_cast<long long>(whole.count() / 1000),
                spread.c_str());
    // Kills must land in the play, not only before the first save or after the last.
    EXPECT_GT(kills_at_level[1] + kills_at_level[2], 0);
}

}  // namespace
