/*
 * Answers translation requests over HTTP. The handler checks the key, then the form, then its
 * fields, and returns at the first failure, so the store is asked only about a request that passed
 * them all. The language list here decides what may be asked, the store what can be answered.
 */
#include "server/translation/translation_wire.h"

#include <algorithm>
#include <strings.h>

#include "server/core/query.h"
#include "server/core/secrets.h"

namespace quabon::server {
namespace {

constexpr std::size_t kMaxWordBytes = 64;
// Wider than kFreeDictLanguages: "sq" passes this check but has no dictionary, so it ends in 404
// and not 400.
constexpr std::string_view kGameLanguages[] = {"sq", "ar", "hy", "az", "bg", "hr", "da", "nl", "fr", "ka", "de",
                                               "el", "he", "hi", "hu", "is", "id", "ga", "it", "ko", "no", "fa",
                                               "pl", "pt", "ro", "ru", "sk", "es", "sv", "th", "tr", "uk", "ur"};

}  // namespace

bool IsGameLanguage(std::string_view code) {
    return std::find(std::begin(kGameLanguages), std::end(kGameLanguages), code) != std::end(kGameLanguages);
}

void AddTranslationService(Router& router, const TranslationStore& store, std::string key) {
    // The handler owns the key but holds only a reference to the store.
    router.Add("POST", kTranslationPath, [&store, key = std::move(key)](const Request& request) {
        // Tested before the body is parsed, so a wrong key gets 401 whatever the form holds.
        if (!SecretEquals(BearerToken(request.Header("Authorization")), key)) {
            Response refused = Response::Error(401, "missing or wrong key");
            // HTTP asks a 401 response to name the scheme it expects.
            refused.headers.emplace_back("WWW-Authenticate", "Bearer");
            return refused;
        }
        auto form = ParseQuery(request.body);
        if (!form) return Response::Error(400, "the form is malformed or names a field twice");
        // A missing field reads as an empty string, so the checks below refuse it just like an
        // empty one.
        auto value = [&](std::string_view name) {
            auto it = form->find(name);
            return it == form->end() ? std::string() : it->second;
        };
        std::string word = value("q"), source = value("source"), target = value("target");
        // The limit counts bytes, not letters: 64 bytes hold 32 letters of two bytes each in
        // UTF-8.
        if (word.empty() || word.size() > kMaxWordBytes) return Response::Error(400, "q must be a word of 1 to 64 bytes");
        // Only source ignores case. "EN" passes here, while a target of "FR" is refused below.
        if (strcasecmp(source.c_str(), "en") != 0) return Response::Error(400, "source must be en");
        if (value("format") != "text" || value("model") != "base")
            return Response::Error(400, "format must be text and model base");
        if (!IsGameLanguage(target)) return Response::Error(400, "target is not a language of the game");
        const LanguageDictionaries* dictionaries = store.For(target);
        // A language without dictionaries and a word without an entry both leave the text empty,
        // so they share the 404.
        std::string text = dictionaries ? TranslationText(*dictionaries, word) : std::string();
        if (text.empty()) return Response::Error(404, "no translation");
        nlohmann::json translations = nlohmann::json::array({{{"translatedText", text}}});
        return Response::Json(200, {{"data", {{"translations", std::move(translations)}}}});
    });
}

}  // namespace quabon::server
