/*
 * Sets the process-wide file mask, makes the folder, then tightens the modes of what it already
 * holds.
 */
#include "server/core/data_folder.h"

#include <sys/stat.h>

#include <stdexcept>

namespace quabon::server {

namespace fs = std::filesystem;

// With mask 077, a file created as 0666 ends up 0600.
void PrepareDataFolder(const fs::path& data_dir) {
    ::umask(077);
    std::error_code ec;
    fs::create_directories(data_dir, ec);
    if (ec) throw std::runtime_error("cannot make the data folder " + data_dir.string() + ": " + ec.message());
    constexpr auto kFolder = fs::perms::owner_all;
    constexpr auto kFile = fs::perms::owner_read | fs::perms::owner_write;
    fs::permissions(data_dir, kFolder, ec);
    for (auto it = fs::recursive_directory_iterator(data_dir, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // Separate from ec, which ends the walk: one entry's failure leaves the rest to be done.
        std::error_code ignored;
        // fs::permissions follows links, so it would change a target perhaps outside the folder.
        if (it->is_symlink(ignored)) continue;
        if (it->is_directory(ignored)) fs::permissions(it->path(), kFolder, ignored);
        else if (it->is_regular_file(ignored)) fs::permissions(it->path(), kFile, ignored);
    }
}

}  // namespace quabon::server
