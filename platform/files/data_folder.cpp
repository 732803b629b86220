/*
 * Keeps file access inside one folder. open fixes the root as a canonical path, and the methods
 * that read, write, test or remove pass their names through resolve before touching the file; it
 * returns a path under that root or an error. File system failures come back as Error values.
 */
#include "platform/files/data_folder.h"

#include <algorithm>
#include <system_error>

namespace platform {
namespace fs = std::filesystem;

Result<DataFolder> DataFolder::open(const fs::path& root) {
    std::error_code ec;
    fs::create_directories(root, ec);
    if (ec) return Error{"cannot create data folder " + root.string() + ": " + ec.message()};
    // Made canonical here because resolve compares it with paths whose links are already followed.
    // The folder must exist by now, or this fails.
    fs::path canonical = fs::canonical(root, ec);
    if (ec) return Error{"cannot resolve data folder " + root.string() + ": " + ec.message()};
    return DataFolder(canonical);
}

Result<fs::path> DataFolder::resolve(std::string_view relative) const {
    fs::path name(relative);
    if (relative.empty() || name.is_absolute() || name.has_root_name())
        return Error{"not a name inside the data folder: " + std::string(relative)};
    // weakly_canonical follows the links that exist, so a link pointing outside is caught as well.
    std::error_code ec;
    fs::path full = fs::weakly_canonical(root_ / name, ec);
    if (ec) return Error{"cannot resolve " + std::string(relative) + ": " + ec.message()};
    // Compares whole path components: for root /data/app, /data/app2/x differs at app2, though the
    // text starts the same. A result equal to the root, as from ".", is refused too.
    auto [root_end, full_it] = std::mismatch(root_.begin(), root_.end(), full.begin(), full.end());
    if (root_end != root_.end() || full_it == full.end())
        return Error{"name leaves the data folder: " + std::string(relative)};
    return full;
}

Result<Bytes> DataFolder::read(std::string_view relative) const {
    auto path = resolve(relative);
    if (!path) return path.error();
    return read_file(*path);
}

Result<std::string> DataFolder::read_text(std::string_view relative) const {
    auto path = resolve(relative);
    if (!path) return path.error();
    return read_text_file(*path);
}

Status DataFolder::write(std::string_view relative, const Bytes& bytes) const {
    auto path = resolve(relative);
    if (!path) return path.error();
    std::error_code ec;
    // A name such as saves/a.txt gets its folder made here; the temporary file of the atomic write
    // needs it.
    fs::create_directories(path->parent_path(), ec);
    if (ec) return Error{"cannot create folder for " + std::string(relative) + ": " + ec.message()};
    return write_file_atomic(*path, bytes);
}

Status DataFolder::write(std::string_view relative, std::string_view text) const {
    return write(relative, Bytes(text.begin(), text.end()));
}

// False for a refused name and for a folder, not just for a missing file.
bool DataFolder::exists(std::string_view relative) const {
    auto path = resolve(relative);
    std::error_code ec;
    return path && fs::is_regular_file(*path, ec);
}

Status DataFolder::remove(std::string_view relative) const {
    auto path = resolve(relative);
    if (!path) return path.error();
    std::error_code ec;
    fs::remove(*path, ec);
    if (ec) return Error{"cannot remove " + std::string(relative) + ": " + ec.message()};
    return {};
}

}  // namespace platform
