/*
 * Reads and writes whole files, reporting failures as an Error with errno's text.
 * write_file_atomic creates a randomly named temporary, writes and syncs it, then renames it over
 * the target, so a failure before the rename leaves the old file as it was.
 */
#include "platform/files/file_io.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

Error errno_error(const std::string& what, const std::filesystem::path& path) {
    return Error{what + " " + path.string() + ": " + std::strerror(errno)};
}

std::string temporary_suffix() {
    static thread_local std::mt19937_64 rng{std::random_device{}()};
    return ".tmp" + std::to_string(rng());
}

}  // namespace

Result<Bytes> read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return errno_error("cannot open", path);
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return errno_error("cannot read", path);
    return bytes;
}

Result<std::string> read_text_file(const std::filesystem::path& path) {
    auto bytes = read_file(path);
    if (!bytes) return bytes.error();
    return std::string(bytes->begin(), bytes->end());
}

Status write_file_atomic(const std::filesystem::path& path, const void* data, std::size_t size,
                         std::filesystem::perms mode) {
    std::filesystem::path temporary = path;
    // Appended to the full name, so a/save becomes a/save.tmp123 in the same folder; rename needs
    // both on one file system.
    temporary += temporary_suffix();
    // O_EXCL makes an existing file of that name an error instead of overwriting it.
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
    if (fd < 0) return errno_error("cannot create", temporary);
    // The umask may have narrowed the mode; a secret file must never end up wider than asked.
    ::fchmod(fd, static_cast<mode_t>(mode));
    const auto* bytes = static_cast<const char*>(data);
    std::size_t written = 0;
    while (written < size) {
        // write may take fewer bytes than offered: 4 of 10 leaves 6 to send from offset 4.
        ssize_t n = ::write(fd, bytes + written, size - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Built before close and unlink, which may change errno.
            Error error = errno_error("cannot write", temporary);
            ::close(fd);
            ::unlink(temporary.c_str());
            return error;
        }
        written += static_cast<std::size_t>(n);
    }
    // Synced before the rename, so the target's name doesn't move to contents that are not yet on
    // disk.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        Error error = errno_error("cannot flush", temporary);
        ::unlink(temporary.c_str());
        return error;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        Error error = errno_error("cannot replace", path);
        ::unlink(temporary.c_str());
        return error;
    }
    return {};
}

}  // namespace platform
