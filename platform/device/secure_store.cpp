/*
 * Keeps string pairs in memory and mirrors them to one JSON object on disk. Opening loads the
 * file, reads are served from the map, and each change rewrites the file through write. When that
 * write fails the map is rolled back, so memory does not run ahead of the disk.
 */
#include "platform/device/secure_store.h"

#include <nlohmann/json.hpp>

#include "platform/files/file_io.h"

namespace platform {
namespace fs = std::filesystem;

Result<SecureStore> SecureStore::open(const fs::path& file) {
    SecureStore store(file);
    std::error_code ec;
    if (!fs::exists(file, ec)) return store;
    auto text = read_text_file(file);
    if (!text) return text.error();
    auto root = nlohmann::json::parse(*text, nullptr, false);
    // Parsing runs without exceptions, so bad syntax shows up as a discarded value. A valid
    // document that is not an object is refused too.
    if (root.is_discarded() || !root.is_object()) return Error{"secure storage is damaged: " + file.string()};
    for (const auto& [key, value] : root.items()) {
        if (value.is_string()) store.values_[key] = value.get<std::string>();
    }
    // An older file may have been left readable by others; narrow it now.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, ec);
    return store;
}

std::optional<std::string> SecureStore::get(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

Status SecureStore::set(std::string_view key, std::string_view value) {
    // The whole map is copied first, which restores both an overwritten value and a newly added
    // key.
    auto previous = values_;
    values_[std::string(key)] = std::string(value);
    Status status = write();
    if (!status) values_ = std::move(previous);
    return status;
}

Status SecureStore::remove(std::string_view key) {
    // Removing an absent key succeeds without touching the disk.
    if (values_.find(key) == values_.end()) return {};
    auto previous = values_;
    values_.erase(values_.find(key));
    Status status = write();
    if (!status) values_ = std::move(previous);
    return status;
}

Status SecureStore::write() const {
    nlohmann::json root = nlohmann::json::object();
    for (const auto& [key, value] : values_) root[key] = value;
    // The replace handler swaps invalid UTF-8 for U+FFFD; the default one would throw.
    std::string text = root.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return write_file_atomic(file_, text.data(), text.size(), fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace platform
