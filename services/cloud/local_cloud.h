#pragma once

#include <memory>

#include "platform/files/data_folder.h"
#include "services/cloud/local_cloud_auth.h"
#include "services/cloud/local_cloud_database.h"

namespace services {

// The local cloud of one run: sign-in kept in the secure store, the database in "cloud.db" in the
// data folder (apart from the key-value store's prefs.db).
struct LocalCloud {
    std::unique_ptr<LocalCloudAuth> auth;
    std::unique_ptr<LocalCloudDatabase> database;

    static platform::Result<LocalCloud> open(const platform::DataFolder& folder, platform::SecureStore& secure_store,
                                             platform::NetworkStatus& network = platform::NetworkStatus::shared(),
                                             engine::MainThreadQueue& queue = engine::MainThreadQueue::instance());
};

}  // namespace services
