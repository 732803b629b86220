#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

// The command line of the game.
struct AppOptions {
    bool headless = false;
    std::optional<long> frames;      // stop after this many frames
    std::optional<double> seconds;   // stop once this much time has passed
    // Headless: the game's time runs at most this many times as fast as the wall clock (1: real
    // time), so several runs that play together keep in step. Without it, as fast as it goes.
    std::optional<double> pace;
    std::string screenshot;          // write the last frame here as PNG
    std::string data_dir;            // empty: the user's data folder
    std::string input;               // a file of input events to replay
    bool offline = false;            // the internet is never reachable
    std::optional<std::string> opened_from_reminder;  // the reminder text the game was opened from
    bool help = false;
};

struct ParsedOptions {
    AppOptions options;
    std::string error;  // empty when the command line was understood
};

ParsedOptions ParseAppOptions(const std::vector<std::string>& args);
std::string AppUsage();

}  // namespace app
