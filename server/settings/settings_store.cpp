#include "server/settings/settings_store.h"

#include <stdexcept>

#include "server/core/request_log.h"
#include "server/core/server_config.h"
#include "server/settings/settings_rules.h"

namespace quabon::server {

RemoteSettingsStore::RemoteSettingsStore(std::filesystem::path file) : file_(std::move(file)) {
    std::error_code ec;
    loaded_time_ = std::filesystem::last_write_time(file_, ec);
    loaded_size_ = std::filesystem::file_size(file_, ec);
    values_ = std::make_shared<const RemoteSettingsValues>(Parse(file_));
}

std::shared_ptr<const RemoteSettingsValues> RemoteSettingsStore::Current() {
    std::lock_guard lock(mutex_);
    std::error_code ec;
    auto time = std::filesystem::last_write_time(file_, ec);
    if (ec) return values_;  // the file is being replaced; the last values hold meanwhile
    auto size = std::filesystem::file_size(file_, ec);
    if (ec || (time == loaded_time_ && size == loaded_size_)) return values_;
    loaded_time_ = time;
    loaded_size_ = size;
    try {
        values_ = std::make_shared<const RemoteSettingsValues>(Parse(file_));
        LogInfo("remote settings reloaded from " + file_.string());
    } catch (const std::exception& e) {
        LogError(std::string("remote settings edit ignored, the last good values stay: ") + e.what());
    }
    return values_;
}

RemoteSettingsValues RemoteSettingsStore::Parse(const std::filesystem::path& file) {
    nlohmann::json json = ReadJsonObjectFile(file);
    RemoteSettingsValues values;
    for (const auto& [key, value] : json.items()) {
        std::string text;
        if (value.is_string()) {
            text = value.get<std::string>();
        } else if (value.is_number() || value.is_boolean()) {
            text = value.dump();
        } else {
            throw std::runtime_error(file.string() + ": " + key + " must be a number or a text");
        }
        if (std::string problem = SettingsEntryProblem(key, text); !problem.empty())
            throw std::runtime_error(file.string() + ": " + problem);
        values.emplace(key, std::move(text));
    }
    return values;
}

}  // namespace quabon::server
