// levelgen: writes the three built-in level catalogues.
//
//   levelgen [--out DIR] [--scowl DIR] [--blocklist FILE] [--threads N] [--check]
//
// --check validates the files already in DIR instead of writing them.

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

#include "crossword/level_catalogue_writer.h"
#include "tools/levelgen/catalogue_generator.h"
#include "tools/levelgen/catalogue_validator.h"

namespace {

// Binary mode keeps line ends as '\n' on every platform. Flushing before the test brings out
// errors in buffered data, and a file that could not be opened gives false too.
bool WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out.flush());
}

}  // namespace

// Exit codes are 0 for success, 1 for invalid catalogues or a failed run, and 2 for an unknown
// option or a missing value.
int main(int argc, char** argv) {
    using namespace quabon::levelgen;
    std::string out_dir = "data/levels";
    WordListSource source;
    source.blocklist_path = "data/words/blocklist.txt";
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
    int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    bool check = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument and moves `i` past it, so the loop does not read the value as an
        // option.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "levelgen: " << arg << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--out") out_dir = value();
        else if (arg == "--scowl") source.scowl_dir = value();
        else if (arg == "--blocklist") source.blocklist_path = value();
        else if (arg == "--threads") threads = std::stoi(value());
        else if (arg == "--check") check = true;
        else {
            std::cerr << "levelgen: unknown argument " << arg << "\n";
            return 2;
        }
    }
    try {
        if (check) {
            // Returns before the word lists are loaded, so checking needs only the catalogue
            // directory.
            std::vector<std::string> problems = ValidateCatalogueFiles(out_dir);
            for (const std::string& p : problems) std::cerr << p << "\n";
            std::cout << (problems.empty() ? "catalogues valid\n" : "catalogues invalid\n");
            return problems.empty() ? 0 : 1;
        }
        const WordLists lists = LoadWordLists(source);
        const CataloguePlans plans = PlanCatalogues(lists);
        // All levels are built in memory before the first file is opened for writing, so an
        // exception here leaves existing catalogues as they were.
        const Catalogues catalogues = GenerateCatalogues(plans, lists, threads);
        using namespace quabon::crossword;
        // The || stops at the first failed write; files written before it stay.
        if (!WriteFile(out_dir + "/career.tsv", WriteCareerCatalogue(catalogues.career)) ||
            !WriteFile(out_dir + "/daily.tsv", WriteDailyCatalogue(catalogues.daily)) ||
            !WriteFile(out_dir + "/online.tsv", WriteOnlineCatalogue(catalogues.online))) {
            std::cerr << "levelgen: cannot write into " << out_dir << "\n";
            return 1;
        }
        std::cout << "wrote " << catalogues.career.size() << " career, " << catalogues.daily.size() << " daily and "
                  << catalogues.online.size() << " online levels to " << out_dir << "\n";
    } catch (const std::exception& e) {
        std::cerr << "levelgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
