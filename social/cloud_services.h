#pragma once

#include "services/cloud/analytics.h"
#include "services/cloud/cloud_auth.h"
#include "services/cloud/cloud_database.h"
#include "services/cloud/cloud_file_store.h"
#include "services/cloud/cloud_friends.h"
#include "services/cloud/push_messaging.h"
#include "services/notifications/local_notifications.h"
#include "services/social/social_network.h"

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
    // The writes into other players' records and the social network of sign-in; null without a
    // server (the local cloud has no other players).
    static void SetSocial(services::CloudFriends* friends, services::SocialNetwork* network) {
        friends_ = friends;
        social_ = network;
    }
    static services::CloudAuth* Auth() { return auth_; }
    static services::CloudFriends* Friends() { return friends_; }
    static services::SocialNetwork* Social() { return social_; }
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
    static inline services::CloudFriends* friends_ = nullptr;
    static inline services::SocialNetwork* social_ = nullptr;
};

}  // namespace quabon
