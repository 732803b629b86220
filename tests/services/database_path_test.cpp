/*
 * Pins down which texts parse as a database path and when one path contains another.
 */
#include "services/cloud/database_path.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace services {
namespace {

TEST(DatabasePathTest, AcceptsSegmentsOfTheFixedCharacterSet) {
    for (const char* text : {"users", "users/Ab3x9", "users/a_b-c/Current_Level"}) {
        auto path = DatabasePath::parse(text);
        ASSERT_TRUE(path.ok()) << text;
        EXPECT_EQ(path->text(), text);
    }
}

TEST(DatabasePathTest, RefusesAnythingThatCouldLeaveItsTree) {
    // Only 129 characters are tried, which shows that this length is refused but not where the
    // limit lies.
    const std::string long_segment(129, 'a');
    // The explicit length 9 keeps the NUL and the b after it; without it the string would end at
    // "users/a" and the NUL would go untested.
    for (const std::string& text : std::vector<std::string>{"", "/", "/users", "users/", "users//x", "..", "users/../admin", "users/.", "users/a.b",
                             "users/a b", "users/x'); DROP TABLE nodes;--", "users/%", "users/a\\b", "users/\xc3\xa9",
                             std::string("users/a\0b", 9), "users/" + long_segment}) {
        EXPECT_FALSE(DatabasePath::parse(text).ok()) << text;
    }
}

TEST(DatabasePathTest, ContainsOnlyWholeSegments) {
    auto users = *DatabasePath::parse("users/ab");
    EXPECT_TRUE(users.contains(*DatabasePath::parse("users/ab")));
    EXPECT_TRUE(users.contains(*DatabasePath::parse("users/ab/PlayerName")));
    // "users/abc" begins with the text "users/ab", so a plain prefix comparison would accept it.
    EXPECT_FALSE(users.contains(*DatabasePath::parse("users/abc")));
    EXPECT_FALSE(users.contains(*DatabasePath::parse("users")));
}

}  // namespace
}  // namespace services
