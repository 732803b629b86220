#include <gtest/gtest.h>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "shared_server.h"

namespace {

class DictionaryService : public WithSharedServer<> {
protected:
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
    ASSERT_EQ(senses.size(), 10u) << "WordNet 3.0 has 8 noun and 2 verb senses of cat";
    EXPECT_EQ(senses[0]["partOfSpeech"], "noun");
    EXPECT_EQ(senses[0]["text"], "feline mammal usually having thick soft fur and no ability to roar: domestic cats; wildcats");
    EXPECT_TRUE(senses[0]["exampleUses"].empty());
    EXPECT_EQ(senses[1]["text"], "an informal term for a youth or man");
    EXPECT_EQ(senses[1]["exampleUses"][0]["text"], "a nice guy");
    EXPECT_EQ(senses[2]["exampleUses"][0]["text"], "what a cat she is!");
    EXPECT_EQ(senses[8]["partOfSpeech"], "verb");
    EXPECT_EQ(senses[8]["text"], "beat with a cat-o'-nine-tails");
    EXPECT_EQ(senses[9]["exampleUses"][0]["text"], "After drinking too much, the students vomited");
}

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
        bool found = false;
        for (const auto& sense : nlohmann::json::parse(answer->body))
            found = found || (sense["word"] == c.lemma && sense["partOfSpeech"] == c.part_of_speech);
        EXPECT_TRUE(found) << c.word << " should be found under the " << c.part_of_speech << " " << c.lemma;
    }
}

TEST_F(DictionaryService, AWordWordNetLacksAnswersNotFound) {
    for (const char* word : {"her", "qzxv", "the"}) {
        auto answer = Ask(word);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 404) << word;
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
    for (const Case& c : {Case{"cat", "wrong", 401}, Case{"cat", "", 401}, Case{"cat", key + "x", 401},
                          Case{"a%2Fb", key, 400}, Case{"%ZZ", key, 400}, Case{std::string(65, 'a'), key, 400}}) {
        auto answer = Ask(c.word, c.key);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, c.status) << c.word << " with key " << c.key << ": " << answer->body;
    }
    EXPECT_EQ(server().Log().find(ServerProcess::kTestDictionaryKey), std::string::npos) << "the key is masked";
}

class TranslationService : public WithSharedServer<> {
protected:
    httplib::Result Ask(const std::string& word, const std::string& target,
                        const std::string& key = ServerProcess::kTestTranslationKey, const std::string& format = "text") {
        httplib::Params form = {{"q", word}, {"source", "EN"}, {"target", target}, {"format", format}, {"model", "base"}};
        return client.Post("/api/translate", {{"Authorization", "Bearer " + key}}, form);
    }
    httplib::Client client{"127.0.0.1", server().port()};
};

struct TranslationCase {
    const char* target;
    const char* text;  // the whole translation, as the FreeDict entry of cat has it
};
class CatTranslated : public TranslationService, public ::testing::WithParamInterface<TranslationCase> {};

TEST_P(CatTranslated, ShowsTheFreeDictEntry) {
    auto answer = Ask("cat", GetParam().target);
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->status, 200) << answer->body;
    auto translations = nlohmann::json::parse(answer->body)["data"]["translations"];
    ASSERT_EQ(translations.size(), 1u);
    std::string text = translations[0]["translatedText"];
    EXPECT_EQ(text.substr(0, std::string(GetParam().text).size()), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    EachDictionary, CatTranslated,
    ::testing::Values(TranslationCase{"fr", "1. mégère, peau de vache, rosse\n2. chat"}, TranslationCase{"es", "gato"},
                      TranslationCase{"ar", "القطّة"}, TranslationCase{"it", "gatto"},
                      // German: the abbreviations CAT stand under "cat" too, and are left out.
                      TranslationCase{"de", "Katze <fem> [zool.]\n\"long-hair cat\"  - Langhaarkatze"},
                      TranslationCase{"tr", "1. (kıs.) catalogue, catechism.\n1. kedi, (zool.) Felis domestica\n"}),
    [](const auto& info) { return std::string(info.param.target); });

TEST_F(TranslationService, GermanLeavesOutTheAbbreviationsAndCrossReferences) {
    auto answer = Ask("cat", "de");
    ASSERT_TRUE(answer);
    std::string text = nlohmann::json::parse(answer->body)["data"]["translations"][0]["translatedText"];
    EXPECT_EQ(text.find("Schichtröntgen"), std::string::npos) << text;
    EXPECT_EQ(text.find("see:"), std::string::npos) << text;
    EXPECT_EQ(text.find('{'), std::string::npos) << text;
}

TEST_F(TranslationService, NoDictionaryOrNoEntryAnswersNoTranslation) {
    for (auto [word, target] : {std::pair{"cat", "he"}, std::pair{"cat", "ko"}, std::pair{"cat", "ro"},
                                std::pair{"qzxv", "fr"}}) {
        auto answer = Ask(word, target);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 404) << word << " " << target;
        EXPECT_EQ(nlohmann::json::parse(answer->body), nlohmann::json({{"error", "no translation"}}));
    }
}

TEST_F(TranslationService, RefusesAWrongKeyAndRequestsOutsideTheShape) {
    struct Case {
        std::string word, target, key, format;
        int status;
    };
    const std::string key = ServerProcess::kTestTranslationKey;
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
