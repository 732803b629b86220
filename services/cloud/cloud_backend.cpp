/*
 * Assembles the cloud services of one run behind common interfaces, either kept on this device or
 * reached through one server connection. Code that uses the resulting CloudBackend need not know
 * which it has, except for the members that only the remote one fills.
 */
#include "services/cloud/cloud_backend.h"

#include "services/cloud/local_analytics.h"
#include "services/cloud/local_cloud.h"
#include "services/cloud/local_cloud_file_store.h"
#include "services/cloud/local_push_messaging.h"
#include "services/cloud/remote_cloud.h"

namespace services {

platform::Result<CloudBackend> CloudBackend::open_local(const platform::DataFolder& folder, platform::SecureStore& secure,
                                                        platform::NetworkStatus& network, engine::MainThreadQueue& queue) {
    // One LocalCloud supplies both the auth and the database, which are moved out of it below.
    auto local = LocalCloud::open(folder, secure, network, queue);
    if (!local) return local.error();
    // Both steps that can fail come before the backend is built, so a caller gets either an error
    // or a backend with its local services set, never a half-filled one.
    auto analytics_file = folder.resolve("analytics.jsonl");
    if (!analytics_file) return analytics_file.error();
    // connection and friends stay null here, so callers must test friends before using it.
    CloudBackend backend;
    backend.auth = std::move(local->auth);
    backend.database = std::move(local->database);
    backend.files = std::make_unique<LocalCloudFileStore>(folder, network, queue);
    backend.push = std::make_unique<LocalPushMessaging>(secure, queue);
    backend.analytics = std::make_unique<LocalAnalytics>(*analytics_file);
    return backend;
}

CloudBackend CloudBackend::open_remote(const std::string& base_url, platform::HttpClient& http, platform::SecureStore& secure,
                                       platform::NetworkStatus& network, engine::MainThreadQueue& queue) {
    CloudBackend backend;
    // Made first because each service below is given a reference to it. It lives on the heap, so
    // its address stays the same when the backend is moved.
    backend.connection = std::make_unique<RemoteConnection>(base_url, http, secure, network, queue);
    backend.auth = std::make_unique<RemoteCloudAuth>(*backend.connection);
    backend.database = std::make_unique<RemoteCloudDatabase>(*backend.connection);
    backend.files = std::make_unique<RemoteCloudFileStore>(*backend.connection);
    backend.push = std::make_unique<RemotePushMessaging>(*backend.connection, secure);
    backend.analytics = std::make_unique<RemoteAnalytics>(*backend.connection);
    backend.friends = std::make_unique<RemoteCloudFriends>(*backend.connection);
    return backend;
}

}  // namespace services
