/*
 * Checks the command-line parser from both sides: one list that sets eight options is read back
 * field by field, and a table of unusable lists must each leave a message in error. An empty error
 * means success, so the first test asserts it before it reads the options.
 */
#include "app/app_options.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(AppOptions, ReadsEveryFlag) {
    ParsedOptions p = ParseAppOptions({"--headless", "--frames", "30", "--seconds", "2.5", "--screenshot", "shot.png",
                                       "--data-dir", "/tmp/q", "--offline", "--opened-from-reminder", "Come back",
                                       "--pace", "4"});
    ASSERT_EQ(p.error, "");
    EXPECT_TRUE(p.options.headless);
    EXPECT_EQ(p.options.frames, 30);
    EXPECT_DOUBLE_EQ(*p.options.seconds, 2.5);
    EXPECT_EQ(p.options.screenshot, "shot.png");
    EXPECT_EQ(p.options.data_dir, "/tmp/q");
    EXPECT_TRUE(p.options.offline);
    EXPECT_EQ(p.options.opened_from_reminder, "Come back");
    EXPECT_DOUBLE_EQ(*p.options.pace, 4);
    // Without its flag the option stays empty, which callers can tell from a given value.
    EXPECT_FALSE(ParseAppOptions({}).options.opened_from_reminder);
    EXPECT_FALSE(ParseAppOptions({}).options.pace) << "as fast as it goes";
}

TEST(AppOptions, RejectsWhatItCannotUse) {
    // Each row is a whole argument list, so args[0] names the flag that failed.
    for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
             {"--frames"}, {"--frames", "0"}, {"--frames", "3x"}, {"--seconds", "-1"}, {"--seconds", "nan"},
             {"--screenshot"}, {"--data-dir"}, {"--data-dir", ""}, {"--opened-from-reminder"}, {"--fullscreen"},
             {"--pace"}, {"--pace", "0"}, {"--pace", "-2"}, {"--pace", "inf"}}) {
        EXPECT_NE(ParseAppOptions(args).error, "") << args[0];
    }
}

}  // namespace
}  // namespace app
