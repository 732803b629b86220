#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/common/result.h"

namespace platform {

using Bytes = std::vector<std::uint8_t>;

// Whole-file helpers on plain paths. Writes go to a temporary file beside the target that is synced
// and renamed over it, so a reader never sees half a file.
Result<Bytes> read_file(const std::filesystem::path& path);
Result<std::string> read_text_file(const std::filesystem::path& path);
Status write_file_atomic(const std::filesystem::path& path, const void* data, std::size_t size,
                         std::filesystem::perms mode = std::filesystem::perms::owner_read |
                                                       std::filesystem::perms::owner_write |
                                                       std::filesystem::perms::group_read |
                                                       std::filesystem::perms::others_read);
inline Status write_file_atomic(const std::filesystem::path& path, const Bytes& bytes) {
    return write_file_atomic(path, bytes.data(), bytes.size());
}
inline Status write_file_atomic(const std::filesystem::path& path, std::string_view text) {
    return write_file_atomic(path, text.data(), text.size());
}

}  // namespace platform
