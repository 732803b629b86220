/*
 * Gives random access to a compressed file by inflating just the chunks a range touches. The
 * constructor parses the gzip header once and turns the table of compressed chunk sizes into
 * absolute file positions. Read maps an uncompressed offset to a chunk number by division, and
 * InflateChunk uses two neighbouring positions to fetch and unpack that chunk. After construction
 * nothing in the object changes, and pread leaves the shared file position alone, so concurrent
 * reads do not disturb each other.
 */
#include "server/translation/dictzip_reader.h"

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <stdexcept>

namespace quabon::server {
namespace {

// Little-endian, as gzip stores its numbers. The casts keep bytes of 0x80 and above from turning
// negative; the caller makes sure that at + 1 is within the string.
std::uint32_t Le16(const std::string& bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned char>(bytes[at + 1]) << 8);
}

}  // namespace

DictzipReader::DictzipReader(const std::filesystem::path& file) : file_(file) {
    fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) throw std::runtime_error("cannot read " + file.string());
    // The destructor does not run for an object whose constructor threw, so this guard closes the
    // descriptor on every throw below. It is disarmed once the object is complete.
    struct Closer {
        DictzipReader* reader;
        bool armed = true;
        ~Closer() {
            if (armed) ::close(reader->fd_);
        }
    } closer{this};
    off_t file_size = ::lseek(fd_, 0, SEEK_END);
    // The header with its chunk table: the fixed part, an extra field of at most 64 KiB, a name and
    // a comment.
    std::string d(static_cast<std::size_t>(std::min<off_t>(file_size, 12 + 65535 + 8192)), '\0');
    if (file_size < 0 || ::pread(fd_, d.data(), d.size(), 0) != static_cast<ssize_t>(d.size()))
        throw std::runtime_error("cannot read " + file.string());
    auto broken = [&](const char* why) { return std::runtime_error(file.string() + ": not a dictzip file (" + why + ")"); };
    if (d.size() < 12 || static_cast<unsigned char>(d[0]) != 0x1f || static_cast<unsigned char>(d[1]) != 0x8b || d[2] != 8)
        throw broken("no gzip header");
    unsigned flags = static_cast<unsigned char>(d[3]);
    if (!(flags & 4)) throw broken("no extra field");
    std::size_t extra_length = Le16(d, 10);
    std::size_t at = 12, extra_end = 12 + extra_length;
    if (extra_end > d.size()) throw broken("short extra field");
    while (at + 4 <= extra_end) {
        std::size_t length = Le16(d, at + 2);
        // A subfield is two id bytes, a two-byte length and its data. The data of this one opens
        // with three 16-bit numbers, of which the second and third are read here, hence at least 6
        // bytes.
        if (d[at] == 'R' && d[at + 1] == 'A' && at + 4 + length <= extra_end && length >= 6) {
            chunk_length_ = Le16(d, at + 6);
            std::size_t count = Le16(d, at + 8);
            // Both sides count from the subfield's start. Three chunks need 10 + 6 = 16 bytes, so
            // the length must be at least 12.
            if (10 + 2 * count > length + 4) throw broken("short chunk table");
            std::vector<std::uint32_t> sizes;
            for (std::size_t i = 0; i < count; ++i) sizes.push_back(Le16(d, at + 10 + 2 * i));
            std::size_t data = extra_end;
            if (flags & 8) data = d.find('\0', data) + 1;   // file name
            if (flags & 16) data = d.find('\0', data) + 1;  // comment
            if (flags & 2) data += 2;                        // header CRC
            if (data == 0 || data > d.size()) throw broken("short header");
            // Sizes become running positions: data at 50 with sizes 100 and 80 gives 50, 150, 230.
            // The last one is the end, so chunk n always lies between entries n and n + 1.
            std::uint64_t start = data;
            for (auto size : sizes) {
                chunk_starts_.push_back(start);
                start += size;
            }
            chunk_starts_.push_back(start);
            if (start > static_cast<std::uint64_t>(file_size)) throw broken("chunks past the end");
        }
        at += 4 + length;
    }
    // Read divides by the chunk length, so zero must not get through. Two positions are the least
    // that describe one chunk.
    if (chunk_length_ == 0 || chunk_starts_.size() < 2) throw broken("no chunk table");
    closer.armed = false;
}

DictzipReader::~DictzipReader() { ::close(fd_); }

std::string DictzipReader::InflateChunk(std::size_t chunk) const {
    z_stream stream{};
    // Negative window bits mean raw deflate data: a chunk has no gzip or zlib header of its own.
    if (inflateInit2(&stream, -15) != Z_OK) throw std::runtime_error("zlib cannot start");
    std::string compressed(chunk_starts_[chunk + 1] - chunk_starts_[chunk], '\0');
    if (::pread(fd_, compressed.data(), compressed.size(), static_cast<off_t>(chunk_starts_[chunk])) !=
        static_cast<ssize_t>(compressed.size())) {
        inflateEnd(&stream);
        throw std::runtime_error(file_.string() + ": cannot read chunk " + std::to_string(chunk));
    }
    std::string out(chunk_length_, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(compressed.data());
    stream.avail_in = static_cast<uInt>(compressed.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    int status = inflate(&stream, Z_SYNC_FLUSH);
    std::size_t produced = out.size() - stream.avail_out;
    inflateEnd(&stream);
    // A chunk from the middle of the stream normally ends with Z_OK, since only the stream's final
    // block yields Z_STREAM_END. Z_BUF_ERROR says that input or output space ran out, not that the
    // data is corrupt.
    if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR)
        throw std::runtime_error(file_.string() + ": broken chunk " + std::to_string(chunk));
    out.resize(produced);
    return out;
}

// With chunks of 1000 bytes, offset 2500 and length 700 start in chunk 2 with a skip of 500, take
// its last 500 bytes, then the first 200 of chunk 3.
std::string DictzipReader::Read(std::uint64_t offset, std::uint32_t length) const {
    std::string text;
    std::size_t chunk = offset / chunk_length_;
    std::uint64_t skip = offset % chunk_length_;
    while (text.size() < length) {
        if (chunk + 1 >= chunk_starts_.size()) throw std::runtime_error(file_.string() + ": read past the end");
        std::string piece = InflateChunk(chunk++);
        // Checked here because append would throw std::out_of_range, which is not a
        // std::runtime_error. A skip equal to the piece's size is allowed and adds nothing.
        if (skip > piece.size()) throw std::runtime_error(file_.string() + ": read past the end");
        text.append(piece, skip, length - text.size());
        skip = 0;
    }
    return text;
}

}  // namespace quabon::server
