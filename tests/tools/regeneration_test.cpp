/*
 * Takes the word lists through planning, generation and writing, and compares the resulting text
 * with the career, daily and online files in the repository, so a change in any of those steps
 * that alters the output shows here.
 */
#include <gtest/gtest.h>

#include "crossword/level_catalogue_writer.h"
#include "crossword/tsv_table.h"
#include "tools/levelgen/catalogue_generator.h"
#include "tools/levelgen/level_plan.h"

namespace quabon::levelgen {
namespace {

// Regenerating from the word lists gives the committed files byte for byte.
TEST(Regeneration, GivesTheCommittedBytes) {
    const std::string root = QUABON_SOURCE_DIR;
    WordListSource source;
    source.blocklist_path = root + "/data/words/blocklist.txt";
    const WordLists lists = LoadWordLists(source);
    const Catalogues catalogues = GenerateCatalogues(PlanCatalogues(lists), lists, 8);
    auto committed = [&](const char* name) {
        // An unreadable file becomes a text that no written catalogue should equal, so the
        // comparison fails.
        return crossword::ReadTextFile(root + "/data/levels/" + name).value_or("missing");
    };
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing both whole catalogues.
    EXPECT_TRUE(crossword::WriteCareerCatalogue(catalogues.career) == committed("career.tsv"));
    EXPECT_TRUE(crossword::WriteDailyCatalogue(catalogues.daily) == committed("daily.tsv"));
    EXPECT_TRUE(crossword::WriteOnlineCatalogue(catalogues.online) == committed("online.tsv"));
}

}  // namespace
}  // namespace quabon::levelgen
