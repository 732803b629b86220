#include "server/database/database_store.h"

#include <stdexcept>

namespace quabon::server {

CloudTree::CloudTree(const std::filesystem::path& file) {
    auto table = services::NodeTable::open(file, services::NodeTable::Sync::Normal);
    if (!table) throw std::runtime_error(table.error().message);
    table_ = std::move(*table);
}

platform::Result<nlohmann::json> CloudTree::Read(const services::DatabasePath& path) const {
    std::lock_guard lock(mutex_);
    return table_->read(path);
}

platform::Result<CloudTree::Versioned> CloudTree::ReadVersioned(const services::DatabasePath& path) const {
    std::lock_guard lock(mutex_);
    auto value = table_->read(path);
    if (!value) return value.error();
    auto version = table_->version_of(path);
    if (!version) return version.error();
    return Versioned{std::move(*value), *version};
}

platform::Status CloudTree::Set(const services::DatabasePath& path, const nlohmann::json& value) {
    platform::Status status;
    {
        std::lock_guard lock(mutex_);
        status = table_->write(path, value);
    }
    if (status) Notify({path});
    return status;
}

platform::Status CloudTree::Update(const services::DatabasePath& path, const nlohmann::json& children) {
    platform::Status status;
    {
        std::lock_guard lock(mutex_);
        status = table_->update(path, children);
    }
    if (status) {
        std::vector<services::DatabasePath> changed;
        for (const auto& [key, child] : children.items())
            if (auto child_path = services::DatabasePath::parse(path.text() + "/" + key)) changed.push_back(*child_path);
        Notify(std::move(changed));
    }
    return status;
}

platform::Status CloudTree::Remove(const services::DatabasePath& path) {
    platform::Status status;
    {
        std::lock_guard lock(mutex_);
        status = table_->erase(path);
    }
    if (status) Notify({path});
    return status;
}

platform::Result<bool> CloudTree::Modify(const services::DatabasePath& path, const Change& change) {
    std::vector<services::DatabasePath> changed;
    {
        std::lock_guard lock(mutex_);
        auto current = table_->read(path);
        if (!current) return current.error();
        auto children = change(*current);
        if (!children) return false;
        if (auto status = table_->update(path, *children); !status) return status.error();
        for (const auto& [key, child] : children->items())
            if (auto child_path = services::DatabasePath::parse(path.text() + "/" + key)) changed.push_back(*child_path);
    }
    Notify(std::move(changed));
    return true;
}

platform::Status CloudTree::ForEachLeaf(const services::DatabasePath& path,
                                        const std::function<void(std::string_view, std::string_view)>& visit) const {
    std::lock_guard lock(mutex_);
    return table_->for_each_leaf(path, visit);
}

void CloudTree::Notify(std::vector<services::DatabasePath> changed) const {
    for (const auto& observer : observers_) observer(changed);
}

}  // namespace quabon::server
