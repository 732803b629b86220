/*
 * Checks how marked-up text is split into styled runs and how the tags are stripped for plain
 * display. A tag that parses changes the style of what follows and vanishes from the text; one
 * that does not parse stays as typed.
 */
#include "engine/ui/rich_text.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

TEST(RichText, TagsStyleRunsAndUnknownOrBrokenTagsStayAsText) {
    TextRun base;
    base.color = engine::Color::black();
    base.size = 40;
    // Closing tags with no text between them make no empty run, so five letters give exactly five
    // runs. The closed colour and bold no longer apply to d.
    auto runs = ParseRichText("a<b>b<color=#ff0000>c</color></b><size=80>d</size><i>e", base);
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].text, "a");
    EXPECT_TRUE(runs[1].bold);
    EXPECT_EQ(runs[1].text, "b");
    EXPECT_EQ(runs[2].color, engine::Color::FromBytes(255, 0, 0));
    EXPECT_TRUE(runs[2].bold);
    EXPECT_FLOAT_EQ(runs[3].size, 80);
    EXPECT_FALSE(runs[3].bold);
    EXPECT_TRUE(runs[4].italic) << "an unclosed tag lasts to the end";

    struct Case {
        const char* text;
        const char* shown;
    };
    const Case literal[] = {
        {"<u>x</u>", "<u>x</u>"},
        {"<color=#zz0000>x", "<color=#zz0000>x"},
        {"<size=-3>x", "<size=-3>x"},
        {"<size=12px>x", "<size=12px>x"},
        {"<size=12 >x", "<size=12 >x"},
        {"<size=>x", "<size=>x"},
        {"<size=nan>x", "<size=nan>x"},
        {"<size=inf>x", "<size=inf>x"},
        {"a < b", "a < b"},
        {"x</b>", "x</b>"},
        {"<b=1>x", "<b=1>x"},
        {"<color=red>x</color>", "x"},
        {"\xD8\xB3<b>\xD9\xA1</b>", "\xD8\xB3\xD9\xA1"},
    };
    // A closing tag with nothing open stays too, and the bytes of non-ASCII letters come through
    // whole when the tags around them are cut out.
    for (const Case& c : literal) EXPECT_EQ(StripRichText(c.text), c.shown) << c.text;
}

// Sizes come with outside words (players' names): past what a line can show they are clamped.
TEST(RichText, SizesAreClampedToWhatTheScreenCanShow) {
    TextRun base;
    base.size = 40;
    struct Case {
        const char* text;
        float size;
    } cases[] = {
        {"<size=142212>x", kMaxRichTextSize},
        {"<size=1e30>x", kMaxRichTextSize},
        {"<size=512>x", 512},
        {"<size=511.5>x", 511.5f},
        {"<size=0.5>x", 0.5f},
    };
    // Huge but finite sizes are accepted and cut to the maximum, unlike nan and inf, which leave
    // the tag as text. 512 and fractions below it pass unchanged.
    for (const Case& c : cases) {
        auto runs = ParseRichText(c.text, base);
        ASSERT_EQ(runs.size(), 1u) << c.text;
        EXPECT_EQ(runs[0].text, "x") << c.text;
        EXPECT_FLOAT_EQ(runs[0].size, c.size) << c.text;
    }
}

}  // namespace
}  // namespace ui
