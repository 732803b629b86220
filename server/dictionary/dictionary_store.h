#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quabon::server {

// One sense of a word as WordNet gives it.
struct WordSense {
    std::string lemma;           // the base form it was found under ("cat" for "cats")
    std::string part_of_speech;  // "noun", "verb", "adjective" or "adverb"
    std::string definition;
    std::vector<std::string> examples;
};

// WordNet's index and data files (Debian's wordnet-base), read into memory once at start. A word is
// looked up as WordNet's own tools do: the form itself, the bases its exception lists give, then the
// bases its suffix rules give, in the order noun, verb, adjective, adverb, senses in WordNet's order.
class WordNetStore {
public:
    static constexpr const char* kDefaultFolder = "/usr/share/wordnet";

    // Throws std::runtime_error naming the file when one cannot be read.
    explicit WordNetStore(const std::filesystem::path& folder = kDefaultFolder);

    // Lower case, spaces as in the word; empty when WordNet lacks it.
    std::vector<WordSense> Senses(std::string_view word) const;

private:
    struct PartOfSpeech {
        std::string name;
        std::string data;  // the whole data file, addressed by synset offset
        std::unordered_map<std::string, std::vector<std::size_t>> index;  // lemma to synset offsets
        std::unordered_map<std::string, std::vector<std::string>> exceptions;  // inflected form to bases
    };

    std::vector<std::string> Bases(const PartOfSpeech& pos, const std::string& lemma) const;
    WordSense ReadSynset(const PartOfSpeech& pos, std::size_t offset, const std::string& lemma) const;

    std::vector<PartOfSpeech> parts_;
};

// The gloss of a synset split into its definition and its quoted examples.
void SplitGloss(std::string_view gloss, std::string& definition, std::vector<std::string>& examples);

}  // namespace quabon::server
