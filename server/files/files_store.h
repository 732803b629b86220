#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "services/cloud/database_path.h"

namespace quabon::server {

// Files under "files/" in the data folder, one per path (already checked: no ".." can occur). A put
// writes a temporary file, syncs it and renames it over the old one, so a reader or a crash sees the
// old bytes or the new, never half of them.
class FileStore {
public:
    explicit FileStore(std::filesystem::path data_dir) : root_(std::move(data_dir) / "files") {}

    bool Put(const services::DatabasePath& path, const std::string& bytes) const;
    std::optional<std::string> Get(const services::DatabasePath& path, std::size_t max_bytes) const;
    void Remove(const services::DatabasePath& path) const;
    // Removes the temporary files of puts a kill cut short; how many. For the start, before any put.
    std::size_t RemoveUnfinished() const;

private:
    std::filesystem::path root_;
};

}  // namespace quabon::server
