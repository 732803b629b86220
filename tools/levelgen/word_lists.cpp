/*
 * Reads the word files and builds the grid and extra indexes. The abbreviations and the blocklist
 * are merged into one set of excluded words first, and each index is then filled from its own size
 * classes, keeping only plain lower-case words outside that set. Files that decide which words are
 * offered must be readable, while absent abbreviation files are skipped.
 */
#include "tools/levelgen/word_lists.h"

#include <fstream>
#include <stdexcept>
#include <unordered_set>

namespace quabon::levelgen {

namespace {

// The length limits match the wheel sizes 3 to 8 that the pool handles. Any byte outside a to z
// rejects the word, including accented letters.
bool PlainWord(const std::string& word) {
    if (word.size() < 3 || word.size() > 8) return false;
    for (char c : word) {
        if (c < 'a' || c > 'z') return false;  // drops capitals (proper nouns) and possessives
    }
    return true;
}

std::vector<std::string> ReadLines(const std::string& path, bool required) {
    std::ifstream in(path);
    if (!in) {
        if (required) throw std::runtime_error("cannot read word list " + path);
        return {};
    }
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        // getline leaves the carriage return of a CRLF file in place, and PlainWord would then
        // reject every word.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::unordered_set<std::string> Blocklist(const std::string& path) {
    std::unordered_set<std::string> blocked;
    // No path means no blocklist, but a path that is given must be readable.
    if (path.empty()) return blocked;
    for (const std::string& line : ReadLines(path, true)) {
        // Only a '#' in the first column marks a comment. Other lines are taken whole, so spaces
        // or a trailing remark become part of the entry and it no longer matches its word.
        if (line.empty() || line[0] == '#') continue;
        blocked.insert(line);
    }
    return blocked;
}

// Lower-case abbreviations ("mph", "etc") are listed apart but some also sit in
// the word files; they are kept out.
std::unordered_set<std::string> Abbreviations(const std::string& dir) {
    std::unordered_set<std::string> abbreviations;
    for (const char* variety : {"english", "american"}) {
        // All these sizes are tried whatever classes the source selects, and a missing combination
        // simply adds nothing.
        for (int size : {10, 20, 35, 40, 50, 55, 60, 70, 80, 95}) {
            for (const std::string& line :
                 ReadLines(dir + "/" + variety + "-abbreviations." + std::to_string(size), false)) {
                abbreviations.insert(line);
            }
        }
    }
    return abbreviations;
}

void Fill(WordIndex& index, const WordListSource& source, const std::vector<int>& classes,
          const std::unordered_set<std::string>& excluded) {
    for (const char* variety : {"english", "american"}) {
        for (int size : classes) {
            std::string path = source.scowl_dir + "/" + variety + "-words." + std::to_string(size);
            // Varieties and classes may repeat a word; WordIndex::Add drops the repeats.
            for (const std::string& word : ReadLines(path, true)) {
                if (PlainWord(word) && !excluded.count(word)) index.Add(word);
            }
        }
    }
}

}  // namespace

WordLists LoadWordLists(const WordListSource& source) {
    std::unordered_set<std::string> excluded = Abbreviations(source.scowl_dir);
    // Matching is exact and only lower-case words reach the check, so a blocklist entry with
    // capitals has no effect. The merged set applies to both lists, which keeps a blocked word
    // from returning as an extra.
    for (const std::string& word : Blocklist(source.blocklist_path)) excluded.insert(word);
    WordLists lists;
    Fill(lists.grid, source, source.grid_classes, excluded);
    Fill(lists.extra, source, source.extra_classes, excluded);
    return lists;
}

}  // namespace quabon::levelgen
