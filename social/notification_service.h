#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace quabon {

// One local notification to show after a delay.
struct ScheduledNotification {
    std::string title;
    std::string text;
    std::chrono::seconds delay{0};
    std::string small_icon;
    std::string large_icon;
    std::string custom_data;
    bool operator==(const ScheduledNotification&) const = default;
};

// The device's local-notification service. Interim home until the services layer carries it.
class NotificationService {
public:
    virtual ~NotificationService() = default;
    // Cancels every pending notification.
    virtual void initialize() = 0;
    virtual void schedule(const ScheduledNotification& notification) = 0;
    // The custom data of the notification that opened the game, if one did.
    virtual std::optional<std::string> opened_from() const = 0;
};

// The desktop's notifications: pending ones are kept with their due time and shown through
// notify-send (spawned without a shell) when due while the game still runs; every scheduling and
// cancellation is recorded so a test or the player can read it. Without notify-send nothing shows.
class DesktopNotificationService final : public NotificationService {
public:
    struct Pending {
        ScheduledNotification notification;
        std::chrono::system_clock::time_point due;
    };

    explicit DesktopNotificationService(std::optional<std::string> opened_from = std::nullopt, bool show = true)
        : opened_from_(std::move(opened_from)), show_(show) {}

    void initialize() override;
    void schedule(const ScheduledNotification& notification) override;
    std::optional<std::string> opened_from() const override { return opened_from_; }

    // Shows the notifications that are due; called once a frame.
    void deliver_due(std::chrono::system_clock::time_point now);

    const std::vector<Pending>& pending() const { return pending_; }
    const std::vector<ScheduledNotification>& scheduled() const { return scheduled_; }
    const std::vector<ScheduledNotification>& delivered() const { return delivered_; }
    int initializations() const { return initializations_; }
    // Tests set the clock the due times are taken from.
    std::chrono::system_clock::time_point (*now)() = &std::chrono::system_clock::now;

private:
    void show(const ScheduledNotification& notification) const;

    std::optional<std::string> opened_from_;
    bool show_;
    std::vector<Pending> pending_;
    std::vector<ScheduledNotification> scheduled_;
    std::vector<ScheduledNotification> delivered_;
    int initializations_ = 0;
};

}  // namespace quabon
