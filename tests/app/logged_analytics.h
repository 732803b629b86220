#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log.h"

// The analytics events the game logs while this lives, as the analytics manager's debug lines
// without their prefix: finish_daily_level Mode="Daily_Challenge" Level_ID=2.
class LoggedAnalytics {
public:
    LoggedAnalytics() : level_(engine::Log::min_level()) {
        engine::Log::set_min_level(engine::LogLevel::Debug);
        sink_ = engine::Log::add_sink([this](engine::LogLevel, std::string_view line) {
            constexpr std::string_view kPrefix = "analytics event ";
            if (line.substr(0, kPrefix.size()) != kPrefix) return;
            std::lock_guard lock(mutex_);
            lines_.emplace_back(line.substr(kPrefix.size()));
        });
    }
    ~LoggedAnalytics() {
        engine::Log::remove_sink(sink_);
        engine::Log::set_min_level(level_);
    }
    LoggedAnalytics(const LoggedAnalytics&) = delete;
    LoggedAnalytics& operator=(const LoggedAnalytics&) = delete;

    // The lines of the events of this name, in order.
    std::vector<std::string> Named(std::string_view name) const {
        std::lock_guard lock(mutex_);
        std::vector<std::string> out;
        for (const auto& line : lines_)
            if (line.substr(0, line.find(' ')) == name) out.push_back(line);
        return out;
    }

private:
    engine::LogLevel level_;
    int sink_ = -1;
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};
