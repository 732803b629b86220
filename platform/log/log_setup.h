#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/log.h"
#include "platform/common/result.h"
#include "platform/config/settings.h"

namespace platform {

std::optional<engine::LogLevel> parse_log_level(std::string_view name);

// Routes the engine log to stderr and to a file in the data folder (quabon.log, the previous run's
// kept as quabon.log.1), each line with time and level. Every secret value of the settings is
// replaced by "***" on the way. Removing the object restores the engine's own stderr output.
class LogSetup {
public:
    static Result<std::unique_ptr<LogSetup>> install(const std::filesystem::path& data_dir, const Settings& settings);
    ~LogSetup();
    LogSetup(const LogSetup&) = delete;
    LogSetup& operator=(const LogSetup&) = delete;

    const std::filesystem::path& file() const { return path_; }

private:
    LogSetup() = default;
    std::filesystem::path path_;
    std::shared_ptr<std::FILE> file_;
    int sink_id_ = 0;
};

}  // namespace platform
