#pragma once

#include <functional>
#include <string>

#include "engine/behaviour.h"

namespace quabon {

// Brings the player back: each loss of focus schedules two reminders, and each start or regained
// focus cancels the pending ones, so a reminder only comes while the player is away.
class LocalNotificationSender : public engine::Behaviour {
public:
    enum class NotificationKey { Six = 0, TwentyFour = 1 };

    std::string title;
    // The custom data of the reminder that opened the game in this run; empty when none did.
    static inline std::string text;
    // The 0-or-1 draw that picks one of a key's two texts; tests fix it.
    static inline std::function<int()> Draw;

    void Start() override;
    void OnApplicationFocus(bool has_focus) override;

    void SendNotifications();
    std::string GetNotificationTextFromLocalization(NotificationKey key);
    static void SendEventAfterFirebaseInitialization();
};

}  // namespace quabon
