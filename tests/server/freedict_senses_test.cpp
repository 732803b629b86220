// How the translator reads one FreeDict entry: the shapes the Debian dictionaries give their senses in.
#include "server/translation/freedict_senses.h"

#include <gtest/gtest.h>

namespace quabon::server {
namespace {

// One row of the table: the raw entry text, the word looked up, and the expected result as a list
// of senses, each a list of translations. The name becomes part of the test's name, so it must be
// unique and hold only letters, digits or underscores.
struct EntryCase {
    const char* name;
    const char* entry;
    const char* word;
    Senses senses;
};

class EntryRead : public ::testing::TestWithParam<EntryCase> {};

// The nested lists are compared whole, so a wrong order, a lost sense or two senses run together
// all fail.
TEST_P(EntryRead, GivesTheTranslationsOfEachSense) { EXPECT_EQ(EntrySenses(GetParam().entry, GetParam().word), GetParam().senses); }

// Numbers separate senses and commas separate translations within one: "3. s'élancer, se
// précipiter" is one sense with two translations. In the "lead" row the "2." ends a line and its
// text follows on the next. "HOUSE" finds "house", so case does not matter. "CAT" stands only in
// the brackets of another headword's line, so that entry gives an empty list, as does one with no
// text after its headline.
INSTANTIATE_TEST_SUITE_P(
    Shapes, EntryRead,
    ::testing::Values(
        EntryCase{"Numbered", "run /rʌn/\n1. fonctionner\n2. fuite\n3. s'élancer, se précipiter\n", "run",
                  {{"fonctionner"}, {"fuite"}, {"s'élancer", "se précipiter"}}},
        EntryCase{"TagsExamplesAndReferences",
                  "house /hˈaʊs/\nHaus <neut>\n      \"build a house\"  - ein Haus bauen\n see: {houses}, {open house}\n   Synonym: {home}\n",
                  "HOUSE", {{"Haus"}}},
        EntryCase{"FieldsAndNotes", "Katze /kˈatsə/ <fem, n, sg>\n [zool.] cat <n>, feline <n> [formal]\n         Note: on a crane\n",
                  "katze", {{"cat", "feline"}}},
        EntryCase{"ANoteInBracketsBeforeAComma", "house /hˈaʊs/\n\nσπίτι  (το χτίριο), οίκος, στεγάζω\n", "house",
                  {{"σπίτι", "οίκος", "στεγάζω"}}},
        EntryCase{"NumbersTrailingTheSense", "lead //lid// <n>\n1. водачество 2.\nact of leading\n", "lead",
                  {{"водачество"}, {"act of leading"}}},
        EntryCase{"GroupedSenses", "act /ækt/\nI.  <V> 1.  działać\n 2.  [zachowywać się]  postępować (towards - wobec)\n - w trakcie\n",
                  "act", {{"działać"}, {"postępować"}}},
        EntryCase{"ExplanationsLeftOut", "trap /tɹˈap/\n1. (-ped, -ping) tuzak, kapan\n3. koku veya gaz çıkmasın diye borudaki kıvrım\n",
                  "trap", {{"tuzak", "kapan"}}},
        EntryCase{"AnotherHeadword", "computed axial tomography /kəm/ (CAT /kˈat/)\nSchichtröntgen <neut>\n", "cat", {}},
        EntryCase{"HeadlineOnly", "cat /kˈat/", "cat", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The three entries end the headword at a slash, a line break and an angle bracket in turn, and
// the space before the mark is dropped too.
TEST(EntryHeadword, EndsAtThePronunciationTagsOrNotes) {
    EXPECT_EQ(EntryHeadword("hús /hˈuːs/ <n>\nhouse\n"), "hús");
    EXPECT_EQ(EntryHeadword("dom\ncathedral\n"), "dom");
    EXPECT_EQ(EntryHeadword("Geschlecht <neut>\nhouse\n"), "Geschlecht");
}

}  // namespace
}  // namespace quabon::server
