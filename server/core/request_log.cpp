#include "server/core/request_log.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace quabon::server {
namespace {

constexpr auto kFlushEvery = std::chrono::milliseconds(100);

using Secrets = std::vector<std::string>;

// Lines are queued under a short lock and written by a thread of their own, so no request waits for
// stderr. The thread writes as soon as a line waits and at least every kFlushEvery; a clean exit
// writes what is left.
class LogWriter {
public:
    LogWriter() : secrets_(std::make_shared<const Secrets>()), thread_([this] { Run(); }) {}

    void Queue(std::string line) {
        bool wake;
        {
            std::lock_guard lock(mutex_);
            if (stopped_) {
                std::fputs(line.c_str(), stderr);
                std::fflush(stderr);
                return;
            }
            wake = pending_.empty();
            pending_ += line;
        }
        if (wake) queued_.notify_one();
    }

    void Stop() {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return;
            stopping_ = true;
        }
        queued_.notify_one();
        thread_.join();
    }

    std::shared_ptr<const Secrets> secrets() const { return secrets_.load(std::memory_order_acquire); }
    void AddSecret(std::string value) {
        std::lock_guard lock(secrets_mutex_);
        auto more = std::make_shared<Secrets>(*secrets());
        more->push_back(std::move(value));
        secrets_.store(std::move(more), std::memory_order_release);
    }

private:
    void Run() {
        std::string writing;
        std::unique_lock lock(mutex_);
        for (;;) {
            queued_.wait_for(lock, kFlushEvery, [this] { return stopping_ || !pending_.empty(); });
            writing.swap(pending_);
            bool last = stopping_;
            if (last) stopped_ = true;  // from here on lines are written where they are logged
            lock.unlock();
            if (!writing.empty()) {
                std::fwrite(writing.data(), 1, writing.size(), stderr);
                std::fflush(stderr);
                writing.clear();
            }
            if (last) return;
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable queued_;
    std::string pending_;
    bool stopping_ = false;
    bool stopped_ = false;
    std::mutex secrets_mutex_;  // only for adding one
    std::atomic<std::shared_ptr<const Secrets>> secrets_;
    std::thread thread_;
};

// Made on first use and never destroyed, so a line logged at any moment has a writer; the exit
// handler writes the last lines.
LogWriter& Writer() {
    static LogWriter* writer = [] {
        auto* made = new LogWriter();
        std::atexit([] { Writer().Stop(); });
        return made;
    }();
    return *writer;
}

void Write(const char* level, std::string_view message) {
    LogWriter& writer = Writer();
    std::string line(message);
    for (const std::string& secret : *writer.secrets()) {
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
    std::string text;
    text.reserve(line.size() + 48);
    text.append(stamp).append(" [").append(level).append("] ").append(line).append("\n");
    writer.Queue(std::move(text));
}

}  // namespace

void AddLogSecret(std::string value) {
    if (value.empty()) return;
    Writer().AddSecret(std::move(value));
}

void LogInfo(std::string_view message) { Write("info", message); }
void LogError(std::string_view message) { Write("error", message); }

}  // namespace quabon::server
