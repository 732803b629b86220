#pragma once

#include <filesystem>

namespace quabon::server {

// Makes the data folder the server's alone before any store opens it: it holds token and password
// hashes and every record. Files the server creates from now on are readable by its user only, and
// the folder with everything already in it is set so too (0700 folders, 0600 files). Throws
// std::runtime_error when the folder cannot be made.
void PrepareDataFolder(const std::filesystem::path& data_dir);

}  // namespace quabon::server
