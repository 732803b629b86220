/*
 * Keeps the settings file's values in memory and reads the file again when its change time or size
 * differs. Each load is one unchanging snapshot of values and file stamp, swapped in whole, so a
 * caller holding an older one can go on reading it.
 */
#include "server/settings/settings_store.h"

#include <sys/stat.h>

#include <optional>
#include <stdexcept>
#include <utility>

#include "server/core/request_log.h"
#include "server/core/server_config.h"
#include "server/settings/settings_rules.h"

namespace quabon::server {

namespace {

// The file's change time (ns) and size, or nothing while it cannot be looked at.
std::optional<std::pair<std::int64_t, std::int64_t>> Stamp(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return std::nullopt;
    // A change time of 2 s and 5 ns becomes 2000000005.
    return std::pair{static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec,
                     static_cast<std::int64_t>(info.st_size)};
}

}  // namespace

RemoteSettingsStore::RemoteSettingsStore(std::filesystem::path file) : file_(std::move(file)) {
    // The stamp is taken before parsing: an edit in between leaves an old stamp beside the newer
    // values, so the next call reads again instead of missing it.
    auto stamp = Stamp(file_);
    auto values = std::make_shared<const RemoteSettingsValues>(Parse(file_));
    loaded_.store(std::make_shared<const Loaded>(Loaded{stamp ? stamp->first : -1, stamp ? stamp->second : -1, values}));
}

std::shared_ptr<const RemoteSettingsValues> RemoteSettingsStore::Current() {
    auto loaded = loaded_.load(std::memory_order_acquire);
    auto stamp = Stamp(file_);
    // The file is being replaced: the last values hold meanwhile.
    if (!stamp || (stamp->first == loaded->time_ns && stamp->second == loaded->size)) return loaded->values;
    // Several requests can see the same edit; those that waited here find the new stamp and skip
    // the parse.
    std::lock_guard lock(reload_mutex_);
    loaded = loaded_.load(std::memory_order_acquire);
    if (stamp->first == loaded->time_ns && stamp->second == loaded->size) return loaded->values;  // reloaded meanwhile
    // The new stamp is paired with the old values first, so a broken file is parsed and logged
    // once, not on every request.
    auto next = std::make_shared<Loaded>(Loaded{stamp->first, stamp->second, loaded->values});
    try {
        next->values = std::make_shared<const RemoteSettingsValues>(Parse(file_));
        LogInfo("remote settings reloaded from " + file_.string());
    } catch (const std::exception& e) {
        LogError(std::string("remote settings edit ignored, the last good values stay: ") + e.what());
    }
    loaded_.store(next, std::memory_order_release);
    return next->values;
}

RemoteSettingsValues RemoteSettingsStore::Parse(const std::filesystem::path& file) {
    nlohmann::json json = ReadJsonObjectFile(file);
    RemoteSettingsValues values;
    for (const auto& [key, value] : json.items()) {
        std::string text;
        if (value.is_string()) {
            text = value.get<std::string>();
        } else if (value.is_number() || value.is_boolean()) {
            // A JSON true becomes "true" and 5 becomes "5"; null, lists and objects fail the whole
            // file.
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
