#include <gtest/gtest.h>

#include "platform/text/arabic_shaper.h"
#include "utf8_text.h"

namespace platform {
namespace {

TEST(ArabicShaperTest, WordsTakeTheirPresentationFormsInDisplayOrder) {
    struct Case {
        const char* what;
        std::string input;
        std::string expected;
    } cases[] = {
        // kaf teh alef beh: initial, medial, final, isolated; shown right to left.
        {"book", utf8({0x0643, 0x062A, 0x0627, 0x0628}), utf8({0xFE8F, 0xFE8E, 0xFE98, 0xFEDB})},
        // The same word with its diacritics gives the same display form.
        {"book with diacritics", utf8({0x0643, 0x0650, 0x062A, 0x064E, 0x0627, 0x0628, 0x064C}),
         utf8({0xFE8F, 0xFE8E, 0xFE98, 0xFEDB})},
        // seen lam alef meem: lam and alef become one final lam-alef ligature.
        {"peace", utf8({0x0633, 0x0644, 0x0627, 0x0645}), utf8({0xFEE1, 0xFEFC, 0xFEB3})},
        // lam alef alone: the isolated ligature.
        {"no", utf8({0x0644, 0x0627}), utf8({0xFEFB})},
        // Two words: the word order is reversed too.
        {"two words", utf8({0x0628, 0x0627, 0x0628, ' ', 0x0643, 0x062A, 0x0627, 0x0628}),
         utf8({0xFE8F, 0xFE8E, 0xFE98, 0xFEDB, ' ', 0xFE8F, 0xFE8E, 0xFE91})},
    };
    for (const auto& c : cases) EXPECT_EQ(shape_rtl(c.input, DigitStyle::Keep), c.expected) << c.what;
}

TEST(ArabicShaperTest, DigitsKeepTheirOrderAndCanBecomeEastern) {
    // "door 12": the number stays left to right, at the left end of the right-to-left line.
    std::string input = utf8({0x0628, 0x0627, 0x0628, ' ', '1', '2'});
    EXPECT_EQ(shape_rtl(input, DigitStyle::Keep), utf8({'1', '2', ' ', 0xFE8F, 0xFE8E, 0xFE91}));
    EXPECT_EQ(shape_rtl(input, DigitStyle::Eastern), utf8({0x0661, 0x0662, ' ', 0xFE8F, 0xFE8E, 0xFE91}));
    // Eastern digits are Arabic numbers to the bidi rules, so a trailing sign goes to their left.
    EXPECT_EQ(shape_rtl("50$", DigitStyle::Eastern), utf8({'$', 0x0665, 0x0660}));
}

TEST(ArabicShaperTest, PlainTextPassesThroughUnchanged) {
    for (const char* text : {"", "Hello, World!", "Level 12 (x)", "Zürich \xC3\xA7"})
        EXPECT_EQ(shape_rtl(text, DigitStyle::Keep), text);
}

TEST(ArabicShaperTest, LinesAreShapedOneByOne) {
    std::string input = utf8({0x0644, 0x0627, '\n', 0x0643, 0x062A, 0x0627, 0x0628});
    EXPECT_EQ(shape_rtl(input, DigitStyle::Keep), utf8({0xFEFB, '\n', 0xFE8F, 0xFE8E, 0xFE98, 0xFEDB}));
}

TEST(ArabicShaperTest, RichTextTagsAreRemoved) {
    EXPECT_EQ(remove_rich_text_tags("<b>Hi</b> <color=#fff>there</color>"), "Hi there");
    EXPECT_EQ(remove_rich_text_tags("a < b"), "a < b");
    EXPECT_EQ(remove_rich_text_tags("<i>x"), "x");
}

}  // namespace
}  // namespace platform
