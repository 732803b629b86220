#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>

#include "engine/main_thread_queue.h"
#include "platform/device/network_status.h"
#include "services/cloud/cloud_database.h"
#include "services/cloud/database_path.h"
#include "services/cloud/node_table.h"

namespace services {

// The cloud database on one machine: the tree lives in its own SQLite file in the data folder, one
// row per leaf value keyed by its full path, so a node is the rows at and below its path. Storage
// work happens in the call; the answer is posted for a later frame. Offline, calls fail.
class LocalCloudDatabase final : public CloudDatabase {
public:
    static platform::Result<std::unique_ptr<LocalCloudDatabase>> open(
        const std::filesystem::path& file, platform::NetworkStatus& network = platform::NetworkStatus::shared(),
        engine::MainThreadQueue& queue = engine::MainThreadQueue::instance());

    engine::AsyncResultPtr<ValueResult> get_value(std::string_view path) override;
    engine::AsyncResultPtr<platform::Status> set_value(std::string_view path, const nlohmann::json& value) override;
    engine::AsyncResultPtr<platform::Status> set_raw_json(std::string_view path, std::string_view json) override;
    engine::AsyncResultPtr<platform::Status> update_children(std::string_view path,
                                                             const nlohmann::json& children) override;
    engine::AsyncResultPtr<ChildrenResult> query_children(std::string_view path, const ChildQuery& query) override;
    engine::AsyncResultPtr<platform::Status> remove(std::string_view path) override;
    ListenerId add_value_listener(std::string_view path, ValueListener listener) override;
    void remove_value_listener(ListenerId id) override;

private:
    struct Listener {
        DatabasePath path;
        std::shared_ptr<ValueListener> call;
    };

    LocalCloudDatabase(std::unique_ptr<NodeTable> table, platform::NetworkStatus& network, engine::MainThreadQueue& queue)
        : table_(std::move(table)), network_(network), queue_(queue) {}
    platform::Result<DatabasePath> checked(std::string_view path) const;
    void notify(const DatabasePath& changed);
    void post_value(const DatabasePath& path, std::shared_ptr<ValueListener> call);

    std::unique_ptr<NodeTable> table_;
    platform::NetworkStatus& network_;
    engine::MainThreadQueue& queue_;
    std::map<ListenerId, Listener> listeners_;
    ListenerId next_listener_ = 1;
};

}  // namespace services
