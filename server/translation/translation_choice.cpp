#include "server/translation/translation_choice.h"

#include <algorithm>
#include <map>
#include <set>

namespace quabon::server {
namespace {

// Reverse look-ups cost an inflated chunk each; entries as long as "run" in German list hundreds.
constexpr std::size_t kMaxCandidates = 48;

// The English side names a verb with or without its "to".
std::string EnglishKey(std::string_view item) {
    std::string key = AsciiLower(item);
    if (key.starts_with("to ")) key.erase(0, 3);
    return key;
}

Senses WordSenses(const FreeDictDictionary& dictionary, std::string_view word) {
    Senses senses;
    for (const auto& entry : dictionary.Entries(word))
        for (auto& sense : EntrySenses(entry, word)) senses.push_back(std::move(sense));
    return senses;
}

// How a candidate's own entries translate back to the word: in how many senses, and where the word
// stands in the first of them. Ranked by more senses first, then the nearer place.
struct Back {
    std::size_t senses = 0;
    std::size_t position = 0;
    auto Rank() const { return std::make_pair(-static_cast<long>(senses), position); }
};

Back TranslatesBack(const FreeDictDictionary& reverse, const std::string& candidate, const std::string& key) {
    Back back;
    for (const auto& sense : WordSenses(reverse, candidate))
        for (std::size_t i = 0; i < sense.size(); ++i)
            if (EnglishKey(sense[i]) == key) {
                if (back.senses++ == 0) back.position = i;
                break;
            }
    return back;
}

std::vector<std::string> FirstOf(std::vector<std::string> items) {
    if (items.size() > kMaxTranslations) items.resize(kMaxTranslations);
    return items;
}

}  // namespace

std::vector<std::string> ChooseTranslations(const FreeDictDictionary& forward, const FreeDictDictionary* reverse,
                                            std::string_view word) {
    Senses senses = WordSenses(forward, word);
    if (senses.empty()) return {};
    if (!reverse) return FirstOf(senses.front());
    std::vector<std::string> candidates;
    std::set<std::string> seen;
    for (const auto& sense : senses)
        for (const auto& item : sense)
            if (candidates.size() < kMaxCandidates && seen.insert(AsciiLower(item)).second) candidates.push_back(item);
    std::string key = EnglishKey(word);
    std::vector<std::pair<std::pair<long, std::size_t>, std::size_t>> confirmed;  // rank back, order in the entry
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        Back back = TranslatesBack(*reverse, candidates[i], key);
        if (back.senses > 0) confirmed.emplace_back(back.Rank(), i);
    }
    if (confirmed.empty()) return FirstOf(senses.front());
    std::sort(confirmed.begin(), confirmed.end());
    std::vector<std::string> chosen;
    for (std::size_t i = 0; i < confirmed.size() && chosen.size() < kMaxTranslations; ++i)
        chosen.push_back(candidates[confirmed[i].second]);
    return chosen;
}

BackwardIndex::BackwardIndex(const FreeDictDictionary& dictionary) {
    dictionary.ForEachEntry([&](const std::string& entry) {
        std::string headword = EntryHeadword(entry);
        Senses senses = EntrySenses(entry, headword);
        if (headword.empty() || senses.empty()) return;
        auto index = static_cast<std::uint32_t>(headwords_.size());
        headwords_.push_back(headword);
        for (std::size_t s = 0; s < senses.size() && s < 0xFFFF; ++s) {
            std::set<std::string> named;  // a sense naming the word twice counts once
            for (std::size_t p = 0; p < senses[s].size() && p < 0xFFFF; ++p)
                if (std::string key = EnglishKey(senses[s][p]); named.insert(key).second)
                    hits_[key].push_back({index, static_cast<std::uint16_t>(s), static_cast<std::uint16_t>(p)});
        }
    });
}

std::vector<std::string> BackwardIndex::Translations(std::string_view word) const {
    auto it = hits_.find(EnglishKey(word));
    if (it == hits_.end()) return {};
    // Per headword, as ChooseTranslations ranks a candidate: the senses naming the word, the place in
    // the first of them; then dictionary order. Hits come in dictionary and sense order.
    std::vector<std::pair<std::pair<long, std::size_t>, std::uint32_t>> ranked;
    std::map<std::string, std::size_t> at;  // headword, lower case, to its place in ranked
    for (const Hit& hit : it->second) {
        auto [place, fresh] = at.try_emplace(AsciiLower(headwords_[hit.headword]), ranked.size());
        if (fresh) ranked.push_back({{0, hit.position}, hit.headword});
        --ranked[place->second].first.first;
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> chosen;
    for (std::size_t i = 0; i < ranked.size() && chosen.size() < kMaxTranslations; ++i)
        chosen.push_back(headwords_[ranked[i].second]);
    return chosen;
}

std::string JoinTranslations(const std::vector<std::string>& translations) {
    std::string text;
    for (const auto& translation : translations) text += (text.empty() ? "" : ", ") + translation;
    return text;
}

}  // namespace quabon::server
