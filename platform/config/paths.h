#pragma once

#include <filesystem>

namespace platform {

// The read-only assets folder (data/ of the source tree): $QUABON_ASSETS when set, else the folder
// compiled in at build time.
std::filesystem::path assets_dir();

// The default user data folder: $XDG_DATA_HOME/quabon, else ~/.local/share/quabon.
std::filesystem::path default_data_dir();

}  // namespace platform
