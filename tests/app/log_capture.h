#pragma once

// The lines the game logs at or above a level, for the length of one test.
#include <mutex>
#include <string>
#include <string_view>

#include "engine/log.h"

class LogCapture {
public:
    explicit LogCapture(engine::LogLevel least = engine::LogLevel::Debug) {
        id_ = engine::Log::add_sink([this, least](engine::LogLevel level, std::string_view message) {
            if (level < least) return;
            std::lock_guard lock(mutex_);
            text_ += std::string(message) + "\n";
        });
    }
    ~LogCapture() { engine::Log::remove_sink(id_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::string Text() {
        std::lock_guard lock(mutex_);
        return text_;
    }

private:
    int id_ = 0;
    std::mutex mutex_;
    std::string text_;
};
