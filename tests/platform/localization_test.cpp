/*
 * Checks how a language is picked, how texts are looked up by key and how listeners hear of a
 * change. The first test loads the shipped tables from the assets folder; the others build a small
 * library by hand in a fixture, so their results don't depend on the shipped texts. Each fixture
 * test gets a fresh library, so a language or listener set in one doesn't reach the next.
 */
#include <gtest/gtest.h>

#include "platform/config/paths.h"
#include "platform/text/localization.h"

namespace platform {
namespace {

TEST(LocalizationTest, ShippedTablesCoverTheSevenLanguages) {
    auto library = Localization::load(assets_dir() / "localization");
    ASSERT_TRUE(library.ok()) << library.error().message;
    for (const char* code : {"ar", "en", "tr", "fr", "pt", "de", "es"}) {
        EXPECT_TRUE((*library)->has_language(code)) << code;
        ASSERT_TRUE((*library)->set_language(code));
        EXPECT_EQ((*library)->current_language(), code);
        // A missing key comes back as the key itself, so any text other than "Back" proves that
        // the table holds its own entry. In English the text and the key may be equal.
        if (std::string(code) != "en") {
            EXPECT_NE((*library)->text("Back"), "Back") << code;
        }
    }
}

class LocalizationRules : public ::testing::Test {
protected:
    void SetUp() override {
        // The start test expects en, which goes in first, for an unknown stored code. "Menu"
        // stands in this table alone, so it is a missing key once tr is chosen.
        library.add_language("en", {{"Back", "Back"}, {"Menu", "Menu"}});
        library.add_language("ar", {{"Back", "\xD8\xB1\xD8\xAC\xD9\x88\xD8\xB9"}});
        library.add_language("tr", {{"Back", "Geri"}});
    }
    Localization library;
};

TEST_F(LocalizationRules, StartsInTheStoredLanguageElseTheFirst) {
    struct Case {
        const char* stored;
        // Codes must match exactly: "TR" is as unknown as "ja" or an empty code, and all three
        // start in en.
        const char* started;
    } cases[] = {{"tr", "tr"}, {"ar", "ar"}, {"ja", "en"}, {"", "en"}, {"TR", "en"}};
    for (const auto& c : cases) {
        library.start(c.stored);
        EXPECT_EQ(library.current_language(), c.started) << c.stored;
    }
}

TEST_F(LocalizationRules, ChangingLanguageRaisesTheEventAfterTheChange) {
    std::vector<std::string> seen;
    int first = library.add_language_changed([&](Localization& l) { seen.push_back(l.current_language() + ":" + l.text("Back")); });
    // Declared before the call because the listener captures it by reference; the id is known only
    // once add_language_changed has returned.
    int second = 0;
    second = library.add_language_changed([&](Localization& l) {
        seen.push_back("second");
        // Removing a listener from inside its own call must not disturb the round that is running.
        l.remove_language_changed(second);
    });
    EXPECT_TRUE(library.set_language("tr"));
    EXPECT_TRUE(library.set_language("tr"));  // choosing the current language raises it again
    EXPECT_FALSE(library.set_language("xx"));
    EXPECT_EQ(library.current_language(), "tr");
    // The first change calls both listeners in the order they were added, the second only the one
    // left, and the refused "xx" none. "Geri" in the first entry shows that the new table is
    // already in use when the event comes.
    EXPECT_EQ(seen, (std::vector<std::string>{"tr:Geri", "second", "tr:Geri"}));
    library.remove_language_changed(first);
    EXPECT_FALSE(library.has_language_changed_listeners());
}

TEST_F(LocalizationRules, AMissingKeyGivesTheKeyItself) {
    library.start("tr");
    EXPECT_EQ(library.text("Menu"), "Menu");
    EXPECT_EQ(library.text("Build A Challenge"), "Build A Challenge");
}

}  // namespace
}  // namespace platform
