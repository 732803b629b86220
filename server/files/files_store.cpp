#include "server/files/files_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>

namespace quabon::server {

bool FileStore::Put(const services::DatabasePath& path, const std::string& bytes) const {
    static std::atomic<unsigned> serial{0};
    std::filesystem::path target = root_ / path.text();
    std::error_code ec;
    std::filesystem::create_directories(target.parent_path(), ec);
    std::filesystem::path temp = target;
    temp += ".part" + std::to_string(getpid()) + "-" + std::to_string(serial++);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    bool ok = done == bytes.size() && ::fsync(fd) == 0;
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
