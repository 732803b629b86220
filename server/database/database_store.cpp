/*
 * Funnels writes from many threads through one committing thread. Each write method builds a
 * TreeWrite on its own stack, queues it through Commit and sleeps until CommitLoop has applied the
 * batch holding it; then it reads the outcome from the same object and, on success, tells the
 * observers.
 */
#include "server/database/database_store.h"

#include <semaphore>

#include "server/database/sqlite_tree_storage.h"

namespace quabon::server {

// Lives on the stack of Commit while the queue holds a bare pointer to it, which stays valid
// because Commit cannot return before the release.
struct CloudTree::Pending {
    TreeWrite* write;
    std::binary_semaphore committed{0};
};

CloudTree::CloudTree(const std::filesystem::path& file) : CloudTree(std::make_unique<SqliteTreeStorage>(file)) {}

CloudTree::CloudTree(std::unique_ptr<TreeStorage> storage) : storage_(std::move(storage)) {
    // Started in the body, when the storage and the queue members already exist for the loop to
    // use.
    committer_ = std::thread([this] { CommitLoop(); });
}

CloudTree::~CloudTree() {
    {
        std::lock_guard lock(queue_mutex_);
        // Set under the lock so the committing thread cannot miss it between testing its condition
        // and going to sleep.
        stopping_ = true;
    }
    queued_.notify_one();
    committer_.join();
}

void CloudTree::Commit(TreeWrite& write) {
    Pending pending{&write};
    {
        std::lock_guard lock(queue_mutex_);
        queue_.push_back(&pending);
    }
    queued_.notify_one();
    pending.committed.acquire();
}

void CloudTree::CommitLoop() {
    std::vector<Pending*> batch;
    std::vector<TreeWrite*> writes;
    for (;;) {
        {
            std::unique_lock lock(queue_mutex_);
            queued_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Whatever is queued is still committed at a stop: its callers wait for it.
            if (queue_.empty()) return;
            // `batch` is empty here, so the swap takes all waiting writes and leaves an empty
            // queue.
            batch.swap(queue_);
        }
        writes.clear();
        for (Pending* pending : batch) writes.push_back(pending->write);
        // Runs without the lock: writes B and C that arrive while A is being committed queue up
        // and share the next batch.
        storage_->Apply(writes);
        // After its release a Pending may be gone, so nothing may follow these pointers any more.
        for (Pending* pending : batch) pending->committed.release();
        batch.clear();
    }
}

namespace {

// An update of users/u1 with PlayerName reports users/u1/PlayerName. Keys that do not form a valid
// path are left out.
std::vector<services::DatabasePath> ChildPaths(const services::DatabasePath& path, const nlohmann::json& children) {
    std::vector<services::DatabasePath> changed;
    for (const auto& [key, child] : children.items())
        if (auto child_path = services::DatabasePath::parse(path.text() + "/" + key)) changed.push_back(*child_path);
    return changed;
}

}  // namespace

platform::Status CloudTree::Set(const services::DatabasePath& path, const nlohmann::json& value, std::string account) {
    TreeWrite write{TreeWrite::Kind::Set, path, value, nullptr, std::move(account)};
    Commit(write);
    if (write.status) Notify({path});
    return write.status;
}

platform::Status CloudTree::Update(const services::DatabasePath& path, const nlohmann::json& children, std::string account) {
    TreeWrite write{TreeWrite::Kind::Update, path, children, nullptr, std::move(account)};
    Commit(write);
    if (write.status) Notify(ChildPaths(path, children));
    return write.status;
}

platform::Status CloudTree::Remove(const services::DatabasePath& path, std::string account) {
    TreeWrite write{TreeWrite::Kind::Remove, path, nullptr, nullptr, std::move(account)};
    Commit(write);
    if (write.status) Notify({path});
    return write.status;
}

platform::Result<bool> CloudTree::Modify(const services::DatabasePath& path, const Change& change) {
    // `change` must not call a write method of this tree: the committing thread would then wait
    // for itself forever.
    TreeWrite write{TreeWrite::Kind::Modify, path, nullptr, change};
    Commit(write);
    if (!write.status) return write.status.error();
    // The value starts as null, and after a write it is read as the children that were replaced.
    if (write.wrote) Notify(ChildPaths(path, write.value));
    return write.wrote;
}

void CloudTree::Notify(const std::vector<services::DatabasePath>& changed) const {
    // The list is read without a lock, and writers on several threads may call an observer at the
    // same time. A slow observer delays the return of the write that called it.
    for (const auto& observer : observers_) observer(changed);
}

}  // namespace quabon::server
