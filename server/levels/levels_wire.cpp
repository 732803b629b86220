/*
 * Serves the level endpoint: it checks the bearer token, reads the query, has the level rules
 * judge and build the request, and writes the grid as JSON. The steps run in that order, so a
 * caller without the token learns nothing about its query and no grid is built for a request the
 * rules reject.
 */
#include "server/levels/levels_wire.h"

#include <charconv>
#include <random>

#include "server/core/query.h"
#include "server/core/secrets.h"
#include "server/levels/levels_rules.h"

namespace quabon::server {
namespace {

// Takes the whole text or nothing: "7" gives 7, while "7x", " 7", "+7", an empty text and a number
// too large for int give nothing. "-3" does parse and is left to the range check in
// LevelRequestProblem.
std::optional<int> Decimal(std::string_view text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Each request gets a fresh grid, so the same letters do not always give the same crossword.
uint64_t FreshSeed() {
    // One engine per thread, seeded on first use, so requests running at once share no generator
    // state and need no lock.
    thread_local std::mt19937_64 engine{std::random_device{}()};
    return engine();
}

nlohmann::json ToJson(const levelgen::GeneratedGrid& grid) {
    nlohmann::json words = nlohmann::json::array();
    for (const auto& word : grid.gridWords)
        words.push_back({{"str", word.str}, {"dir", word.dir}, {"x", word.x}, {"y", word.y}});
    return {{"levelCharacters", grid.levelCharacters},
            {"wordCount", grid.wordCount},
            {"gridWidth", grid.gridWidth},
            {"gridHeight", grid.gridHeight},
            {"gridWords", std::move(words)}};
}

}  // namespace

void AddLevelService(Router& router, const LevelWordStore& store, std::string token) {
    // The handler owns its copy of the token but only refers to the store.
    router.Add("GET", kLevelsPath, [&store, token = std::move(token)](const Request& request) {
        if (!SecretEquals(BearerToken(request.Header("Authorization")), token)) {
            Response refused = Response::Error(401, "missing or wrong bearer token");
            refused.headers.emplace_back("WWW-Authenticate", "Bearer");
            return refused;
        }
        auto query = ParseQuery(request.query);
        if (!query) return Response::Error(400, "the query is malformed or names a key twice");
        auto value = [&](std::string_view key) {
            auto it = query->find(key);
            // A missing key reads as an empty text, which the checks below turn into a 400, so
            // absent and empty parameters are treated alike.
            return it == query->end() ? std::string() : it->second;
        };
        LevelRequest level{value("gameMode"), value("characters"), 0};
        auto count = Decimal(value("wordCount"));
        // Parsed before the rules run, so a bad number is reported ahead of a wrong mode or wrong
        // letters.
        if (!count) return Response::Error(400, "wordCount must be a whole number");
        level.word_count = *count;
        if (std::string problem = LevelRequestProblem(level); !problem.empty()) return Response::Error(400, problem);
        auto grid = BuildLevel(store.lists(), level, FreshSeed());
        if (!grid) return Response::Error(422, "these letters spell no word");
        return Response::Json(200, ToJson(*grid));
    });
}

}  // namespace quabon::server
