/*
 * Takes over the engine's log output while a LogSetup lives. install() renames the last log, opens
 * a new file, sets the minimum level and registers a sink that redacts each message once, then
 * writes it to stderr and to the file. The destructor removes the sink and gives stderr back to
 * the engine.
 */
#include "platform/log/log_setup.h"

#include <chrono>
#include <ctime>
#include <mutex>
#include <string>

namespace platform {

// Names match exactly: "debug" is a level, "Debug" gives nullopt, and install() then leaves the
// engine's minimum level as it was.
std::optional<engine::LogLevel> parse_log_level(std::string_view name) {
    if (name == "debug") return engine::LogLevel::Debug;
    if (name == "info") return engine::LogLevel::Info;
    if (name == "warning") return engine::LogLevel::Warning;
    if (name == "error") return engine::LogLevel::Error;
    return std::nullopt;
}

Result<std::unique_ptr<LogSetup>> LogSetup::install(const std::filesystem::path& data_dir, const Settings& settings) {
    std::unique_ptr<LogSetup> setup(new LogSetup);
    setup->path_ = data_dir / "quabon.log";
    std::error_code ec;
    std::filesystem::create_directories(data_dir, ec);
    if (std::filesystem::exists(setup->path_, ec)) {
        std::filesystem::path previous = setup->path_;
        previous += ".1";
        std::filesystem::rename(setup->path_, previous, ec);
    }
    std::FILE* raw = std::fopen(setup->path_.c_str(), "w");
    if (!raw) return Error{"cannot open log file " + setup->path_.string()};
    setup->file_.reset(raw, [](std::FILE* f) { std::fclose(f); });

    if (auto level = parse_log_level(settings.string(setting::log_level, "info"))) engine::Log::set_min_level(*level);
    // The sink prints to stderr itself; the engine's own output would repeat each message without
    // the redaction.
    engine::Log::set_stderr_enabled(false);
    // The sink shares ownership of the FILE, so it cannot be closed while the sink may still write
    // to it.
    auto file = setup->file_;
    // The engine calls sinks under its own lock, so writes never interleave.
    setup->sink_id_ = engine::Log::add_sink([file, settings](engine::LogLevel level, std::string_view message) {
        std::string line = settings.redact(message);
        std::string_view name = engine::to_string(level);
        std::fprintf(stderr, "[%.*s] %s\n", static_cast<int>(name.size()), name.data(), line.c_str());
        auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
        std::tm local{};
        localtime_r(&now, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
        std::fprintf(file.get(), "%s [%.*s] %s\n", stamp, static_cast<int>(name.size()), name.data(), line.c_str());
        // Flushed line by line, so a crash does not lose the messages logged just before it.
        std::fflush(file.get());
    });
    return setup;
}

LogSetup::~LogSetup() {
    engine::Log::remove_sink(sink_id_);
    engine::Log::set_stderr_enabled(true);
}

}  // namespace platform
