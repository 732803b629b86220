// The shipped localisation tables against the keys the game's code asks for, and against each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/config/paths.h"
#include "platform/text/arabic_shaper.h"
#include "platform/text/localization.h"
#include "utf8_text.h"

namespace platform {
namespace {

// The calls through which game code takes a text by key: the library's own text(key), the game's
// Localize, LocalizedText and SetLocalizedText, and the fill(element, key) helpers of the popups.
// Every string literal among such a call's own arguments is a key.
const std::set<std::string> kLookupCalls = {"text", "Localize", "LocalizedText", "SetLocalizedText", "fill"};
// text is a common word; only a member call (.text( or ->text() counts.
const std::set<std::string> kMemberOnlyCalls = {"text"};

struct KeyUse {
    std::string key;
    std::string where;  // file:line
};

// The source with comments blanked (lines kept) so that nothing inside a comment is read as code.
std::string WithoutComments(const std::string& source) {
    std::string out = source;
    enum { Code, Line, Block, Literal, Char } state = Code;
    for (std::size_t i = 0; i < out.size(); ++i) {
        char c = out[i];
        char next = i + 1 < out.size() ? out[i + 1] : '\0';
        switch (state) {
            case Code:
                if (c == '/' && next == '/') state = Line, out[i] = ' ';
                else if (c == '/' && next == '*') state = Block, out[i] = ' ', out[++i] = ' ';
                else if (c == '"') state = Literal;
                else if (c == '\'') state = Char;
                break;
            case Line:
                if (c == '\n') state = Code;
                else out[i] = ' ';
                break;
            case Block:
                if (c == '*' && next == '/') state = Code, out[i] = ' ', out[++i] = ' ';
                else if (c != '\n') out[i] = ' ';
                break;
            case Literal:
            case Char:
                if (c == '\\') ++i;
                else if ((state == Literal && c == '"') || (state == Char && c == '\'')) state = Code;
                break;
        }
    }
    return out;
}

// The position of the quote that closes the literal opening at start.
std::size_t LiteralEnd(const std::string& source, std::size_t start) {
    std::size_t k = start + 1;
    while (k < source.size() && source[k] != source[start]) k += source[k] == '\\' ? 2 : 1;
    return k;
}

bool IsIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The keys of every lookup call in one source text.
std::vector<KeyUse> ScanKeys(const std::string& raw, const std::string& file) {
    const std::string source = WithoutComments(raw);
    std::vector<KeyUse> uses;
    auto line_of = [&](std::size_t pos) { return 1 + std::count(source.begin(), source.begin() + pos, '\n'); };
    for (std::size_t i = 0; i < source.size(); ++i) {
        if (source[i] == '"' || source[i] == '\'') {  // a name inside a literal is no call
            i = LiteralEnd(source, i);
            continue;
        }
        if (!IsIdentifierChar(source[i]) || (i > 0 && IsIdentifierChar(source[i - 1]))) continue;
        std::size_t end = i;
        while (end < source.size() && IsIdentifierChar(source[end])) ++end;
        std::string name = source.substr(i, end - i);
        std::size_t open = end;
        while (open < source.size() && std::isspace(static_cast<unsigned char>(source[open]))) ++open;
        bool member = (i >= 1 && source[i - 1] == '.') || (i >= 2 && source.compare(i - 2, 2, "->") == 0);
        if (open >= source.size() || source[open] != '(' || !kLookupCalls.count(name) ||
            (kMemberOnlyCalls.count(name) && !member)) {
            i = end - 1;
            continue;
        }
        // The call's own arguments: a literal (adjacent literals joined) that is a whole argument or
        // a whole branch of a choice, between "(", ",", "?" or ":" and ",", ")" or ":".
        int depth = 0;
        char before = '\0';
        std::string pending;
        bool has_pending = false, pending_ok = false;
        std::size_t pending_pos = 0;
        auto settle = [&](char after) {
            if (has_pending && pending_ok && std::string_view(",):").find(after) != std::string_view::npos)
                uses.push_back({pending, file + ":" + std::to_string(line_of(pending_pos))});
            has_pending = false;
            pending.clear();
        };
        for (std::size_t j = open; j < source.size(); ++j) {
            char c = source[j];
            if (c == '"' || c == '\'') {
                std::size_t close = LiteralEnd(source, j);
                if (c == '"' && depth == 1) {
                    if (!has_pending) {
                        pending_pos = j;
                        pending_ok = std::string_view("(,?:").find(before) != std::string_view::npos;
                    }
                    for (std::size_t k = j + 1; k < close; ++k) {
                        if (source[k] == '\\' && k + 1 < close) ++k;
                        pending += source[k];
                    }
                    has_pending = true;
                }
                j = close;
                continue;
            }
            if (std::isspace(static_cast<unsigned char>(c))) continue;
            if (depth == 1) settle(c);
            if (c == '(' || c == '[' || c == '{') ++depth;
            if (c == ')' || c == ']' || c == '}') {
                if (--depth == 0) break;
            }
            if (depth == 1) before = c;
        }
        i = end - 1;
    }
    return uses;
}

TEST(LocalizationKeyScanTest, FindsTheKeysOfEveryCallForm) {
    struct Case {
        const char* what;
        const char* source;
        std::vector<std::string> keys;
    } cases[] = {
        {"library", "auto t = services->localization().text(\"Back\");", {"Back"}},
        {"library by reference", "library.text( \"Menu\" )", {"Menu"}},
        {"free function named text", "text(\"NotAKey\")", {}},
        {"Localize", "StringExtensions::Localize(\"Build A Challenge\")", {"Build A Challenge"}},
        {"LocalizedText", "x = LocalizedText(\"Next\") + y;", {"Next"}},
        {"filling an element", "SetLocalizedText(NoNetTitle, \"NoNetTitle\");", {"NoNetTitle"}},
        {"fill helper", "fill(ReconnectUp, \"ReconnectUpper\");", {"ReconnectUpper"}},
        {"over lines", "SetLocalizedText(\n    Title,\n    \"ADTitle\");", {"ADTitle"}},
        {"both sides of a choice", "SetLocalizedText(Btn, spins > 0 ? \"ShuffleBtn\" : \"WatchAD\");",
         {"ShuffleBtn", "WatchAD"}},
        {"nested call's literal is not a key", "LocalizedText(Pick(\"Other\"))", {}},
        {"a literal built on is not a key", "Localize(prefix + \"x\")", {}},
        {"in a comment", "// LocalizedText(\"Gone\")\n/* Localize(\"Gone2\") */ int x;", {}},
        {"in a string", "log(\"LocalizedText(\\\"Quoted\\\")\");", {}},
        {"longer name", "MyLocalizedText(\"Mine\"); LocalizedTextOf(\"Mine2\");", {}},
        {"several calls", "Localize(\"A\"); Localize(\"B\");", {"A", "B"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> found;
        for (const auto& use : ScanKeys(c.source, "f")) found.push_back(use.key);
        EXPECT_EQ(found, c.keys) << c.what;
    }
    auto uses = ScanKeys("int a;\n\nSetLocalizedText(t,\n \"Play\");", "app/x.cpp");
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(uses[0].where, "app/x.cpp:4");
}

// Game code lives in every top folder of the source tree but these.
const std::set<std::string> kNotGameCode = {"build", "tests", "bench", "tools", "scripts", "cmake", "data", "engine", "fuzz"};

std::vector<KeyUse> KeysUsedByTheCode() {
    const std::filesystem::path root = QUABON_SOURCE_DIR;
    std::vector<KeyUse> uses;
    for (const auto& top : std::filesystem::directory_iterator(root)) {
        std::string name = top.path().filename().string();
        if (!top.is_directory() || name.empty() || name[0] == '.' || kNotGameCode.count(name)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(top.path())) {
            std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            auto found = ScanKeys(text.str(), std::filesystem::relative(entry.path(), root).string());
            uses.insert(uses.end(), found.begin(), found.end());
        }
    }
    return uses;
}

class ShippedTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto loaded = Localization::load(assets_dir() / "localization");
        ASSERT_TRUE(loaded.ok()) << loaded.error().message;
        library = std::move(*loaded);
        english = library->table("en");
        ASSERT_NE(english, nullptr);
    }
    std::unique_ptr<Localization> library;
    const Localization::Table* english = nullptr;
};

const char* const kLanguages[] = {"en", "ar", "tr", "fr", "pt", "de", "es"};

TEST_F(ShippedTablesTest, EveryKeyTheCodeUsesIsInEveryTable) {
    auto uses = KeysUsedByTheCode();
    // The connection-retry popup's texts are taken by key, so the scan cannot come back empty.
    ASSERT_FALSE(uses.empty());
    for (const char* code : kLanguages) {
        const auto* table = library->table(code);
        ASSERT_NE(table, nullptr) << code;
        for (const auto& use : uses)
            EXPECT_TRUE(table->count(use.key)) << "key \"" << use.key << "\" (" << use.where << ") is missing from the "
                                               << code << " table";
    }
}

TEST_F(ShippedTablesTest, EveryTableHasTheKeysOfTheEnglishOne) {
    for (const char* code : kLanguages) {
        const auto* table = library->table(code);
        ASSERT_NE(table, nullptr) << code;
        for (const auto& [key, text] : *english)
            EXPECT_TRUE(table->count(key)) << "key \"" << key << "\" is missing from the " << code << " table";
        for (const auto& [key, text] : *table)
            EXPECT_TRUE(english->count(key)) << "key \"" << key << "\" of the " << code << " table is not in the en table";
    }
}

TEST_F(ShippedTablesTest, TextsInTheSevenLanguages) {
    struct Case {
        const char* code;
        const char* key;
        const char* text;
    } cases[] = {
        {"en", "Build A Challenge", "Build a Challenge"},
        {"en", "DailyTitle", "Daily Challenge"},
        {"ar", "Back", "رجوع"},
        {"ar", "Mercury", "عطارد"},
        {"tr", "Play", "Oyna"},
        {"tr", "Friends List", "Arkadaş Listesi"},
        {"fr", "Continue", "Continuer"},
        {"fr", "Leaderboard", "Classement"},
        {"pt", "Earth", "Terra"},
        {"pt", "Retry", "Tentar de novo"},
        {"de", "Menu", "Menü"},
        {"de", "Delete", "Löschen"},
        {"es", "Next", "Siguiente"},
        {"es", "Draw", "Empate"},
        // The app-language labels name each language in its own words, in every table.
        {"fr", "Arabic", "العربية"},
        {"ar", "Turkish", "Türkçe"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(library->set_language(c.code)) << c.code;
        EXPECT_EQ(library->text(c.key), c.text) << c.code << " " << c.key;
    }
}

TEST_F(ShippedTablesTest, FormatsKeepTheirPlaceholderInEveryLanguage) {
    for (const char* key : {"RateUpMsg", "ConfirmMessage", "HouseAdRewardIn"}) {
        for (const char* code : kLanguages) {
            library->start(code);
            std::string text = library->text(key);
            auto first = text.find("{0}");
            EXPECT_NE(first, std::string::npos) << code << " " << key;
            EXPECT_EQ(text.find("{0}", first + 1), std::string::npos) << code << " " << key;
        }
    }
}

TEST_F(ShippedTablesTest, TextsFollowedByANumberEndInASpace) {
    // The number is appended without a separator ("Level " then 12).
    for (const char* key : {"XPLevel", "NormalCareerUp", "FinishedBeforeMsg", "PlanetCareerUp"}) {
        for (const char* code : kLanguages) {
            library->start(code);
            std::string text = library->text(key);
            ASSERT_FALSE(text.empty()) << code << " " << key;
            EXPECT_EQ(text.back(), ' ') << code << " " << key << ": \"" << text << "\"";
        }
    }
}

// The first level's two cards come in the order of play: the first ("CatMatch") introduces the
// wheel's letters for CAT, the second ("ActMatch") follows a found word and asks for ACT.
TEST_F(ShippedTablesTest, TheFirstLevelsCardsFitTheirOrder) {
    struct Words {
        std::string letters;             // single capital letters, in the order they stand
        std::vector<std::string> words;  // runs of two capitals or more
    };
    auto capitals = [](const std::string& text) {
        Words out;
        for (std::size_t i = 0; i < text.size();) {
            if (text[i] < 'A' || text[i] > 'Z') {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < text.size() && text[j] >= 'A' && text[j] <= 'Z') ++j;
            const bool inside_word = (i > 0 && std::isalpha(static_cast<unsigned char>(text[i - 1]))) ||
                                     (j < text.size() && std::isalpha(static_cast<unsigned char>(text[j])));
            if (j - i == 1 && !inside_word) out.letters += text[i];
            else if (j - i > 1) out.words.push_back(text.substr(i, j - i));
            i = j;
        }
        return out;
    };
    for (const char* code : kLanguages) {
        SCOPED_TRACE(code);
        library->start(code);
        const Words first = capitals(library->text("CatMatch")), second = capitals(library->text("ActMatch"));
        EXPECT_EQ(first.letters, "CAT") << "the first card names the letters to connect: " << library->text("CatMatch");
        EXPECT_EQ(first.words, std::vector<std::string>{"CAT"});
        EXPECT_EQ(second.letters, "") << library->text("ActMatch");
        EXPECT_EQ(second.words, std::vector<std::string>{"ACT"});
    }
}

TEST_F(ShippedTablesTest, ArabicTextsAreShapedForRightToLeftDisplay) {
    library->start("ar");
    // reh jeem waw ain: isolated reh, initial jeem, final waw, isolated ain; shown right to left.
    EXPECT_EQ(shape_rtl(library->text("Back"), DigitStyle::Eastern), utf8({0xFEC9, 0xFEEE, 0xFE9F, 0xFEAD}));
    // "level " then 12, shaped as a whole: the Eastern digits one, two at the left end, then the
    // word alef lam meem seen teh waw alef-maksura from its last letter to its first.
    EXPECT_EQ(shape_rtl(library->text("XPLevel") + "12", DigitStyle::Eastern),
              utf8({0x0661, 0x0662, ' ', 0xFEEF, 0xFEEE, 0xFE98, 0xFEB4, 0xFEE4, 0xFEDF, 0xFE8D}));
}

}  // namespace
}  // namespace platform
