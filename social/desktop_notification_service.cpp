/*
 * Keeps reminders in memory and shows them through the notify-send program when they fall due.
 * schedule turns a delay into a due time, and deliver_due, which has to be called with the current
 * time, moves due entries from pending to delivered and shows each one.
 */
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/log.h"
#include "social/notification_service.h"

extern char** environ;

namespace quabon {
namespace {

std::optional<std::filesystem::path> FindOnPath(const char* program) {
    const char* path = std::getenv("PATH");
    if (!path) return std::nullopt;
    std::string all(path);
    std::size_t start = 0;
    // For "/usr/bin:/bin" the parts start at 0 and 9, and the next start, 14, is past the length
    // 13 and ends the loop. Empty parts are skipped.
    while (start <= all.size()) {
        std::size_t end = all.find(':', start);
        if (end == std::string::npos) end = all.size();
        std::filesystem::path candidate = std::filesystem::path(all.substr(start, end - start)) / program;
        if (end > start && ::access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return std::nullopt;
}

}  // namespace

void DesktopNotificationService::initialize() {
    ++initializations_;
    // Only waiting reminders are dropped; the scheduled and delivered lists stay.
    pending_.clear();
}

void DesktopNotificationService::schedule(const ScheduledNotification& notification) {
    scheduled_.push_back(notification);
    pending_.push_back({notification, now() + notification.delay});
}

void DesktopNotificationService::deliver_due(std::chrono::system_clock::time_point at) {
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->due > at) {
            ++it;
            continue;
        }
        delivered_.push_back(it->notification);
        show(it->notification);
        // erase returns the following element, so the loop must not advance the iterator itself.
        it = pending_.erase(it);
    }
}

void DesktopNotificationService::show(const ScheduledNotification& notification) const {
    if (!show_ || !std::getenv("DBUS_SESSION_BUS_ADDRESS")) return;
    // Searched once per run, and a failed search is remembered too.
    static const std::optional<std::filesystem::path> program = FindOnPath("notify-send");
    if (!program) return;
    // The texts go as separate arguments: nothing in them is read by a shell.
    std::string app = "--app-name=Quabon";
    // The "--" ends the options, so a title beginning with a dash is still read as text.
    std::vector<std::string> args{program->string(), app, "--", notification.title, notification.text};
    std::vector<char*> argv;
    // The pointers lead into args, which must stay unchanged until the spawn.
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, program->c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        engine::Log::warning("the reminder could not be shown: notify-send did not start");
        return;
    }
    // Waiting reaps the child so no zombie remains, but it blocks the caller until notify-send
    // exits. The exit status is not examined.
    int status = 0;
    ::waitpid(pid, &status, 0);
}

}  // namespace quabon
