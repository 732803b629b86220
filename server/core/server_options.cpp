/*
 * Turns the command line into ServerOptions and fills the folders it leaves open from the
 * environment. ParseServerOptions walks the arguments as name and value pairs, stops at the first
 * problem with a text in `error`, and applies the defaults only after the loop, so the environment
 * is asked for a data folder only when none was given.
 */
#include "server/core/server_options.h"

#include <charconv>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace quabon::server {
namespace {

const char* NonEmptyEnv(const char* name) {
    // A variable set to an empty text counts as unset, so the callers fall through to their next
    // choice.
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

}  // namespace

std::optional<ServerOptions> ParseServerOptions(int argc, const char* const* argv, std::string& error) {
    ServerOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            error = "help";
            return std::nullopt;
        }
        if (arg != "--host" && arg != "--port" && arg != "--data-dir" && arg != "--cert" && arg != "--key" &&
            arg != "--shared-rooms") {
            error = "unknown option " + arg;
            return std::nullopt;
        }
        if (i + 1 >= argc) {
            error = arg + " needs a value";
            return std::nullopt;
        }
        // Steps past the value, so the loop's own increment lands on the next option. A repeated
        // option keeps its last value.
        std::string value = argv[++i];
        if (arg == "--host") {
            options.host = value;
        } else if (arg == "--port") {
            int port = -1;
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), port);
            // The end check refuses trailing text: "80x" parses as 80 but stops before the x. An
            // empty or overflowing number sets ec, and "-1" or "70000" fails the range.
            if (ec != std::errc() || end != value.data() + value.size() || port < 0 || port > 65535) {
                error = "--port needs a number from 0 to 65535";
                return std::nullopt;
            }
            options.port = port;
        } else if (arg == "--data-dir") {
            options.data_dir = value;
        } else if (arg == "--cert") {
            options.cert_file = value;
        } else if (arg == "--shared-rooms") {
            options.shared_rooms = value;
        } else {
            options.key_file = value;
        }
    }
    // Comparing the two empty states refuses exactly the case where one file is given without the
    // other.
    if (options.cert_file.empty() != options.key_file.empty()) {
        error = "--cert and --key go together";
        return std::nullopt;
    }
    if (options.data_dir.empty()) options.data_dir = DefaultServerDataDir();
    options.assets_dir = DefaultAssetsDir();
    return options;
}

std::filesystem::path DefaultServerDataDir() {
    if (const char* xdg = NonEmptyEnv("XDG_DATA_HOME")) return std::filesystem::path(xdg) / "quabon-server";
    const char* home = NonEmptyEnv("HOME");
    if (!home) {
        // The account database is asked only when HOME gives nothing; if that fails too, the path
        // starts at the current folder.
        if (const passwd* pw = getpwuid(getuid())) home = pw->pw_dir;
    }
    return std::filesystem::path(home ? home : ".") / ".local" / "share" / "quabon-server";
}

std::filesystem::path DefaultAssetsDir() {
    if (const char* assets = NonEmptyEnv("QUABON_ASSETS")) return assets;
    return std::filesystem::path(QUABON_SOURCE_DIR) / "data";
}

}  // namespace quabon::server
