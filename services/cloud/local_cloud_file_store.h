#pragma once

#include "engine/main_thread_queue.h"
#include "platform/device/network_status.h"
#include "platform/files/data_folder.h"
#include "services/cloud/cloud_file_store.h"

namespace services {

// The file store on one machine: each file under "cloud_files/" in the data folder, written
// atomically. Offline, calls fail.
class LocalCloudFileStore final : public CloudFileStore {
public:
    LocalCloudFileStore(platform::DataFolder folder, platform::NetworkStatus& network = platform::NetworkStatus::shared(),
                        engine::MainThreadQueue& queue = engine::MainThreadQueue::instance())
        : folder_(std::move(folder)), network_(network), queue_(queue) {}

    engine::AsyncResultPtr<platform::Status> put_bytes(std::string_view path, std::string bytes) override;
    engine::AsyncResultPtr<platform::Result<std::string>> get_bytes(std::string_view path, std::size_t max_bytes) override;

private:
    platform::Result<std::string> file_name(std::string_view path) const;

    platform::DataFolder folder_;
    platform::NetworkStatus& network_;
    engine::MainThreadQueue& queue_;
};

}  // namespace services
