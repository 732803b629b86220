#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "kv_kill_state.h"
#include "temp_dir.h"

namespace platform {
namespace {

// Starts the writer with its stdout on a pipe; returns its pid and the pipe's read end.
std::pair<pid_t, int> start_writer(const std::string& db) {
    int fds[2];
    if (pipe(fds) != 0) return {-1, -1};
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        execl(KV_KILL_WRITER, KV_KILL_WRITER, db.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    fcntl(fds[0], F_SETFL, O_NONBLOCK);
    return {pid, fds[0]};
}

// The last state number the writer reported as saved, reading what it wrote so far.
int read_reports(int fd, std::string& pending, int last) {
    char buffer[4096];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0) pending.append(buffer, static_cast<std::size_t>(n));
    std::size_t end;
    while ((end = pending.find('\n')) != std::string::npos) {
        last = std::stoi(pending.substr(0, end));
        pending.erase(0, end + 1);
    }
    return last;
}

TEST(KeyValueStoreKillTest, AKilledWriterLeavesExactlyASavedState) {
    TempDir dir;
    std::string db = (dir / "prefs.db").string();
    std::mt19937 rng(20240611);
    // Random moments: some before the first save can finish, most somewhere within the save loop.
    std::uniform_int_distribution<int> delay_us(0, 12000);
    int reported = 0;
    int kills = 0;
    for (int round = 0; round < 60; ++round) {
        auto [pid, fd] = start_writer(db);
        ASSERT_GT(pid, 0);
        std::string pending;
        if (round % 2) {
            // Odd rounds wait for the first save, so the kill lands inside the loop even when the
            // writer starts slowly (sanitizer builds).
            pollfd ready{fd, POLLIN, 0};
            poll(&ready, 1, 5000);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delay_us(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself in round " << round;
        ++kills;
        reported = read_reports(fd, pending, reported);
        close(fd);

        auto store = KeyValueStore::open(db);
        ASSERT_TRUE(store.ok()) << "round " << round << ": " << store.error().message;
        int stored = (*store)->get_int("state");
        // The save after the last report may have committed just before the kill.
        EXPECT_TRUE(stored == reported || stored == reported + 1)
            << "round " << round << ": stored " << stored << ", last reported " << reported;
        EXPECT_EQ(kv_kill::check_state(**store, stored), "") << "round " << round << ", state " << stored;
        reported = stored;
    }
    EXPECT_GE(kills, 50);
    EXPECT_GT(reported, 0) << "no kill came after a save";
}

}  // namespace
}  // namespace platform
