/*
 * Indexes a folder of WAV files into memory: files at the top become single clips, and each direct
 * subfolder becomes a group. Clips hold a name, a path and a length taken from the header, not the
 * samples. Lookups take "name" for a single or "group/name" for a member, and a miss gives null or
 * an empty list rather than an error.
 */
#include <algorithm>
#include <cstring>
#include <fstream>

#include "platform/audio/audio_clip.h"

namespace platform {
namespace fs = std::filesystem;
namespace {

// Reads the length from a PCM WAV header; 0 when the header is not the plain layout.
double wav_duration(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    char header[44] = {};
    // A file shorter than the 44 header bytes also counts as length 0.
    if (!in.read(header, sizeof header)) return 0;
    if (std::memcmp(header, "RIFF", 4) != 0 || std::memcmp(header + 8, "WAVE", 4) != 0) return 0;
    // Joins four bytes, lowest first. The cast to unsigned char keeps bytes of 0x80 and above from
    // sign-extending over the higher ones.
    auto u32 = [&](int at) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(header[at])) |
               static_cast<std::uint32_t>(static_cast<unsigned char>(header[at + 1])) << 8 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(header[at + 2])) << 16 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(header[at + 3])) << 24;
    };
    std::uint32_t byte_rate = u32(28);
    std::uint32_t data_size = u32(40);
    // Data bytes over bytes per second: 6400 bytes at 32000 a second last 0.2 s. A zero rate gives
    // 0 instead of a division by zero.
    return byte_rate ? static_cast<double>(data_size) / byte_rate : 0;
}

AudioClipPtr make_clip(const fs::path& file) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = file.stem().string();
    clip->file = file;
    clip->duration_seconds = wav_duration(file);
    return clip;
}

}  // namespace

Result<ClipLibrary> ClipLibrary::load(const fs::path& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return Error{"no audio folder " + folder.string()};
    ClipLibrary library;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".wav") {
            library.singles_[entry.path().stem().string()] = make_clip(entry.path());
        } else if (entry.is_directory()) {
            // Indexing creates the group at once, so a subfolder without WAV files is still
            // listed, with no clips.
            auto& clips = library.groups_[entry.path().filename().string()];
            for (const auto& file : fs::directory_iterator(entry.path(), ec)) {
                if (file.is_regular_file() && file.path().extension() == ".wav") clips.push_back(make_clip(file.path()));
            }
            // Directory order is unspecified; sorting by name gives the same order on every
            // machine.
            std::sort(clips.begin(), clips.end(), [](const auto& a, const auto& b) { return a->name < b->name; });
        }
    }
    if (ec) return Error{"cannot list audio folder " + folder.string() + ": " + ec.message()};
    return library;
}

AudioClipPtr ClipLibrary::clip(std::string_view path) const {
    auto slash = path.find('/');
    if (slash == std::string_view::npos) {
        auto it = singles_.find(path);
        return it == singles_.end() ? nullptr : it->second;
    }
    const auto& clips = group(path.substr(0, slash));
    std::string_view name = path.substr(slash + 1);
    for (const auto& clip : clips) {
        if (clip->name == name) return clip;
    }
    return nullptr;
}

const std::vector<AudioClipPtr>& ClipLibrary::group(std::string_view name) const {
    // A static empty list lets the function return a reference that stays valid when the group is
    // unknown.
    static const std::vector<AudioClipPtr> none;
    auto it = groups_.find(name);
    return it == groups_.end() ? none : it->second;
}

std::vector<std::string> ClipLibrary::group_names() const {
    std::vector<std::string> names;
    for (const auto& [name, clips] : groups_) names.push_back(name);
    return names;
}

}  // namespace platform
