/*
 * Exercises reading and writing of plain structs as JSON, where each struct's json_fields() pairs
 * member names with member pointers and so drives both directions. Reading is lenient about absent
 * and unknown members but strict about types and number ranges, and reports failure as an error
 * value that names the offending path. A second, parameterised suite checks the nesting bound
 * through both parse entry points, using generated text on either side of the limit.
 */
#include <gtest/gtest.h>

#include "platform/json/bounded_parse.h"
#include "platform/json/json_record.h"

namespace platform {
namespace {

struct ExampleUsage {
    std::string Text;
    static constexpr auto json_fields() { return std::make_tuple(json::field("Text", &ExampleUsage::Text)); }
};

struct Definition {
    std::string Text;
    std::string PartOfSpeech;
    float Score = 0;
    // Optional, so that an absent list stays distinct from an empty one; without a value it is
    // written as null.
    std::optional<std::vector<ExampleUsage>> ExampleUses;
    static constexpr auto json_fields() {
        return std::make_tuple(json::field("Text", &Definition::Text), json::field("PartOfSpeech", &Definition::PartOfSpeech),
                               json::field("Score", &Definition::Score), json::field("ExampleUses", &Definition::ExampleUses));
    }
};

struct SettingsAnswer {
    std::vector<std::string> StringValues;
    // A default other than zero lets a test tell a member left alone from one that was zeroed.
    int retryTimes = 5;
    bool flag = false;
    static constexpr auto json_fields() {
        return std::make_tuple(json::field("StringValues", &SettingsAnswer::StringValues),
                               json::field("retryTimes", &SettingsAnswer::retryTimes), json::field("flag", &SettingsAnswer::flag));
    }
};

TEST(JsonRecordTest, MissingMembersKeepDefaultsAndExtraMembersAreIgnored) {
    // Three kinds of leniency at once: retryTimes is absent and stays 5, Error has no matching
    // field and is skipped, and a null flag leaves false in place without failing the read.
    auto answer = json::read<SettingsAnswer>(R"({"StringValues": ["online_unlock_level|9"], "Error": {"x": 1}, "flag": null})");
    ASSERT_TRUE(answer.ok()) << answer.error().message;
    EXPECT_EQ(answer->StringValues, std::vector<std::string>{"online_unlock_level|9"});
    EXPECT_EQ(answer->retryTimes, 5);
    EXPECT_FALSE(answer->flag);
}

TEST(JsonRecordTest, CaseInsensitiveNamesPreferAnExactMatch) {
    std::string text = R"([{"text": "a fruit", "partofspeech": "noun", "exampleuses": [{"TEXT": "an <ex>apple</ex>"}]},
                           {"Text": "exact", "TEXT": "other"}, {}])";
    // The second element holds both "Text" and "TEXT", which match the same field once case is
    // ignored; the exact spelling has to win. The empty third element leaves its optional list
    // unset.
    auto loose = json::read<std::vector<Definition>>(text, json::NameMatch::IgnoreCase);
    ASSERT_TRUE(loose.ok()) << loose.error().message;
    ASSERT_EQ(loose->size(), 3u);
    EXPECT_EQ((*loose)[0].Text, "a fruit");
    EXPECT_EQ((*loose)[0].PartOfSpeech, "noun");
    ASSERT_TRUE((*loose)[0].ExampleUses.has_value());
    EXPECT_EQ((*loose)[0].ExampleUses->at(0).Text, "an <ex>apple</ex>");
    EXPECT_EQ((*loose)[1].Text, "exact");
    EXPECT_FALSE((*loose)[2].ExampleUses.has_value());

    // Without IgnoreCase, "text" is just an unknown member, so the read still succeeds and Text
    // keeps its empty default.
    auto strict = json::read<std::vector<Definition>>(text);
    ASSERT_TRUE(strict.ok());
    EXPECT_EQ((*strict)[0].Text, "");
}

TEST(JsonRecordTest, MalformedOrMistypedTextIsAnErrorValue) {
    struct Case {
        const char* text;
        const char* names;  // part of the error message
    } cases[] = {
        {"", "malformed"},
        {"{\"StringValues\": [", "malformed"},
        {"{'single': 1}", "malformed"},
        {"[1, 2]", "(root)"},
        {R"({"StringValues": "notalist"})", "StringValues"},
        {R"({"StringValues": [1, {}]})", "StringValues[1]"},
        {R"({"retryTimes": "five"})", "retryTimes"},
        {R"({"retryTimes": 1.5})", "retryTimes"},
        {R"({"retryTimes": 99999999999})", "retryTimes"},
        {R"({"flag": 1})", "flag"},
    };
    // The message has to lead to the bad value: in [1, {}] it names StringValues[1], so the number
    // at index 0 is not what gets refused. Numbers are not bent to fit either: 1.5 is not whole,
    // 99999999999 exceeds a 32-bit int, and 1 is no substitute for true.
    for (const auto& c : cases) {
        auto answer = json::read<SettingsAnswer>(c.text);
        ASSERT_FALSE(answer.ok()) << c.text;
        EXPECT_NE(answer.error().message.find(c.names), std::string::npos) << c.text << " -> " << answer.error().message;
    }
}

struct WideNumbers {
    std::int64_t Signed = 0;
    std::uint64_t Unsigned = 0;
    static constexpr auto json_fields() {
        return std::make_tuple(json::field("Signed", &WideNumbers::Signed), json::field("Unsigned", &WideNumbers::Unsigned));
    }
};

// Floating-point texts at the edges of the 64-bit ranges: 2^63 and 2^64 are the first values that do
// not fit, and the largest integers stored as doubles round up to exactly those.
TEST(JsonRecordTest, WholeFloatsAtThe64BitEdgesAreReadOnlyWhenTheyFit) {
    struct Case {
        const char* text;
        bool fits;
    } cases[] = {
        {R"({"Signed": 9223372036854775808.0})", false},   // 2^63
        {R"({"Signed": 9.3e18})", false},
        {R"({"Signed": -9223372036854775808.0})", true},   // -2^63
        {R"({"Signed": -9223372036854777856.0})", false},  // next double below -2^63
        {R"({"Signed": 9223372036854774784.0})", true},    // largest double below 2^63
        {R"({"Unsigned": 18446744073709551616.0})", false},  // 2^64
        {R"({"Unsigned": 18446744073709549568.0})", true},   // largest double below 2^64
        {R"({"Unsigned": -1.0})", false},
        {R"({"Unsigned": 1e400})", false},
    };
    // Doubles just below 2^63 are 1024 apart and just below 2^64 are 2048 apart, so the accepted
    // texts are 2^63 - 1024 and 2^64 - 2048. A range check against the integer maximum converted
    // to double would compare with 2^63 or 2^64 itself and let the first bad value through.
    for (const auto& c : cases) {
        auto read = json::read<WideNumbers>(c.text);
        EXPECT_EQ(read.ok(), c.fits) << c.text;
    }
    // Success alone would not reveal a clamped or wrapped result, so the values at two accepted
    // edges are compared exactly.
    auto low = json::read<WideNumbers>(R"({"Signed": -9223372036854775808.0, "Unsigned": 18446744073709549568.0})");
    ASSERT_TRUE(low.ok());
    EXPECT_EQ(low->Signed, std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(low->Unsigned, 18446744073709549568ull);
}

// Members are written in the order json_fields() lists them, so reordering that tuple changes the
// text. The score 2.5 is exact in binary, which keeps its printed form short.
TEST(JsonRecordTest, WritingKeepsTheFieldOrderAndReadsBack) {
    Definition definition{"to eat", "verb", 2.5f, std::vector<ExampleUsage>{{"we eat"}}};
    std::string text = json::write(definition);
    EXPECT_EQ(text, R"({"Text":"to eat","PartOfSpeech":"verb","Score":2.5,"ExampleUses":[{"Text":"we eat"}]})");
    auto back = json::read<Definition>(text);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back->ExampleUses->at(0).Text, "we eat");
    EXPECT_EQ(json::write(Definition{}), R"({"Text":"","PartOfSpeech":"","Score":0.0,"ExampleUses":null})");
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

struct NestingCase {
    // Also becomes the test's name suffix, so it may hold only letters, digits and underscores and
    // must be unique in the suite.
    const char* name;
    std::string text;
    bool kept;
};

class JsonNesting : public ::testing::TestWithParam<NestingCase> {};

// Text from outside nests no deeper than the bound; brackets inside strings are text, not nesting.
TEST_P(JsonNesting, DeepTextIsRefusedBeforeItIsParsed) {
    const NestingCase& c = GetParam();
    auto parsed = json::parse_bounded(c.text);
    EXPECT_EQ(!parsed.is_discarded(), c.kept) << c.name;
    // Both entry points must agree: parse_bounded signals refusal with a discarded value, parse
    // with a result that converts to false.
    EXPECT_EQ(bool(json::parse(c.text)), c.kept) << c.name;
}

// Wraps inner in depth arrays: Nested(2) gives [[1]].
std::string Nested(std::size_t depth, const std::string& inner = "1") {
    return std::string(depth, '[') + inner + std::string(depth, ']');
}

// The string cases test where a string ends. In EscapedQuoteKeepsTheString the escaped quote
// leaves the string open, so the braces after it are text. In DeepAfterAString the backslash is
// itself escaped, so the next quote does close the string, and the outer array plus kMaxJsonDepth
// inner ones make one level too many.
INSTANTIATE_TEST_SUITE_P(
    Texts, JsonNesting,
    ::testing::Values(NestingCase{"AtTheBound", Nested(json::kMaxJsonDepth), true},
                      NestingCase{"OneBeyond", Nested(json::kMaxJsonDepth + 1), false},
                      NestingCase{"ObjectsCountToo", [] {
                                      std::string text;
                                      // The inclusive end opens kMaxJsonDepth + 1 objects, one
                                      // past the bound, matching the closing braces below.
                                      for (std::size_t i = 0; i <= json::kMaxJsonDepth; ++i) text += "{\"a\":";
                                      return text + "1" + std::string(json::kMaxJsonDepth + 1, '}');
                                  }(), false},
                      NestingCase{"BracketsInAString", "[\"" + std::string(500, '[') + "\"]", true},
                      NestingCase{"EscapedQuoteKeepsTheString", "[\"\\\"" + std::string(500, '{') + "\"]", true},
                      NestingCase{"DeepAfterAString", "[\"a\\\\\"," + Nested(json::kMaxJsonDepth) + "]", false},
                      NestingCase{"VeryDeep", Nested(200000), false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform
