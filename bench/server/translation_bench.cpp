// The translator as a player meets it: 240 common words of the career levels (translation/words.txt)
// asked in every language the server may serve, one request after another over one connection.
// Counters: the share answered, the median answer length in characters, the share of answers a
// player cannot read at a glance (a line break, a quote or more than 40 characters), the time per
// look-up, and for five languages the share of the first 100 words whose first translation is the
// everyday one of translation/everyday.tsv. The server's resident memory idle and after the run.
// A table per language goes to stderr.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "latency.h"
#include "server_process.h"

namespace {

const std::string kFolder = std::string(QUABON_SOURCE_DIR) + "/bench/server/translation/";

// The twenty languages of the English-to-X dictionaries, then the two read from X-to-English ones.
const char* const kLanguages[] = {"ar", "bg", "hr", "da", "nl", "fr", "de", "el", "hi", "hu", "id",
                                  "ga", "it", "no", "pl", "pt", "ru", "es", "sv", "tr", "is", "sk"};
constexpr std::size_t kFirstTwenty = 20;
const char* const kEverydayLanguages[] = {"fr", "de", "es", "it", "pt"};

std::vector<std::string> Lines(const std::string& file) {
    std::ifstream in(kFolder + file);
    if (!in) throw std::runtime_error("cannot read " + kFolder + file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    return lines;
}

std::vector<std::string> Split(const std::string& text, char by) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, by);) parts.push_back(part);
    return parts;
}

std::size_t Characters(const std::string& utf8) {
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// Lower case for ASCII and the Latin-1 letters the five languages use (two-byte UTF-8 from U+00C0).
std::string Folded(std::string text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c >= 'A' && c <= 'Z') text[i] = static_cast<char>(c + 32);
        if (c == 0xC3 && i + 1 < text.size()) {
            auto next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0x80 && next <= 0x9E && next != 0x97) text[i + 1] = static_cast<char>(next + 32);
            ++i;
        }
    }
    return text;
}

std::string Trimmed(std::string text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '-')) text.erase(0, 1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '.')) text.pop_back();
    return text;
}

// The first translation of an answer: its first line without a sense number, up to the first comma
// or semicolon, without <tags>, (notes) and [fields]. Clean answers pass through unchanged.
std::string FirstTranslation(const std::string& answer) {
    std::string line = answer.substr(0, answer.find('\n'));
    std::size_t digits = 0;
    while (digits < line.size() && std::isdigit(static_cast<unsigned char>(line[digits]))) ++digits;
    if (digits > 0 && digits < line.size() && line[digits] == '.') line.erase(0, digits + 1);
    std::string out;
    int depth = 0;
    for (char c : line) {
        if (c == '<' || c == '(' || c == '[') ++depth;
        else if (c == '>' || c == ')' || c == ']') depth = std::max(0, depth - 1);
        else if (depth == 0 && (c == ',' || c == ';')) break;
        else if (depth == 0) out += c;
    }
    return Trimmed(out);
}

void BM_TranslateCommonWords(benchmark::State& state) {
    std::vector<std::string> words = Lines("words.txt");
    std::map<std::string, std::map<std::string, std::vector<std::string>>> everyday;  // language, word, forms
    for (const auto& line : Lines("everyday.tsv")) {
        auto columns = Split(line, '\t');
        for (std::size_t i = 0; i < std::size(kEverydayLanguages) && i + 1 < columns.size(); ++i)
            everyday[kEverydayLanguages[i]][columns[0]] = Split(Folded(columns[i + 1]), '|');
    }
    ServerProcess server;
    std::this_thread::sleep_for(std::chrono::seconds(1));
    double idle_rss_mb = server.RssKb() / 1024.0;
    httplib::Client client("127.0.0.1", server.port());
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    for (auto _ : state) {
        std::vector<double> took;
        std::vector<std::size_t> lengths;
        std::size_t answered20 = 0, answered22 = 0, unreadable = 0, failures = 0;
        std::map<std::string, double> everyday_share;
        auto start = std::chrono::steady_clock::now();
        std::fprintf(stderr, "%-4s %8s %8s %s\n", "lang", "answered", "median", "first translations of the first 8 words");
        for (std::size_t l = 0; l < std::size(kLanguages); ++l) {
            const std::string language = kLanguages[l];
            std::size_t answered = 0, matches = 0;
            std::vector<std::size_t> own_lengths;
            std::string sample;
            for (std::size_t w = 0; w < words.size(); ++w) {
                httplib::Params form = {{"q", words[w]}, {"source", "EN"}, {"target", language}, {"format", "text"}, {"model", "base"}};
                auto sent = std::chrono::steady_clock::now();
                auto answer = client.Post("/api/translate", {{"Authorization", std::string("Bearer ") + ServerProcess::kTestTranslationKey}}, form);
                took.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent).count());
                if (!answer || (answer->status != 200 && answer->status != 404)) {
                    ++failures;
                    continue;
                }
                if (answer->status != 200) continue;
                std::string text = nlohmann::json::parse(answer->body)["data"]["translations"][0]["translatedText"];
                ++answered;
                lengths.push_back(Characters(text));
                own_lengths.push_back(Characters(text));
                if (text.find_first_of("\n\"") != std::string::npos || Characters(text) > 40) ++unreadable;
                std::string first = FirstTranslation(text);
                if (w < 8) sample += words[w] + "=" + first + " ";
                auto forms = everyday.find(language);
                if (forms != everyday.end() && w < 100) {
                    const auto& wanted = forms->second[words[w]];
                    if (std::find(wanted.begin(), wanted.end(), Folded(first)) != wanted.end()) ++matches;
                }
            }
            (l < kFirstTwenty ? answered20 : answered22) += answered;
            if (everyday.count(language)) everyday_share[language] = matches / 100.0;
            std::sort(own_lengths.begin(), own_lengths.end());
            std::fprintf(stderr, "%-4s %7.1f%% %8zu %s\n", language.c_str(), 100.0 * answered / words.size(),
                         own_lengths.empty() ? 0 : own_lengths[own_lengths.size() / 2], sample.c_str());
        }
        answered22 += answered20;
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        std::sort(took.begin(), took.end());
        std::sort(lengths.begin(), lengths.end());
        double asked20 = static_cast<double>(words.size() * kFirstTwenty), asked22 = static_cast<double>(words.size() * std::size(kLanguages));
        state.counters["words"] = static_cast<double>(words.size());
        state.counters["answered_20"] = answered20 / asked20;
        state.counters["answered_22"] = answered22 / asked22;
        state.counters["median_chars"] = lengths.empty() ? 0 : static_cast<double>(lengths[lengths.size() / 2]);
        state.counters["unreadable"] = lengths.empty() ? 0 : static_cast<double>(unreadable) / lengths.size();
        state.counters["lookup_p50_ms"] = Percentile(took, 0.50);
        state.counters["lookup_p99_ms"] = Percentile(took, 0.99);
        state.counters["failures"] = static_cast<double>(failures);
        for (const auto& [language, share] : everyday_share) state.counters["everyday_" + language] = share;
        state.counters["rss_idle_MB"] = idle_rss_mb;
        state.counters["rss_after_MB"] = server.RssKb() / 1024.0;
    }
}
BENCHMARK(BM_TranslateCommonWords)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
