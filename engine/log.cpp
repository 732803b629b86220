/*
 * Filters log messages by a minimum level, then prints them to stderr and hands them to the
 * registered sinks. One process-wide state holds the level, the stderr switch and the sinks. Each
 * Log function here locks its mutex, so messages from different threads do not interleave.
 */
#include "engine/log.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    LogLevel min_level = LogLevel::Info;
    bool to_stderr = true;
    int next_id = 1;
    std::map<int, Log::Sink> sinks;
};

// Built on first use, so logging from another static's constructor finds it ready.
LogState& state() {
    static LogState s;
    return s;
}

}  // namespace

std::string_view to_string(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::write(LogLevel level, std::string_view message) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (level < s.min_level) return;
    if (s.to_stderr) {
        std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(to_string(level).size()), to_string(level).data(),
                     static_cast<int>(message.size()), message.data());
    }
    // Sinks run with the mutex held, so a sink must not call back into Log: std::mutex is not
    // recursive.
    for (auto& [id, sink] : s.sinks) sink(level, message);
}

void Log::set_min_level(LogLevel level) {
    std::lock_guard lock(state().mutex);
    state().min_level = level;
}

LogLevel Log::min_level() {
    std::lock_guard lock(state().mutex);
    return state().min_level;
}

void Log::set_stderr_enabled(bool enabled) {
    std::lock_guard lock(state().mutex);
    state().to_stderr = enabled;
}

int Log::add_sink(Sink sink) {
    std::lock_guard lock(state().mutex);
    // Ids count up from 1 and are not handed out again, so a stale id cannot remove a newer sink.
    int id = state().next_id++;
    state().sinks.emplace(id, std::move(sink));
    return id;
}

void Log::remove_sink(int id) {
    std::lock_guard lock(state().mutex);
    state().sinks.erase(id);
}

}  // namespace engine
