// Every character the game may draw has a glyph in its font set: the pictures of the sprite
// catalogue, the localisation tables, and what the server's own dictionaries answer the look-up with
// (translations into every served language and WordNet's definitions) for a sample of level words.
// A character no font provides is drawn as an empty box, so each is named with where it came from.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/draw/font_set.h"
#include "platform/text/arabic_shaper.h"
#include "server/dictionary/dictionary_store.h"
#include "server/translation/translation_store.h"

namespace draw {
namespace {

const std::string kSource = QUABON_SOURCE_DIR;

// Characters the font set keeps with their neighbours instead of drawing them.
bool Invisible(char32_t c) { return c < 0x20 || (c >= 0x200B && c <= 0x200F) || (c >= 0xFE00 && c <= 0xFE0F); }

std::string Utf8(char32_t c) {
    std::string out;
    if (c < 0x80) out += static_cast<char>(c);
    else if (c < 0x800) out += {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
    else if (c < 0x10000)
        out += {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
    else
        out += {static_cast<char>(0xF0 | (c >> 18)), static_cast<char>(0x80 | ((c >> 12) & 0x3F)),
                static_cast<char>(0x80 | ((c >> 6) & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
    return out;
}

// The characters found so far, each with the first place it was seen.
class Characters {
public:
    void Add(const std::string& text, const std::string& source) {
        for (std::size_t i = 0; i < text.size();) {
            char32_t c = next_codepoint(text, i);
            if (!Invisible(c)) first_seen_.try_emplace(c, source);
        }
    }
    const std::map<char32_t, std::string>& All() const { return first_seen_; }

private:
    std::map<char32_t, std::string> first_seen_;
};

// Lists each character that none of the set's fonts provides, by SDL_ttf's own glyph query.
std::string Missing(const Characters& characters) {
    FontSet& fonts = FontSet::shared();
    std::string tried;
    for (const auto& [family, file] : fonts.regular_faces()) tried += (tried.empty() ? "" : ", ") + file;
    std::ostringstream missing;
    for (const auto& [c, source] : characters.All()) {
        bool provided = false;
        for (const auto& [family, file] : fonts.regular_faces()) {
            TTF_Font* font = fonts.font({family, false, false}, 64);
            provided = provided || (font && TTF_GlyphIsProvided32(font, c));
        }
        if (!provided)
            missing << "U+" << std::hex << std::uppercase << static_cast<std::uint32_t>(c) << std::dec << " '" << Utf8(c)
                    << "' from " << source << "\n";
    }
    std::string list = missing.str();
    return list.empty() ? list : list + "fonts tried: " + tried;
}

nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    return nlohmann::json::parse(in);
}

void AddStrings(const nlohmann::json& value, const std::string& source, bool shaped, Characters& characters) {
    if (value.is_string()) {
        std::string text = value.get<std::string>();
        characters.Add(text, source);
        if (shaped) characters.Add(platform::shape_rtl(text, platform::DigitStyle::Keep), source + " (shaped)");
    } else if (value.is_object()) {
        for (const auto& [key, item] : value.items()) AddStrings(item, source + " " + key, shaped, characters);
    } else if (value.is_array()) {
        for (const auto& item : value) AddStrings(item, source, shaped, characters);
    }
}

// The words a player can look up: the grid words of every level of the three catalogues, one in
// ten of them (the whole list costs a minute in German, whose entries are long).
std::vector<std::string> SampleOfLevelWords() {
    std::set<std::string> words;
    for (const char* catalogue : {"career", "daily", "online"}) {
        std::ifstream in(kSource + "/data/levels/" + catalogue + ".tsv");
        std::string line;
        std::getline(in, line);
        std::vector<std::string> header;
        std::stringstream head(line);
        for (std::string column; std::getline(head, column, '\t');) header.push_back(column);
        while (std::getline(in, line)) {
            std::stringstream row(line);
            std::string column;
            for (std::size_t i = 0; std::getline(row, column, '\t'); ++i) {
                if (i >= header.size() || header[i] != "GridWords") continue;
                std::stringstream grid(column);
                for (std::string placed; std::getline(grid, placed, '-');) words.insert(placed.substr(0, placed.find('@')));
            }
        }
    }
    std::vector<std::string> sample;
    std::size_t n = 0;
    for (const auto& word : words)
        if (n++ % 10 == 0) sample.push_back(word);
    return sample;
}

TEST(GlyphCoverage, EverySpritePictureHasAGlyph) {
    Characters characters;
    nlohmann::json catalogue = ReadJson(kSource + "/data/sprites/catalogue.json");
    for (const auto& [name, sprite] : catalogue["sprites"].items())
        if (sprite.contains("glyph")) characters.Add(sprite["glyph"].get<std::string>(), "sprite " + name);
    ASSERT_FALSE(characters.All().empty());
    EXPECT_EQ(Missing(characters), "");
}

TEST(GlyphCoverage, EveryTextOfTheLocalisationTablesHasAGlyph) {
    Characters characters;
    nlohmann::json languages = ReadJson(kSource + "/data/localization/languages.json");
    for (const auto& language : languages) {
        std::string file = language.get<std::string>() + ".json";
        AddStrings(ReadJson(kSource + "/data/localization/" + file), "table " + file, language == "ar", characters);
    }
    ASSERT_GT(characters.All().size(), 100u);
    EXPECT_EQ(Missing(characters), "");
}

TEST(GlyphCoverage, TheLookUpsAnswersHaveGlyphs) {
    std::vector<std::string> words = SampleOfLevelWords();
    ASSERT_GT(words.size(), 400u);
    Characters characters;
    quabon::server::TranslationStore translations;
    for (const auto& language : quabon::server::kFreeDictLanguages) {
        const auto* dictionaries = translations.For(language.code);
        ASSERT_NE(dictionaries, nullptr) << language.code;
        std::size_t answered = 0;
        for (const auto& word : words) {
            std::string text = quabon::server::TranslationText(*dictionaries, word);
            answered += !text.empty();
            std::string source = std::string("the ") + language.code + " translation of '" + word + "'";
            characters.Add(text, source);
            // The game shapes Arabic before it draws it.
            if (std::string(language.code) == "ar") characters.Add(platform::shape_rtl(text, platform::DigitStyle::Keep), source + " (shaped)");
        }
        EXPECT_GT(answered, 0u) << language.code;
    }
    quabon::server::WordNetStore wordnet;
    for (const auto& word : words)
        for (const auto& sense : wordnet.Senses(word)) {
            characters.Add(sense.definition, "the definition of '" + word + "'");
            for (const auto& example : sense.examples) characters.Add(example, "an example of '" + word + "'");
        }
    EXPECT_EQ(Missing(characters), "");
}

}  // namespace
}  // namespace draw
