#pragma once

#include <filesystem>
#include <optional>

namespace platform {

// How the app configures the platform services from its command line.
struct PlatformOptions {
    std::filesystem::path data_dir;    // empty: default_data_dir()
    std::filesystem::path assets_dir;  // empty: assets_dir()
    bool offline = false;              // --offline: the internet is never reachable
    bool headless = false;             // no window and no sound device
    std::optional<std::filesystem::path> gallery_pick;  // answer of the gallery picker, from the command line
};

}  // namespace platform
