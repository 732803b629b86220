#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace quabon::server {

// A dictzip file (gzip whose extra field "RA" lists independently compressed chunks). Only its chunk
// table is held in memory: Read reads and inflates the chunks a range touches from the open file,
// so forty dictionaries cost the server no more than their tables. Safe to Read from many threads.
class DictzipReader {
public:
    // Throws std::runtime_error naming the file when it is not a dictzip file.
    explicit DictzipReader(const std::filesystem::path& file);
    ~DictzipReader();
    DictzipReader(const DictzipReader&) = delete;
    DictzipReader& operator=(const DictzipReader&) = delete;

    // The uncompressed bytes [offset, offset + length); throws std::runtime_error past the end or
    // on broken data.
    std::string Read(std::uint64_t offset, std::uint32_t length) const;

private:
    std::string InflateChunk(std::size_t chunk) const;

    std::filesystem::path file_;
    int fd_ = -1;
    std::uint32_t chunk_length_ = 0;
    std::vector<std::uint64_t> chunk_starts_;  // one past the last: the end of the data
};

}  // namespace quabon::server
