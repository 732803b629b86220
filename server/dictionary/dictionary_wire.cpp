/*
 * Puts the dictionary behind one GET route. A request passes the key check first, then the path is
 * cut down to the word, decoded and checked, and only then looked up in the store. The senses
 * become a JSON array in the order the store gives them.
 */
#include "server/dictionary/dictionary_wire.h"

#include "server/core/query.h"
#include "server/core/secrets.h"

namespace quabon::server {
namespace {

constexpr std::size_t kMaxWordBytes = 64;
constexpr const char* kAttribution = "from WordNet 3.0 Copyright 2006 by Princeton University. All rights reserved.";

// Runs on the decoded word, where "%2F" has become a slash and "%0A" a line break. Bytes from 0x80
// up pass, so UTF-8 letters are allowed, each counting as several bytes towards the limit.
bool WordIsPlain(std::string_view word) {
    if (word.empty() || word.size() > kMaxWordBytes) return false;
    for (unsigned char c : word)
        if (c < 0x20 || c == 0x7f || c == '/') return false;
    return true;
}

}  // namespace

void AddDictionaryService(Router& router, const WordNetStore& store, std::string key) {
    router.AddPrefix("GET", kDictionaryPrefix, [&store, key = std::move(key)](const Request& request) {
        auto query = ParseQuery(request.query);
        // The decltype only supplies an iterator of the right type for a query that did not parse;
        // the test of query below comes first, so that iterator is never compared.
        auto presented = query ? query->find("api_key") : decltype(query->find("")){};
        if (!query || presented == query->end() || !SecretEquals(presented->second, key))
            return Response::Error(401, "missing or wrong api_key");
        std::string_view path = request.path;
        path.remove_prefix(std::string_view(kDictionaryPrefix).size());
        // The suffix starts with a slash of its own: "/v4/word.json/definitions" has none left
        // after the prefix and gets 404, while "/v4/word.json//definitions" leaves an empty word
        // and gets 400.
        if (!path.ends_with(kDictionarySuffix)) return Response::Error(404, "no such service");
        path.remove_suffix(std::string_view(kDictionarySuffix).size());
        // Decoded after the suffix is cut, so an encoded slash inside the word cannot pass for the
        // one before the suffix.
        auto word = PercentDecode(path);
        if (!word || !WordIsPlain(*word)) return Response::Error(400, "the word is empty, too long or not text");
        auto senses = store.Senses(*word);
        if (senses.empty())
            return Response::Json(404, {{"statusCode", 404}, {"error", "Not Found"}, {"message", "Not found"}});
        nlohmann::json answer = nlohmann::json::array();
        // Counts through all parts of speech from "1" and does not restart at the verb senses.
        int sequence = 0;
        for (const auto& sense : senses) {
            nlohmann::json examples = nlohmann::json::array();
            for (const auto& example : sense.examples) examples.push_back({{"text", example}});
            answer.push_back({{"word", sense.lemma},
                              {"partOfSpeech", sense.part_of_speech},
                              {"text", sense.definition},
                              {"sequence", std::to_string(++sequence)},
                              {"sourceDictionary", "wordnet"},
                              {"attributionText", kAttribution},
                              {"exampleUses", std::move(examples)}});
        }
        return Response::Json(200, answer);
    });
}

}  // namespace quabon::server
