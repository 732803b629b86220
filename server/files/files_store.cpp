/*
 * Keeps files on disk under root_, each at its path's text. Put builds the new content in a marked
 * temporary file and renames it into place, Get reads a whole file within a size limit, and
 * RemoveUnfinished sweeps up marked files left behind. It must run before any Put, since it cannot
 * tell an abandoned temporary file from one still being written.
 */
#include "server/files/files_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <vector>

namespace quabon::server {

namespace {

constexpr std::string_view kPartMark = ".part";

}  // namespace

bool FileStore::Put(const services::DatabasePath& path, const std::string& bytes) const {
    static std::atomic<unsigned> serial{0};
    std::filesystem::path target = root_ / path.text();
    // An error here is not tested, because the open below then fails and reports it.
    std::error_code ec;
    std::filesystem::create_directories(target.parent_path(), ec);
    std::filesystem::path temp = target;
    // The process id and the serial keep simultaneous puts to one path in separate files. The file
    // lies beside its target, so the rename stays within one directory.
    temp += std::string(kPartMark) + std::to_string(getpid()) + "-" + std::to_string(serial++);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than asked, so the loop goes on from done.
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    // Synced before the rename, or a crash could leave the final name on content that never
    // reached the disk.
    bool ok = done == bytes.size() && ::fsync(fd) == 0;
    // close stands first so that it runs even when ok is already false.
    ok = ::close(fd) == 0 && ok;
    if (ok) std::filesystem::rename(temp, target, ec);
    if (!ok || ec) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

std::optional<std::string> FileStore::Get(const services::DatabasePath& path, std::size_t max_bytes) const {
    std::filesystem::path file = root_ / path.text();
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    // A missing file and one above max_bytes both give nullopt, before any content is read.
    if (ec || size > max_bytes) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    if (!in && !in.eof()) return std::nullopt;
    return out.str();
}

void FileStore::Remove(const services::DatabasePath& path) const {
    std::error_code ec;
    std::filesystem::remove(root_ / path.text(), ec);
}

}  // namespace quabon::server

namespace quabon::server {

std::size_t FileStore::RemoveUnfinished() const {
    std::vector<std::filesystem::path> unfinished;
    std::error_code ec;
    // A root that does not exist yet sets ec, so the loop is skipped and the result is 0.
    for (auto it = std::filesystem::recursive_directory_iterator(root_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code ignored;
        // A stored file's name is a user id, which holds no '.': only a temporary one has the mark.
        if (it->is_regular_file(ignored) && it->path().filename().string().find(kPartMark) != std::string::npos)
            unfinished.push_back(it->path());
    }
    std::size_t removed = 0;
    // Deleted only after the walk, so the iterator never moves through a directory that is
    // changing under it.
    for (const auto& file : unfinished) removed += std::filesystem::remove(file, ec);
    return removed;
}

}  // namespace quabon::server
