/*
 * Looks words up in the server's dictionary and translation services over HTTP and checks the
 * answers, the not-found replies and the refusals. Each service has a fixture with its own client
 * and an Ask that sends the valid key unless a test passes another. The dictionary takes its key
 * in the query of a GET, the translator in the Authorization header of a form POST. The expected
 * texts are those of particular dictionary data, such as WordNet 3.0, so they have to change along
 * with that data.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "shared_server.h"

namespace {

class DictionaryService : public WithSharedServer<> {
protected:
    // The word goes into the path as given, without encoding, which lets a test send escapes such
    // as "a%2Fb" or the broken "%ZZ".
    httplib::Result Ask(const std::string& word, const std::string& key = ServerProcess::kTestDictionaryKey) {
        return client.Get("/v4/word.json/" + word + "/definitions?api_key=" + key);
    }
    httplib::Client client{"127.0.0.1", server().port()};
};

TEST_F(DictionaryService, CatHasWordNetsSensesInOrderWithPartOfSpeechAndExamples) {
    auto answer = Ask("cat");
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->status, 200) << answer->body;
    auto senses = nlohmann::json::parse(answer->body);
    ASSERT_TRUE(senses.is_array());
    // Stops the test on a wrong count, because the checks below index up to 9. With 8 nouns first,
    // the verbs are at 8 and 9.
    ASSERT_EQ(senses.size(), 10u) << "WordNet 3.0 has 8 noun and 2 verb senses of cat";
    EXPECT_EQ(senses[0]["partOfSpeech"], "noun");
    EXPECT_EQ(senses[0]["text"], "feline mammal usually having thick soft fur and no ability to roar: domestic cats; wildcats");
    EXPECT_TRUE(senses[0]["exampleUses"].empty());
    EXPECT_EQ(senses[1]["text"], "an informal term for a youth or man");
    // Examples belong to a whole WordNet sense, which its synonyms share, so an example need not
    // contain the word that was asked for.
    EXPECT_EQ(senses[1]["exampleUses"][0]["text"], "a nice guy");
    EXPECT_EQ(senses[2]["exampleUses"][0]["text"], "what a cat she is!");
    EXPECT_EQ(senses[8]["partOfSpeech"], "verb");
    EXPECT_EQ(senses[8]["text"], "beat with a cat-o'-nine-tails");
    EXPECT_EQ(senses[9]["exampleUses"][0]["text"], "After drinking too much, the students vomited");
}

// The forms take different routes to their base: a plain ending (cats), a changed spelling
// (tried), irregular forms (ran, geese) and a capital letter (Cat).
TEST_F(DictionaryService, InflectedFormsFindTheirBaseAsWordNetDoes) {
    struct Case {
        const char* word;
        const char* lemma;
        const char* part_of_speech;
    };
    for (const Case& c : {Case{"cats", "cat", "noun"}, Case{"ran", "run", "verb"}, Case{"geese", "goose", "noun"},
                          Case{"tried", "try", "verb"}, Case{"Cat", "cat", "noun"}}) {
        auto answer = Ask(c.word);
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->status, 200) << c.word << ": " << answer->body;
        // One matching sense is enough, because a form can belong to several bases and their order
        // is not tested here.
        bool found = false;
        // The parsed value is itself the range, so it lives as long as the loop. Looping over a
        // member of the temporary could leave a dangling reference.
        for (const auto& sense : nlohmann::json::parse(answer->body))
            found = found || (sense["word"] == c.lemma && sense["partOfSpeech"] == c.part_of_speech);
        EXPECT_TRUE(found) << c.word << " should be found under the " << c.part_of_speech << " " << c.lemma;
    }
}

TEST_F(DictionaryService, AWordWordNetLacksAnswersNotFound) {
    // "her" and "the" are ordinary words, but WordNet covers only nouns, verbs, adjectives and
    // adverbs; "qzxv" is no word at all.
    for (const char* word : {"her", "qzxv", "the"}) {
        auto answer = Ask(word);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 404) << word;
        // The whole body is compared, so an extra, missing or renamed field fails as well.
        EXPECT_EQ(nlohmann::json::parse(answer->body),
                  nlohmann::json({{"statusCode", 404}, {"error", "Not Found"}, {"message", "Not found"}}));
    }
}

TEST_F(DictionaryService, RefusesAWrongKeyAndAMalformedWord) {
    struct Case {
        std::string word, key;
        int status;
    };
    const std::string key = ServerProcess::kTestDictionaryKey;
    // The 401 cases send a good word and the 400 cases a good key, so each status has a single
    // cause. The malformed words are an encoded slash, an invalid escape and a word of 65 letters.
    for (const Case& c : {Case{"cat", "wrong", 401}, Case{"cat", "", 401}, Case{"cat", key + "x", 401},
                          Case{"a%2Fb", key, 400}, Case{"%ZZ", key, 400}, Case{std::string(65, 'a'), key, 400}}) {
        auto answer = Ask(c.word, c.key);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, c.status) << c.word << " with key " << c.key << ": " << answer->body;
    }
    // One request sent the key with an x after it; this search finds the key inside that longer
    // text too.
    EXPECT_EQ(server().Log().find(ServerProcess::kTestDictionaryKey), std::string::npos) << "the key is masked";
}

class TranslationService : public WithSharedServer<> {
protected:
    httplib::Result Ask(const std::string& word, const std::string& target,
                        const std::string& key = ServerProcess::kTestTranslationKey, const std::string& format = "text") {
        // httplib encodes the form itself, so unlike the dictionary's word these values are passed
        // unescaped. The source is written in upper case and the target in lower case; a target of
        // "FR" is refused further down.
        httplib::Params form = {{"q", word}, {"source", "EN"}, {"target", target}, {"format", format}, {"model", "base"}};
        return client.Post("/api/translate", {{"Authorization", "Bearer " + key}}, form);
    }
    httplib::Client client{"127.0.0.1", server().port()};
};

struct TranslationCase {
    const char* target;
    const char* word;
    const char* text;  // the whole answer
};
class Translated : public TranslationService, public ::testing::WithParamInterface<TranslationCase> {};

// A reverse dictionary ranks the candidates: French lists "cat" as a shrew first, German "house" a
// lineage; Hindi has none, so its first sense stands; Icelandic and Slovak are read from theirs.
TEST_P(Translated, AnswersTheLikeliestTranslations) {
    auto answer = Ask(GetParam().word, GetParam().target);
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->status, 200) << answer->body;
    // auto copies the list out of the parsed document, which is a temporary and is gone at the end
    // of this statement.
    auto translations = nlohmann::json::parse(answer->body)["data"]["translations"];
    // Several candidates still make one entry, joined by commas in its text, as in "Falle,
    // einfangen, Bunker" for "trap".
    ASSERT_EQ(translations.size(), 1u);
    EXPECT_EQ(translations[0]["translatedText"], GetParam().text);
}

// Target and word together name a case, as in "de_trap", because several languages share "cat" and
// German comes twice.
INSTANTIATE_TEST_SUITE_P(
    EachKindOfLanguage, Translated,
    ::testing::Values(TranslationCase{"fr", "cat", "chat"}, TranslationCase{"es", "cat", "gato"},
                      TranslationCase{"ar", "cat", "القطّة"}, TranslationCase{"de", "cat", "Katze"},
                      TranslationCase{"de", "trap", "Falle, einfangen, Bunker"}, TranslationCase{"it", "house", "casa"},
                      TranslationCase{"hi", "cat", "बिल्ली"}, TranslationCase{"el", "cat", "γάτα"},
                      TranslationCase{"is", "cat", "köttur, kisa, læða"}, TranslationCase{"sk", "cat", "mačka"}),
    [](const auto& info) { return std::string(info.param.target) + "_" + info.param.word; });

// Whatever the dictionary's entry holds (numbered senses, tags, notes, examples, 150 lines for "run"
// in German), the answer is one to three short translations on one line.
TEST_F(TranslationService, AnswersAreShortTranslationsWithoutTagsOrExamples) {
    for (const char* target : {"de", "fr", "pl", "tr", "bg", "hu", "hr", "id", "no", "is"}) {
        for (const char* word : {"run", "house", "set", "take", "lead"}) {
            auto answer = Ask(word, target);
            ASSERT_TRUE(answer);
            // Not every dictionary here need have every word, so a missing entry is passed over;
            // any other status but 200 fails.
            if (answer->status == 404) continue;
            ASSERT_EQ(answer->status, 200) << answer->body;
            std::string text = nlohmann::json::parse(answer->body)["data"]["translations"][0]["translatedText"];
            std::string where = std::string(word) + " in " + target + ": " + text;
            EXPECT_FALSE(text.empty()) << where;
            EXPECT_EQ(text.find_first_of("\n\"<>[]{}()"), std::string::npos) << where;
            // A first digit would be a sense number left in the text. The cast is needed because
            // bytes of non-ASCII letters can be negative as char, which isdigit does not accept.
            EXPECT_FALSE(std::isdigit(static_cast<unsigned char>(text[0]))) << where;
            // Two commas separate three translations, the most an answer may hold.
            EXPECT_LE(std::count(text.begin(), text.end(), ','), 2) << where;
            // Two commas with only a space between them would mean that a candidate was stripped
            // to nothing but still joined in.
            EXPECT_EQ(text.find(", ,"), std::string::npos) << where;
        }
    }
}

// Reaches 404 in two ways: a known word in languages that give no translation for it, and a
// non-word in languages that translate others. These language codes are accepted, unlike "xx" in
// the next test, which gets 400.
TEST_F(TranslationService, NoDictionaryOrNoEntryAnswersNoTranslation) {
    for (auto [word, target] : {std::pair{"cat", "he"}, std::pair{"cat", "ko"}, std::pair{"cat", "ro"},
                                std::pair{"qzxv", "fr"}, std::pair{"qzxv", "is"}}) {
        auto answer = Ask(word, target);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 404) << word << " " << target;
        EXPECT_EQ(nlohmann::json::parse(answer->body), nlohmann::json({{"error", "no translation"}}));
    }
}

TEST_F(TranslationService, RefusesAWrongKeyAndRequestsOutsideTheShape) {
    struct Case {
        // Owned strings, since the case with 65 letters is built at run time.
        std::string word, target, key, format;
        int status;
    };
    const std::string key = ServerProcess::kTestTranslationKey;
    // The two services do not share keys: the dictionary's valid key gets 401 here. The 400 cases
    // all send the right key and break one field each: an unknown or upper-case target, another
    // format, and an empty or overlong word.
    for (const Case& c : {Case{"cat", "fr", "wrong", "text", 401}, Case{"cat", "fr", ServerProcess::kTestDictionaryKey, "text", 401},
                          Case{"cat", "xx", key, "text", 400}, Case{"cat", "FR", key, "text", 400},
                          Case{"cat", "fr", key, "html", 400}, Case{"", "fr", key, "text", 400},
                          Case{std::string(65, 'a'), "fr", key, "text", 400}}) {
        auto answer = Ask(c.word, c.target, c.key, c.format);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, c.status) << c.word << " " << c.target << " " << c.format << ": " << answer->body;
    }
}

}  // namespace
