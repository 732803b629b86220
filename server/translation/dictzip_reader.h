#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace quabon::server {

// A dictzip file (gzip whose extra field "RA" lists independently compressed chunks), kept
// compressed in memory; Read inflates only the chunks a range touches.
class DictzipReader {
public:
    // Throws std::runtime_error naming the file when it is not a dictzip file.
    explicit DictzipReader(const std::filesystem::path& file);

    // The uncompressed bytes [offset, offset + length); throws std::runtime_error past the end or
    // on broken data.
    std::string Read(std::uint64_t offset, std::uint32_t length) const;

private:
    std::string InflateChunk(std::size_t chunk) const;

    std::filesystem::path file_;
    std::string compressed_;
    std::uint32_t chunk_length_ = 0;
    std::vector<std::uint64_t> chunk_starts_;  // one past the last: the end of the data
};

}  // namespace quabon::server
