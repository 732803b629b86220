#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "server/translation/dictzip_reader.h"

namespace quabon::server {

// One FreeDict dictionary (dictd format: a text index of headword, base-64 offset and length, and
// the dictzip data). The index is held as a sorted table of headword hashes, 16 bytes a line, and
// the data stays on disk: an entry's own headword line says whether it is the word asked for.
class FreeDictDictionary {
public:
    // Throws std::runtime_error naming the file when one is missing or broken.
    FreeDictDictionary(const std::filesystem::path& index, const std::filesystem::path& data);

    // The raw entries indexed under the word (compared in ASCII lower case), in index order. A
    // rare hash collision adds an entry of another word, which its headword line gives away.
    std::vector<std::string> Entries(std::string_view word) const;

    // Every entry in index order, once each.
    void ForEachEntry(const std::function<void(const std::string&)>& visit) const;

private:
    struct Slot {
        std::uint64_t hash;
        std::uint32_t offset;
        std::uint32_t length;
    };
    std::vector<Slot> slots_;  // sorted by hash, index order kept among equals
    DictzipReader data_;
};

// ASCII lower case, the case the index is compared in.
std::string AsciiLower(std::string_view text);

}  // namespace quabon::server
