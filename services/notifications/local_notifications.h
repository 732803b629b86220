#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace services {

struct ScheduledNotification {
    std::string title;
    std::string text;
    std::chrono::seconds delay{0};
    std::string small_icon;
    std::string large_icon;
    std::string custom_data;
    bool operator==(const ScheduledNotification&) const = default;
};

// The device's local-notification service: reminders shown at a later time, while the game is away.
class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;
    // Starts the service and cancels every pending notification.
    virtual void initialize() = 0;
    virtual void schedule(const ScheduledNotification& notification) = 0;
    // The custom data of the notification that opened the game in this run, if one did.
    virtual std::optional<std::string> opened_from_custom_data() const = 0;
};

// On the desktop: every notification is recorded in a JSON file (scheduled, cancelled and shown, so a
// test or the player can read them); when one falls due while the game still runs, it is shown
// through the desktop's notification service ("notify-send", started without a shell) where a
// session bus and the program exist, else only recorded as due.
class DesktopNotifications final : public LocalNotifications {
public:
    DesktopNotifications(std::filesystem::path record_file, std::optional<std::string> opened_from);
    ~DesktopNotifications() override;
    DesktopNotifications(const DesktopNotifications&) = delete;
    DesktopNotifications& operator=(const DesktopNotifications&) = delete;

    void initialize() override;
    void schedule(const ScheduledNotification& notification) override;
    std::optional<std::string> opened_from_custom_data() const override { return opened_from_; }

private:
    struct Pending {
        ScheduledNotification notification;
        std::chrono::system_clock::time_point due;
    };
    void run();
    void record(const char* event, const ScheduledNotification& notification);  // caller holds the lock

    std::filesystem::path file_;
    std::optional<std::string> opened_from_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Pending> pending_;
    bool stopping_ = false;
    std::thread worker_;
};

// For tests: keeps what was asked of it.
class RecordingNotifications final : public LocalNotifications {
public:
    explicit RecordingNotifications(std::optional<std::string> opened_from = std::nullopt) : opened_from_(std::move(opened_from)) {}
    void initialize() override {
        ++initializations;
        cancelled += static_cast<int>(pending.size());
        pending.clear();
    }
    void schedule(const ScheduledNotification& notification) override { pending.push_back(notification); }
    std::optional<std::string> opened_from_custom_data() const override { return opened_from_; }

    int initializations = 0;
    int cancelled = 0;
    std::vector<ScheduledNotification> pending;

private:
    std::optional<std::string> opened_from_;
};

}  // namespace services
