/*
 * Schedules two reminders when the game loses focus and reports the one that later opened it. Each
 * reminder carries its own text as custom data; Start reads that back into the static text and
 * SendEventAfterFirebaseInitialization logs it, so Start has to come before that call for the
 * event to be sent.
 */
#include "social/local_notification_sender.h"

#include <random>

#include "app/game_manager_script.h"
#include "app/game_platform.h"
#include "social/analytic_events.h"
#include "social/cloud_services.h"

namespace quabon {
namespace {

int RandomDraw() {
    // The generator is static so that it is seeded once, at the first draw, and later draws
    // continue its sequence.
    static std::mt19937 engine{std::random_device{}()};
    return std::uniform_int_distribution<int>(0, 1)(engine);
}

}  // namespace

void LocalNotificationSender::Start() {
    if (auto* service = CloudServices::Notifications()) {
        service->initialize();
        text = service->opened_from_custom_data().value_or("");
    }
    title = "Quabon";
}

void LocalNotificationSender::OnApplicationFocus(bool has_focus) {
    if (has_focus) {
        if (auto* service = CloudServices::Notifications()) service->initialize();
        return;
    }
    SendNotifications();
}

void LocalNotificationSender::SendNotifications() {
    auto* service = CloudServices::Notifications();
    auto game = GameManagerScript::Instance;
    if (!service) return;
    std::string first = GetNotificationTextFromLocalization(NotificationKey::Six);
    std::string second = GetNotificationTextFromLocalization(NotificationKey::TwentyFour);
    // The delays are in minutes, taken from the game manager if there is one, else 5 and 10.
    int first_minutes = game ? game->Notification_1 : 5;
    int second_minutes = game ? game->Notification_2 : 10;
    service->schedule(services::ScheduledNotification{title, first, std::chrono::minutes(first_minutes), "small", "large", first});
    service->schedule(services::ScheduledNotification{title, second, std::chrono::minutes(second_minutes), "small", "large", second});
}

std::string LocalNotificationSender::GetNotificationTextFromLocalization(NotificationKey key) {
    int draw = Draw ? Draw() : RandomDraw();
    // A draw of 1 takes the key's second text and other values the first, so Six with a draw of 0
    // gives "Notification6_1". Without a platform that name itself is returned.
    const char* name = key == NotificationKey::Six ? (draw == 1 ? "Notification6_2" : "Notification6_1")
                                                   : (draw == 1 ? "Notification24_2" : "Notification24_1");
    auto* platform = GamePlatform::GetOrNull();
    // As the tables hold it, without right-to-left shaping.
    return platform ? platform->localization().text(name) : name;
}

void LocalNotificationSender::SendEventAfterFirebaseInitialization() {
    if (text.empty()) return;
    analytic_events::LocalNotification(text).Log();
}

}  // namespace quabon
