#pragma once

#include <string>

#include "server/core/router.h"
#include "server/translation/translation_store.h"

namespace quabon::server {

inline constexpr const char* kTranslationPath = "/api/translate";

// POST kTranslationPath with "Authorization: Bearer <key>" and the form fields q (the word), source
// ("en" in any case), target (a two-letter code of the game's 33 languages), format ("text") and
// model ("base"): {"data": {"translations": [{"translatedText": ...}]}}, the text one to three
// translations joined by ", ". 401 for a wrong key, 400 for
// a request outside that shape, 404 {"error": "no translation"} for a language without a dictionary
// or a word without an entry. An empty key refuses every request. The store must outlive the router.
void AddTranslationService(Router& router, const TranslationStore& store, std::string key);

// The game's 33 target languages.
bool IsGameLanguage(std::string_view code);

}  // namespace quabon::server
