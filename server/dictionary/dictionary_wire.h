#pragma once

#include <string>

#include "server/core/router.h"
#include "server/dictionary/dictionary_store.h"

namespace quabon::server {

inline constexpr const char* kDictionaryPrefix = "/v4/word.json/";
inline constexpr const char* kDictionarySuffix = "/definitions";

// GET kDictionaryPrefix<word, percent-encoded>kDictionarySuffix?api_key=<key>: a JSON array of
// definitions {"word", "partOfSpeech", "text", "sequence", "sourceDictionary", "attributionText",
// "exampleUses": [{"text"}]}. 401 for a wrong key, 400 for a malformed word, and for a word WordNet
// lacks 404 {"statusCode": 404, "error": "Not Found", "message": "Not found"}. An empty key refuses
// every request. The store must outlive the router.
void AddDictionaryService(Router& router, const WordNetStore& store, std::string key);

}  // namespace quabon::server
