#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

// The engine log. Messages go to stderr by default; the platform layer adds a file sink in the data
// folder. Nothing secret is ever passed here.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void debug(std::string_view message) { write(LogLevel::Debug, message); }
    static void info(std::string_view message) { write(LogLevel::Info, message); }
    static void warning(std::string_view message) { write(LogLevel::Warning, message); }
    static void error(std::string_view message) { write(LogLevel::Error, message); }

    static void write(LogLevel level, std::string_view message);

    static void set_min_level(LogLevel level);
    static LogLevel min_level();
    static void set_stderr_enabled(bool enabled);
    // Extra sinks receive every message at or above the minimum level. Returns an id for removal.
    static int add_sink(Sink sink);
    static void remove_sink(int id);
};

std::string_view to_string(LogLevel level);

}  // namespace engine
