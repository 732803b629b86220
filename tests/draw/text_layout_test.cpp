#include "platform/draw/text_layout.h"

#include <gtest/gtest.h>

#include "platform/draw/font_text_measurer.h"

namespace draw {
namespace {

TextBlock block(std::string text, float max_width = 0) {
    TextBlock b;
    b.runs = {{std::move(text), Color::black(), 100}};
    b.max_width = max_width;
    return b;
}

TEST(TextLayout, WidthGrowsWithTheStringAndHeightWithLines) {
    FontTextMeasurer measurer;
    float previous = 0;
    for (const char* text : {"a", "ab", "abc word", "abc word longer"}) {
        TextSize size = measurer.measure(block(text));
        EXPECT_GT(size.width, previous) << text;
        previous = size.width;
    }
    TextSize one = measurer.measure(block("line"));
    TextSize two = measurer.measure(block("line\nline"));
    EXPECT_NEAR(two.height, one.height * 2, 0.5f);
    EXPECT_EQ(measurer.measure(block("")).width, 0);
}

TEST(TextLayout, WrapsAtSpacesWithinTheMaxWidth) {
    FontSet& fonts = FontSet::shared();
    float word = fonts.width("word", {}, 100);
    TextLayout layout = layout_text(block("word word word", word * 2.5f), fonts);
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_LE(layout.lines[0].width, word * 2.5f);
    // A single word wider than the limit stays whole on its line.
    TextLayout narrow = layout_text(block("word", word / 2), fonts);
    EXPECT_EQ(narrow.lines.size(), 1u);
}

TEST(TextLayout, ArabicAndEasternDigitsUseAFontThatHasThem) {
    FontSet& fonts = FontSet::shared();
    if (!fonts.has_fonts()) GTEST_SKIP() << "no system fonts";
    auto segments = fonts.segment("Level \xD9\xA1\xD9\xA2 \xD8\xB3", false, false);  // "Level ١٢ س"
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_EQ(segments[0].font.family, FontFamily::Latin);
    EXPECT_NE(segments[1].font.family, FontFamily::Latin);
}

TEST(TextLayout, MalformedUtf8DoesNotStopLayout) {
    FontTextMeasurer measurer;
    TextSize size = measurer.measure(block(std::string("ab\xC3", 3)));
    EXPECT_GT(size.width, 0);
}

// A right-to-left string comes in visual order: its first words are at its right end, so they make
// the top line, and each line is filled from the right.
TEST(TextLayout, RightToLeftTextWrapsFromItsRightEnd) {
    FontSet& fonts = FontSet::shared();
    if (!fonts.has_fonts()) GTEST_SKIP() << "no system fonts";
    // Three Arabic words in visual order: the first read is the rightmost.
    const std::string first = "\xD8\xA7\xD8\xA8", second = "\xD8\xAA\xD8\xAB\xD8\xAC", third = "\xD8\xAD\xD8\xAE";
    const std::string visual = third + " " + second + " " + first;
    const float two = fonts.width(second + " " + first, fonts.segment(second, false, false).front().font, 100);
    TextLayout layout = layout_text(block(visual, two + 1), fonts);
    ASSERT_EQ(layout.lines.size(), 2u);
    std::string top, bottom;
    for (const auto& piece : layout.lines[0].pieces) top += piece.text;
    for (const auto& piece : layout.lines[1].pieces) bottom += piece.text;
    EXPECT_NE(top.find(first), std::string::npos) << "the first words read start the top line";
    EXPECT_NE(top.find(second), std::string::npos);
    EXPECT_EQ(bottom.find(first), std::string::npos);
    EXPECT_NE(bottom.find(third), std::string::npos);
    // Left-to-right text still fills its top line first.
    TextLayout latin = layout_text(block("one two three", fonts.width("one two ", {}, 100) + 1), fonts);
    ASSERT_EQ(latin.lines.size(), 2u);
    EXPECT_EQ(latin.lines[0].pieces.front().text.substr(0, 3), "one");
}

}  // namespace
}  // namespace draw
