/*
 * Loads WordNet's text files into memory and answers which senses a word has. The constructor
 * builds, per part of speech, an index from lemma to byte offsets into the data text and a table
 * of irregular forms. Senses normalizes the word, asks Bases for the base forms present in each
 * index, and has ReadSynset cut each sense out of the data text, with SplitGloss parting
 * definition from examples. Nothing changes after construction, so lookups share the tables
 * without a lock.
 */
#include "server/dictionary/dictionary_store.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace quabon::server {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk, which the synset offsets rely on, since they
// count bytes from the start of the data file.
std::string ReadWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string() + " (is wordnet-base installed?)");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Calls line(text) for every line of a file's text.
template <typename F>
void EachLine(std::string_view text, F&& line) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        line(text.substr(start, end - start));
        // Steps over the newline. For a last line without one, start ends up past the size and the
        // loop stops; empty lines are passed on as well.
        start = end + 1;
    }
}

// Splits at spaces, and a run of spaces yields no empty field. The views point into the line's
// text, so they must not outlive it.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (start < line.size()) {
        std::size_t end = line.find(' ', start);
        if (end == std::string_view::npos) end = line.size();
        if (end > start) fields.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return fields;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

// The suffix is cut off and the ending put in its place: {"ies", "y"} turns "ponies" into "pony".
struct Rule {
    std::string_view suffix, ending;
};
// WordNet's detachment rules, per part of speech.
const std::vector<Rule> kNounRules = {{"s", ""}, {"ses", "s"}, {"xes", "x"}, {"zes", "z"}, {"ches", "ch"},
                                      {"shes", "sh"}, {"men", "man"}, {"ies", "y"}};
// One suffix may have two endings: "hoping" gives both "hope" and "hop", and Bases keeps whichever
// the index knows.
const std::vector<Rule> kVerbRules = {{"s", ""}, {"ies", "y"}, {"es", "e"}, {"es", ""},
                                      {"ed", "e"}, {"ed", ""}, {"ing", "e"}, {"ing", ""}};
const std::vector<Rule> kAdjectiveRules = {{"er", ""}, {"est", ""}, {"er", "e"}, {"est", "e"}};

}  // namespace

// For the gloss: a small cat; "the cat slept"; "two cats" the definition becomes: a small cat, and
// the examples are the two quoted texts. The definition is replaced, while examples are appended
// to what the vector already holds.
void SplitGloss(std::string_view gloss, std::string& definition, std::vector<std::string>& examples) {
    gloss = Trim(gloss);
    std::size_t quote = gloss.find('"');
    std::string_view head = quote == std::string_view::npos ? gloss : gloss.substr(0, quote);
    head = Trim(head);
    while (!head.empty() && (head.back() == ';' || head.back() == ' ')) head.remove_suffix(1);
    definition = std::string(head);
    while (quote != std::string_view::npos) {
        std::size_t close = gloss.find('"', quote + 1);
        // An opening quote without a partner ends the search, and the text after it is dropped.
        if (close == std::string_view::npos) break;
        std::string_view example = Trim(gloss.substr(quote + 1, close - quote - 1));
        if (!example.empty()) examples.emplace_back(example);
        // Searching from behind the closing quote skips whatever stands between two examples, such
        // as "; ".
        quote = gloss.find('"', close + 1);
    }
}

WordNetStore::WordNetStore(const fs::path& folder) {
    const std::pair<const char*, const char*> files[] = {
        {"noun", "noun"}, {"verb", "verb"}, {"adj", "adjective"}, {"adv", "adverb"}};
    for (const auto& [file, name] : files) {
        PartOfSpeech pos;
        pos.name = name;
        // Read before the index, because the offsets below are checked against the size of this
        // text.
        pos.data = ReadWhole(folder / (std::string("data.") + file));
        std::string index = ReadWhole(folder / (std::string("index.") + file));
        EachLine(index, [&](std::string_view line) {
            if (line.empty() || line.front() == ' ') return;  // the licence at the top
            auto fields = Fields(line);
            // lemma pos synset_cnt p_cnt [ptr_symbol...] sense_cnt tagsense_cnt synset_offset...
            if (fields.size() < 6) return;
            int synsets = 0;
            std::from_chars(fields[2].data(), fields[2].data() + fields[2].size(), synsets);
            // A count that does not parse stays 0 and the line is skipped. The upper bound keeps
            // the subtraction below from wrapping around.
            if (synsets <= 0 || static_cast<std::size_t>(synsets) > fields.size()) return;
            std::vector<std::size_t> offsets;
            // The offsets are the last fields of the line. With 9 fields and a count of 2 they are
            // fields 7 and 8, and their order, kept here, is the order of the senses.
            for (std::size_t i = fields.size() - synsets; i < fields.size(); ++i) {
                std::size_t offset = 0;
                std::from_chars(fields[i].data(), fields[i].data() + fields[i].size(), offset);
                if (offset < pos.data.size()) offsets.push_back(offset);
            }
            // emplace keeps the first entry should a lemma occur twice.
            pos.index.emplace(std::string(fields[0]), std::move(offsets));
        });
        std::string exceptions = ReadWhole(folder / (std::string(file) + ".exc"));
        EachLine(exceptions, [&](std::string_view line) {
            auto fields = Fields(line);
            if (fields.size() < 2) return;
            auto& bases = pos.exceptions[std::string(fields[0])];
            for (std::size_t i = 1; i < fields.size(); ++i) bases.emplace_back(fields[i]);
        });
        // The order of parts_ is the order in which Senses lists the parts of speech.
        parts_.push_back(std::move(pos));
    }
}

// Returns only lemmas found in pos.index, each once, which is why Senses may call at() on them.
std::vector<std::string> WordNetStore::Bases(const PartOfSpeech& pos, const std::string& lemma) const {
    std::vector<std::string> bases;
    auto add = [&](const std::string& base) {
        if (pos.index.count(base) && std::find(bases.begin(), bases.end(), base) == bases.end()) bases.push_back(base);
    };
    add(lemma);
    if (auto it = pos.exceptions.find(lemma); it != pos.exceptions.end())
        for (const auto& base : it->second) add(base);
    const std::vector<Rule>* rules = pos.name == "noun" ? &kNounRules
                                     : pos.name == "verb" ? &kVerbRules
                                     : pos.name == "adjective" ? &kAdjectiveRules
                                                               : nullptr;
    // Suffix rules are tried only when neither the form itself nor its exceptions gave a base. All
    // matching rules then contribute, not just the first. Adverbs have no rules, and a word that
    // consists of the suffix alone is passed over, so no base is built from an empty stem.
    if (rules && bases.empty())
        for (const auto& rule : *rules)
            if (lemma.size() > rule.suffix.size() && lemma.ends_with(rule.suffix))
                add(lemma.substr(0, lemma.size() - rule.suffix.size()) + std::string(rule.ending));
    return bases;
}

// offset must lie inside pos.data, as the constructor ensures for the offsets it keeps. A line
// without " | " gives a sense with an empty definition and no examples.
WordSense WordNetStore::ReadSynset(const PartOfSpeech& pos, std::size_t offset, const std::string& lemma) const {
    WordSense sense;
    sense.lemma = lemma;
    std::replace(sense.lemma.begin(), sense.lemma.end(), '_', ' ');
    sense.part_of_speech = pos.name;
    std::size_t end = pos.data.find('\n', offset);
    std::string_view line(pos.data.data() + offset, (end == std::string::npos ? pos.data.size() : end) - offset);
    std::size_t bar = line.find(" | ");
    if (bar != std::string_view::npos) SplitGloss(line.substr(bar + 3), sense.definition, sense.examples);
    return sense;
}

std::vector<WordSense> WordNetStore::Senses(std::string_view word) const {
    std::string lemma(Trim(word));
    // Brings the word into the form of the index keys: "Ice Cream" becomes "ice_cream". The
    // unsigned char matters, as tolower is undefined for negative values.
    std::transform(lemma.begin(), lemma.end(), lemma.begin(), [](unsigned char c) {
        return c == ' ' ? '_' : static_cast<char>(std::tolower(c));
    });
    std::vector<WordSense> senses;
    if (lemma.empty()) return senses;
    for (const auto& pos : parts_)
        for (const auto& base : Bases(pos, lemma))
            for (std::size_t offset : pos.index.at(base)) senses.push_back(ReadSynset(pos, offset, base));
    return senses;
}

}  // namespace quabon::server
