#pragma once

#include <filesystem>
#include <string_view>

#include "platform/common/result.h"
#include "platform/files/file_io.h"

namespace platform {

// The user's data folder. Every name given here is relative to the folder and cannot leave it:
// absolute names, ".." that climbs out and symbolic links that point outside are refused.
class DataFolder {
public:
    // Creates the folder (and its parents) when missing.
    static Result<DataFolder> open(const std::filesystem::path& root);

    const std::filesystem::path& root() const { return root_; }
    // The folder's path as text, without a trailing separator (what the game joins names onto).
    std::string path_text() const { return root_.string(); }

    Result<std::filesystem::path> resolve(std::string_view relative) const;

    Result<Bytes> read(std::string_view relative) const;
    Result<std::string> read_text(std::string_view relative) const;
    Status write(std::string_view relative, const Bytes& bytes) const;
    Status write(std::string_view relative, std::string_view text) const;
    bool exists(std::string_view relative) const;
    // Removing a missing file succeeds.
    Status remove(std::string_view relative) const;

private:
    explicit DataFolder(std::filesystem::path root) : root_(std::move(root)) {}
    std::filesystem::path root_;
};

}  // namespace platform
