#pragma once

#include "services/cloud/analytics.h"
#include "services/cloud/cloud_auth.h"
#include "services/cloud/cloud_database.h"
#include "services/cloud/cloud_file_store.h"
#include "services/cloud/push_messaging.h"
#include "services/notifications/local_notifications.h"

namespace quabon {

// The cloud services of this run, as game code reaches them. The program sets the local ones (and
// tests their doubles) before the first scene loads; they outlive every scene. Null when unset.
class CloudServices {
public:
    static void Set(services::CloudAuth* auth, services::CloudDatabase* database) {
        auth_ = auth;
        database_ = database;
    }
    // The services the start road does not need; any may stay null.
    static void SetOthers(services::CloudFileStore* files, services::PushMessaging* push, services::Analytics* analytics,
                          services::LocalNotifications* notifications) {
        files_ = files;
        push_ = push;
        analytics_ = analytics;
        notifications_ = notifications;
    }
    static services::CloudAuth* Auth() { return auth_; }
    static services::CloudDatabase* Database() { return database_; }
    static services::CloudFileStore* Files() { return files_; }
    static services::PushMessaging* Push() { return push_; }
    static services::Analytics* Analytics() { return analytics_; }
    static services::LocalNotifications* Notifications() { return notifications_; }

private:
    static inline services::CloudAuth* auth_ = nullptr;
    static inline services::CloudDatabase* database_ = nullptr;
    static inline services::CloudFileStore* files_ = nullptr;
    static inline services::PushMessaging* push_ = nullptr;
    static inline services::Analytics* analytics_ = nullptr;
    static inline services::LocalNotifications* notifications_ = nullptr;
};

}  // namespace quabon
