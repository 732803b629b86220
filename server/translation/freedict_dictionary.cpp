/*
 * Looks up dictionary entries by headword without keeping the headwords in memory. The constructor
 * reduces each usable index line to a hash, an offset and a length, and sorts these by hash.
 * Entries finds the run of equal hashes and reads each entry from the compressed data, while
 * ForEachEntry walks the same table by position in the data. A hash match does not prove the word,
 * so callers have to compare the entry's own headword.
 */
#include "server/translation/freedict_dictionary.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <stdexcept>

namespace quabon::server {
namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

// The most significant digit comes first: "BA" is 1 * 64 + 0 = 64. Ten digits make 60 bits, so the
// value cannot overflow. On failure value may hold a partial result.
bool Base64Number(std::string_view text, std::uint64_t& value) {
    static constexpr std::string_view kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    if (text.empty() || text.size() > 10) return false;
    value = 0;
    for (char c : text) {
        std::size_t digit = kDigits.find(c);
        if (digit == std::string_view::npos) return false;
        value = value * 64 + digit;
    }
    return true;
}

// FNV-1a over the ASCII-lower-cased bytes.
std::uint64_t HeadwordHash(std::string_view headword) {
    std::uint64_t hash = 14695981039346656037ull;
    for (char c : headword) {
        auto byte = static_cast<unsigned char>(c);
        // The folding must stay the same as AsciiLower's, or words that compare equal would land
        // under different hashes.
        if (byte >= 'A' && byte <= 'Z') byte = static_cast<unsigned char>(byte + 32);
        hash = (hash ^ byte) * 1099511628211ull;
    }
    return hash;
}

}  // namespace

// Bytes outside A to Z are kept, so UTF-8 text stays valid and its length does not change.
std::string AsciiLower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return lower;
}

FreeDictDictionary::FreeDictDictionary(const std::filesystem::path& index, const std::filesystem::path& data) : data_(data) {
    std::ifstream in(index, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + index.string());
    for (std::string line; std::getline(in, line);) {
        // The fields lie around the first and last tab. A line with fewer than two tabs is skipped
        // here; one with more leaves a tab inside the offset, which Base64Number refuses.
        std::size_t first = line.find('\t'), second = line.rfind('\t');
        if (first == std::string::npos || first == second) continue;
        std::uint64_t offset = 0, length = 0;
        if (!Base64Number(std::string_view(line).substr(first + 1, second - first - 1), offset) ||
            !Base64Number(Trim(std::string_view(line).substr(second + 1)), length))
            continue;
        std::string_view headword = Trim(std::string_view(line).substr(0, first));
        if (headword.empty() || headword.starts_with("00database") || headword.starts_with("00-database")) continue;
        // Slots hold 32-bit numbers, so a larger value is refused rather than cut down to a wrong
        // place.
        if (offset > std::numeric_limits<std::uint32_t>::max() || length > std::numeric_limits<std::uint32_t>::max())
            throw std::runtime_error(index.string() + ": an entry lies past 4 GiB");
        slots_.push_back({HeadwordHash(headword), static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(length)});
    }
    // Stable, so that entries with the same hash keep the order of the index, which Entries passes
    // on.
    std::stable_sort(slots_.begin(), slots_.end(), [](const Slot& a, const Slot& b) { return a.hash < b.hash; });
    slots_.shrink_to_fit();
}

std::vector<std::string> FreeDictDictionary::Entries(std::string_view word) const {
    std::vector<std::string> entries;
    // The comparison looks at the hash alone, so the probe's offset and length do not matter.
    auto [from, to] = std::equal_range(slots_.begin(), slots_.end(), Slot{HeadwordHash(word), 0, 0},
                                       [](const Slot& a, const Slot& b) { return a.hash < b.hash; });
    for (auto it = from; it != to; ++it) entries.push_back(data_.Read(it->offset, it->length));
    return entries;
}

void FreeDictDictionary::ForEachEntry(const std::function<void(const std::string&)>& visit) const {
    // An entry indexed under several headwords (an abbreviation and its expansion) is visited once.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> places;
    places.reserve(slots_.size());
    for (const Slot& slot : slots_) places.emplace_back(slot.offset, slot.length);
    // Sorting by offset brings duplicates together for unique and lets neighbours share a block.
    // Visits therefore follow the order of the data file.
    std::sort(places.begin(), places.end());
    places.erase(std::unique(places.begin(), places.end()), places.end());
    // Neighbouring entries are inflated together, a megabyte at a time, rather than a chunk each.
    constexpr std::uint64_t kBlock = 1 << 20;
    for (std::size_t i = 0; i < places.size();) {
        std::uint64_t start = places[i].first, end = start + places[i].second;
        std::size_t last = i + 1;
        // Entries may overlap, so the end is the furthest one seen: (0, 100), (60, 20) and (100,
        // 50) are read as one block of 150 bytes and cut into three. Since last starts at i + 1,
        // an entry longer than a block still makes progress.
        for (; last < places.size() && places[last].first < start + kBlock; ++last)
            end = std::max<std::uint64_t>(end, places[last].first + places[last].second);
        std::string block = data_.Read(start, static_cast<std::uint32_t>(end - start));
        for (; i < last; ++i) visit(block.substr(places[i].first - start, places[i].second));
    }
}

}  // namespace quabon::server
