#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/common/result.h"

namespace platform {

// Secure storage for credentials (sign-in tokens): a file readable and writable only by the user,
// apart from the key-value store, rewritten whole and atomically on every change. Values never go
// to the log.
class SecureStore {
public:
    static Result<SecureStore> open(const std::filesystem::path& file);

    std::optional<std::string> get(std::string_view key) const;
    Status set(std::string_view key, std::string_view value);
    Status remove(std::string_view key);

private:
    explicit SecureStore(std::filesystem::path file) : file_(std::move(file)) {}
    Status write() const;

    std::filesystem::path file_;
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace platform
