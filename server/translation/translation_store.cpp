#include "server/translation/translation_store.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace quabon::server {
namespace {

namespace fs = std::filesystem;

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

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

}  // namespace

FreeDictDictionary::FreeDictDictionary(const fs::path& index, const fs::path& data) : data_(data) {
    std::ifstream in(index, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + index.string());
    std::ostringstream bytes;
    bytes << in.rdbuf();
    text_ = bytes.str();
    std::transform(text_.begin(), text_.end(), text_.begin(), [](unsigned char c) { return std::tolower(c); });
    std::size_t start = 0;
    while (start < text_.size()) {
        std::size_t end = text_.find('\n', start);
        if (end == std::string::npos) end = text_.size();
        std::string_view line(text_.data() + start, end - start);
        start = end + 1;
        std::size_t first = line.find('\t'), second = line.rfind('\t');
        if (first == std::string_view::npos || first == second) continue;
        std::uint64_t offset = 0, length = 0;
        // The index is lower-cased above, but its numbers are base 64, where case matters: they
        // are read from the file's own bytes.
        std::string_view raw(bytes.view().data() + (line.data() - text_.data()), line.size());
        if (!Base64Number(raw.substr(first + 1, second - first - 1), offset) || !Base64Number(raw.substr(second + 1), length))
            continue;
        std::string_view headword = Trim(line.substr(0, first));
        if (headword.empty() || headword.starts_with("00database")) continue;
        entries_.push_back({headword, offset, static_cast<std::uint32_t>(length)});
    }
    std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.headword < b.headword; });
}

std::vector<std::string> FreeDictDictionary::Entries(std::string_view word) const {
    std::vector<std::string> entries;
    std::string wanted = Lower(word);
    auto [from, to] = std::equal_range(entries_.begin(), entries_.end(), Entry{wanted, 0, 0},
                                       [](const Entry& a, const Entry& b) { return a.headword < b.headword; });
    for (auto it = from; it != to; ++it) entries.push_back(data_.Read(it->offset, it->length));
    return entries;
}

TranslationStore::TranslationStore(const fs::path& folder) {
    // The dictionaries are independent, so they load side by side.
    std::vector<std::unique_ptr<FreeDictDictionary>> loaded(std::size(kFreeDictLanguages));
    std::vector<std::string> errors(loaded.size());
    std::vector<std::thread> loaders;
    for (std::size_t i = 0; i < loaded.size(); ++i)
        loaders.emplace_back([&, i] {
            std::string name = std::string("freedict-eng-") + kFreeDictLanguages[i].dictionary;
            try {
                loaded[i] = std::make_unique<FreeDictDictionary>(folder / (name + ".index"), folder / (name + ".dict.dz"));
            } catch (const std::exception& e) {
                errors[i] = std::string(e.what()) + " (is dict-" + name + " installed?)";
            }
        });
    for (auto& loader : loaders) loader.join();
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        if (!errors[i].empty()) throw std::runtime_error(errors[i]);
        dictionaries_.emplace(kFreeDictLanguages[i].code, std::move(loaded[i]));
    }
}

const FreeDictDictionary* TranslationStore::For(std::string_view code) const {
    auto it = dictionaries_.find(code);
    return it == dictionaries_.end() ? nullptr : it->second.get();
}

std::string TranslationText(const std::vector<std::string>& entries, std::string_view word) {
    std::string wanted = Lower(Trim(word));
    std::string text;
    for (const auto& entry : entries) {
        std::size_t first_end = entry.find('\n');
        std::string_view headline = Trim(std::string_view(entry).substr(0, first_end));
        // The headword runs up to its pronunciation, part of speech or expansion.
        std::size_t cut = headline.find_first_of("/<(");
        if (Lower(Trim(headline.substr(0, cut))) != wanted || first_end == std::string::npos) continue;
        std::string body;
        std::string_view rest = std::string_view(entry).substr(first_end + 1);
        while (!rest.empty()) {
            std::size_t end = rest.find('\n');
            std::string_view line = Trim(rest.substr(0, end));
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
            if (line.empty()) continue;
            std::string lower = Lower(line.substr(0, 10));
            if (lower.starts_with("see:") || lower.starts_with("synonym") || lower.starts_with("antonym")) continue;
            std::string clean;
            for (char c : line)
                if (c != '{' && c != '}') clean += c;
            body += (body.empty() ? "" : "\n") + clean;
        }
        if (!body.empty()) text += (text.empty() ? "" : "\n") + body;
    }
    return text;
}

}  // namespace quabon::server
