#include "server/core/request_log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <vector>

namespace quabon::server {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::string> secrets;
};

LogState& State() {
    static LogState state;
    return state;
}

void Write(const char* level, std::string_view message) {
    LogState& state = State();
    std::string line(message);
    std::lock_guard lock(state.mutex);
    for (const std::string& secret : state.secrets) {
        for (std::size_t at = line.find(secret); at != std::string::npos; at = line.find(secret, at + 3))
            line.replace(at, secret.size(), "***");
    }
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';  // one event, one line, whatever a client sent
    // Cut only after the secrets are gone, so no part of one is left behind.
    constexpr std::size_t kMaxLine = 2048;
    if (line.size() > kMaxLine) {
        line.resize(kMaxLine - 4);
        line += " ...";
    }
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    std::fprintf(stderr, "%s [%s] %s\n", stamp, level, line.c_str());
    std::fflush(stderr);
}

}  // namespace

void AddLogSecret(std::string value) {
    if (value.empty()) return;
    std::lock_guard lock(State().mutex);
    State().secrets.push_back(std::move(value));
}

void LogInfo(std::string_view message) { Write("info", message); }
void LogError(std::string_view message) { Write("error", message); }

}  // namespace quabon::server
