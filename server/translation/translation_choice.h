#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "server/translation/freedict_dictionary.h"
#include "server/translation/freedict_senses.h"

namespace quabon::server {

// How many translations an answer gives at most.
inline constexpr std::size_t kMaxTranslations = 3;

// The translations of an English word from an English-to-X dictionary, best first. With the X-to-
// English dictionary (`reverse`, may be null): the candidates whose own entries translate back to the
// word, ranked by how many of their senses do, then by where the word stands in the first of them,
// then in the order of the word's entry. With none that does, or without a reverse dictionary: the
// first sense.
std::vector<std::string> ChooseTranslations(const FreeDictDictionary& forward, const FreeDictDictionary* reverse,
                                            std::string_view word);

// An X-to-English dictionary read backwards: for an English word, the headwords whose senses
// translate to it, ranked as ChooseTranslations ranks candidates.
class BackwardIndex {
public:
    explicit BackwardIndex(const FreeDictDictionary& dictionary);
    std::vector<std::string> Translations(std::string_view word) const;

private:
    struct Hit {
        std::uint32_t headword;  // into headwords_, in dictionary order
        std::uint16_t sense;
        std::uint16_t position;  // of the English word within the sense
    };
    std::vector<std::string> headwords_;
    std::unordered_map<std::string, std::vector<Hit>> hits_;  // English word, lower case
};

// The answer's text: the translations joined by ", ".
std::string JoinTranslations(const std::vector<std::string>& translations);

}  // namespace quabon::server
