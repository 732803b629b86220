#pragma once

#include <memory>
#include <string>

#include "platform/files/data_folder.h"
#include "platform/http/http_client.h"
#include "services/cloud/analytics.h"
#include "services/cloud/cloud_auth.h"
#include "services/cloud/cloud_database.h"
#include "services/cloud/cloud_file_store.h"
#include "services/cloud/cloud_friends.h"
#include "services/cloud/push_messaging.h"
#include "services/cloud/remote_connection.h"

namespace services {

// The cloud services of one run, local or remote. `connection` (remote only) is declared first
// so it outlives the services that use it.
struct CloudBackend {
    std::unique_ptr<RemoteConnection> connection;
    std::unique_ptr<CloudAuth> auth;
    std::unique_ptr<CloudDatabase> database;
    std::unique_ptr<CloudFileStore> files;
    std::unique_ptr<PushMessaging> push;
    std::unique_ptr<Analytics> analytics;
    // Remote only: other players' records change through the server alone.
    std::unique_ptr<CloudFriends> friends;

    // On this device only: cloud.db, cloud_files/ and analytics.jsonl in the data folder.
    static platform::Result<CloudBackend> open_local(const platform::DataFolder& folder, platform::SecureStore& secure,
                                                     platform::NetworkStatus& network = platform::NetworkStatus::shared(),
                                                     engine::MainThreadQueue& queue = engine::MainThreadQueue::instance());
    // quabon-server at base_url ("http://127.0.0.1:8470").
    static CloudBackend open_remote(const std::string& base_url, platform::HttpClient& http, platform::SecureStore& secure,
                                    platform::NetworkStatus& network = platform::NetworkStatus::shared(),
                                    engine::MainThreadQueue& queue = engine::MainThreadQueue::instance());
};

}  // namespace services
