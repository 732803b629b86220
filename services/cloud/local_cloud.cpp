/*
 * Builds the local cloud by opening its database file and pairing it with a sign-in service on the
 * same network status and queue.
 */
#include "services/cloud/local_cloud.h"

namespace services {

platform::Result<LocalCloud> LocalCloud::open(const platform::DataFolder& folder, platform::SecureStore& secure_store,
                                              platform::NetworkStatus& network, engine::MainThreadQueue& queue) {
    auto file = folder.resolve("cloud.db");
    if (!file) return file.error();
    // Opened before the sign-in part is made, so a failure returns early.
    auto database = LocalCloudDatabase::open(*file, network, queue);
    if (!database) return database.error();
    LocalCloud cloud;
    cloud.auth = std::make_unique<LocalCloudAuth>(secure_store, network, queue);
    cloud.database = std::move(*database);
    return cloud;
}

}  // namespace services
