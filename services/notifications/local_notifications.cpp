/*
 * Keeps reminders in memory and lets one worker thread wait for the earliest to fall due. The
 * game's thread adds or cancels entries under mutex_ and wakes the worker, which then works out
 * its next wait afresh. Each change is also appended to the record file. Reminders still pending
 * at destruction are dropped, without being shown or recorded.
 */
#include "services/notifications/local_notifications.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

extern char** environ;

namespace services {
namespace {

bool desktop_service_runs() {
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS")) return false;
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string dirs = path;
    for (std::size_t start = 0; start <= dirs.size();) {
        std::size_t end = dirs.find(':', start);
        // The last directory has no ':' after it. Setting end to the length makes the next start
        // larger than the size, which ends the loop; npos + 1 would wrap to 0 and start over.
        if (end == std::string::npos) end = dirs.size();
        std::error_code ec;
        if (end > start && std::filesystem::exists(std::filesystem::path(dirs.substr(start, end - start)) / "notify-send", ec))
            return true;
        start = end + 1;
    }
    return false;
}

void show(const ScheduledNotification& n) {
    // The "--" ends the options, so a title that begins with a dash is still taken as text. argv
    // points into args, which is complete before the pointers are taken.
    std::vector<std::string> args = {"notify-send", "--app-name=Quabon", "--", n.title, n.text};
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        // Collects the finished child so that it does not stay a zombie; the worker blocks here
        // until the program exits.
        waitpid(pid, &status, 0);
    }
}

}  // namespace

DesktopNotifications::DesktopNotifications(std::filesystem::path record_file, std::optional<std::string> opened_from)
    : file_(std::move(record_file)), opened_from_(std::move(opened_from)) {
    worker_ = std::thread([this] { run(); });
}

DesktopNotifications::~DesktopNotifications() {
    {
        // Set under the lock, so the worker cannot miss it between testing stopping_ and starting
        // to wait.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void DesktopNotifications::record(const char* event, const ScheduledNotification& n) {
    nlohmann::json line = {{"event", event},        {"title", n.title},           {"text", n.text},
                           {"delay_s", n.delay.count()}, {"small_icon", n.small_icon}, {"large_icon", n.large_icon},
                           {"custom_data", n.custom_data},
                           {"at", std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count()}};
    // Appends one JSON object per line. The replace handler substitutes invalid UTF-8, where dump
    // would otherwise throw.
    std::ofstream(file_, std::ios::app) << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

void DesktopNotifications::initialize() {
    std::lock_guard lock(mutex_);
    for (const auto& p : pending_) record("cancelled", p.notification);
    pending_.clear();
    wake_.notify_all();
}

void DesktopNotifications::schedule(const ScheduledNotification& notification) {
    std::lock_guard lock(mutex_);
    pending_.push_back({notification, std::chrono::system_clock::now() + notification.delay});
    record("scheduled", notification);
    // The new entry may be due before the one being waited for: a worker waiting 60 seconds must
    // wake for a reminder due in 10.
    wake_.notify_all();
}

// Holds the lock except while waiting or showing. After each wake it starts over, so an early
// wake-up, a cancelled list or a stop request are all handled by the same tests.
void DesktopNotifications::run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (pending_.empty()) {
            wake_.wait(lock);
            continue;
        }
        auto first = std::min_element(pending_.begin(), pending_.end(), [](const Pending& a, const Pending& b) { return a.due < b.due; });
        if (const auto due = first->due; std::chrono::system_clock::now() < due) {
            // A copy: the wait reads the time again after waking, when a schedule may have moved the list.
            wake_.wait_until(lock, due);
            continue;
        }
        // Copied because the erase destroys the entry, and show needs it after the lock is
        // released.
        ScheduledNotification due = first->notification;
        pending_.erase(first);
        bool desktop = desktop_service_runs();
        record(desktop ? "shown" : "due", due);
        if (desktop) {
            // Released so that schedule and initialize need not wait for the external program. The
            // list may change meanwhile, so the next round searches it again.
            lock.unlock();
            show(due);
            lock.lock();
        }
    }
}

}  // namespace services
