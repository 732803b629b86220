/*
 * Runs the cloud database on a node table in a local file. An operation checks reachability and
 * path, does its table work at once and gives its answer through the queue. A successful change
 * also goes through notify, which posts a fresh reading to listeners whose path overlaps the
 * changed one. Listener functions are shared with the calls waiting in the queue, so removing a
 * listener can silence those too.
 */
#include "services/cloud/local_cloud_database.h"

#include "platform/json/json_record.h"
#include "services/cloud/child_query.h"
#include "services/later_frame.h"

namespace services {
namespace {

platform::Error offline_error() { return platform::Error{"the cloud cannot be reached: the device is offline"}; }

}  // namespace

platform::Result<std::unique_ptr<LocalCloudDatabase>> LocalCloudDatabase::open(const std::filesystem::path& file,
                                                                               platform::NetworkStatus& network,
                                                                               engine::MainThreadQueue& queue) {
    auto table = NodeTable::open(file);
    if (!table) return table.error();
    return std::unique_ptr<LocalCloudDatabase>(new LocalCloudDatabase(std::move(*table), network, queue));
}

// Reachability is tested first, so while offline even a malformed path is answered with the
// offline error.
platform::Result<DatabasePath> LocalCloudDatabase::checked(std::string_view path) const {
    if (!network_.reachable()) return offline_error();
    return DatabasePath::parse(path);
}

engine::AsyncResultPtr<CloudDatabase::ValueResult> LocalCloudDatabase::get_value(std::string_view path) {
    auto parsed = checked(path);
    if (!parsed) return answered_later<ValueResult>(queue_, parsed.error());
    // The table is read now and only the answer waits, so a write made after this call does not
    // change the result.
    return answered_later<ValueResult>(queue_, table_->read(*parsed));
}

engine::AsyncResultPtr<platform::Status> LocalCloudDatabase::set_value(std::string_view path,
                                                                        const nlohmann::json& value) {
    auto parsed = checked(path);
    if (!parsed) return answered_later<platform::Status>(queue_, parsed.error());
    platform::Status status = table_->write(*parsed, value);
    // Must follow the write, because notify reads the table again for the value it posts. A failed
    // write tells nobody.
    if (status) notify(*parsed);
    return answered_later(queue_, std::move(status));
}

// The text is parsed before set_value checks the network, so bad JSON is reported as such even
// while offline.
engine::AsyncResultPtr<platform::Status> LocalCloudDatabase::set_raw_json(std::string_view path, std::string_view json) {
    auto value = platform::json::parse(json);
    if (!value) return answered_later<platform::Status>(queue_, platform::Error{"cloud database: the value is not JSON"});
    return set_value(path, *value);
}

engine::AsyncResultPtr<platform::Status> LocalCloudDatabase::update_children(std::string_view path,
                                                                              const nlohmann::json& children) {
    auto parsed = checked(path);
    if (!parsed) return answered_later<platform::Status>(queue_, parsed.error());
    platform::Status status = table_->update(*parsed, children);
    // Reports the parent path rather than the changed children, so a listener below it may be
    // called with a value that is the same as before.
    if (status) notify(*parsed);
    return answered_later(queue_, std::move(status));
}

engine::AsyncResultPtr<CloudDatabase::ChildrenResult> LocalCloudDatabase::query_children(std::string_view path,
                                                                                          const ChildQuery& query) {
    auto parsed = checked(path);
    if (!parsed) return answered_later<ChildrenResult>(queue_, parsed.error());
    // The order key has to be a single valid path segment; it is checked before the node is read.
    if (!DatabasePath::valid_segment(query.order_by_child))
        return answered_later<ChildrenResult>(queue_, platform::Error{"cloud database: the order key is not allowed"});
    auto node = table_->read(*parsed);
    if (!node) return answered_later<ChildrenResult>(queue_, node.error());
    return answered_later<ChildrenResult>(queue_, apply_child_query(*node, query));
}

engine::AsyncResultPtr<platform::Status> LocalCloudDatabase::remove(std::string_view path) {
    auto parsed = checked(path);
    if (!parsed) return answered_later<platform::Status>(queue_, parsed.error());
    platform::Status status = table_->erase(*parsed);
    if (status) notify(*parsed);
    return answered_later(queue_, std::move(status));
}

// Uses the path parser directly instead of checked, so a listener can be added while offline. A
// bad path or an empty function gives 0 and registers nothing; otherwise the current value is
// posted right away, without waiting for a change.
CloudDatabase::ListenerId LocalCloudDatabase::add_value_listener(std::string_view path, ValueListener listener) {
    auto parsed = DatabasePath::parse(path);
    if (!parsed || !listener) return 0;
    ListenerId id = next_listener_++;
    auto call = std::make_shared<ValueListener>(std::move(listener));
    listeners_.emplace(id, Listener{*parsed, call});
    post_value(*parsed, call);
    return id;
}

void LocalCloudDatabase::remove_value_listener(ListenerId id) {
    auto it = listeners_.find(id);
    if (it == listeners_.end()) return;
    // A value already posted for it must not arrive after the removal.
    *it->second.call = nullptr;
    listeners_.erase(it);
}

void LocalCloudDatabase::notify(const DatabasePath& changed) {
    // Overlap counts in both directions: a change below a listener alters part of its value, and a
    // change above it may replace or remove the whole of it.
    for (const auto& [id, listener] : listeners_)
        if (listener.path.contains(changed) || changed.contains(listener.path)) post_value(listener.path, listener.call);
}

// Each call carries its own reading: if a node is set to 1 and then to 2 before the queue runs,
// its listener gets one call with 1 and another with 2.
void LocalCloudDatabase::post_value(const DatabasePath& path, std::shared_ptr<ValueListener> call) {
    // The value is read now, so each change is seen as it was when it happened.
    auto value = std::make_shared<ValueResult>(table_->read(path));
    post_in_later_frame(queue_, [call, value] {
        // Tested when the call runs, not when it is posted, because the listener may have been
        // removed in between.
        if (*call) (*call)(*value);
    });
}

}  // namespace services
