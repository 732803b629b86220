/*
 * Picks the assets and user data folders from the environment, with fallbacks; it only builds
 * paths and creates nothing.
 */
#include "platform/config/paths.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace platform {
namespace {

const char* non_empty_env(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to nothing counts as unset.
    return value && *value ? value : nullptr;
}

}  // namespace

std::filesystem::path assets_dir() {
    if (const char* assets = non_empty_env("QUABON_ASSETS")) return assets;
    return std::filesystem::path(QUABON_SOURCE_DIR) / "data";
}

std::filesystem::path default_data_dir() {
    if (const char* xdg = non_empty_env("XDG_DATA_HOME")) return std::filesystem::path(xdg) / "quabon";
    const char* home = non_empty_env("HOME");
    if (!home) {
        // Without HOME the user's entry in the password database is asked, and the current folder
        // is the last resort.
        if (const passwd* pw = getpwuid(getuid())) home = pw->pw_dir;
    }
    return std::filesystem::path(home ? home : ".") / ".local" / "share" / "quabon";
}

}  // namespace platform
