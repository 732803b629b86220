#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace quabon::server {

// Settings key to value text, as the operator's file gives them.
using RemoteSettingsValues = std::map<std::string, std::string, std::less<>>;

// The operator's remote settings file (remote_settings.json in the data folder): one JSON object of
// keys and scalar values. An edit takes effect with the next request; an edit that breaks the file
// is logged and the last good values stay.
class RemoteSettingsStore {
public:
    static constexpr const char* kFileName = "remote_settings.json";

    // Reads the file; throws std::runtime_error naming what is wrong with it.
    explicit RemoteSettingsStore(std::filesystem::path file);

    // The values as the file holds them now. No lock unless the file changed: one look at the
    // file's time and size per call.
    std::shared_ptr<const RemoteSettingsValues> Current();

    // The values of the file's text; throws std::runtime_error naming the first bad entry.
    static RemoteSettingsValues Parse(const std::filesystem::path& file);

private:
    // The values and the file they were read from.
    struct Loaded {
        std::int64_t time_ns = -1;
        std::int64_t size = -1;
        std::shared_ptr<const RemoteSettingsValues> values;
    };

    std::filesystem::path file_;
    std::mutex reload_mutex_;  // one reload at a time
    std::atomic<std::shared_ptr<const Loaded>> loaded_;
};

}  // namespace quabon::server
