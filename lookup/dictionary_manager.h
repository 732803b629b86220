#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/event.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "lookup/dictionary_records.h"

namespace quabon {

// The dictionary client: fetches a found word's definitions from the dictionary service, keeps each
// answer per word and writes them, numbered, into the look-up popup's definitions text.
class DictionaryManager : public engine::Behaviour {
public:
    using FinishLoadingFromWordnik = engine::Event<bool>;
    static constexpr const char* kPath = "/v4/word.json/";
    // An answer past this is refused: a word's definitions are a few kilobytes.
    static constexpr std::size_t kMaxAnswerBytes = 256 * 1024;

    static inline engine::Ref<DictionaryManager> Wordnik;
    // false: a request started; true: a result is shown.
    static inline FinishLoadingFromWordnik OnWordnikLoaded;

    std::map<std::string, std::vector<DictionaryParameters>> DictionaryWords;
    std::string URL;
    std::string apiKey;
    std::vector<DictionaryParameters> details;
    DictionaryParameters d1;
    std::string content;
    float Height = 0;
    float YAxis = 0;

    engine::Ref<ui::Text> DictionaryText;
    engine::Ref<ui::ScrollRect> dictionaryScroll;

    void Awake() override;
    void OnDestroy() override;

    void GetWordInDictionary(const std::string& word);
    engine::Routine FillDictionary(std::string url, std::string word);
    void DeserializeJson(const std::string& jsonString, const std::string& word);
    void FillText(const std::string& wordKey);
    engine::Routine FixText();

    // The vertical place of the definitions for a text of preferred height h.
    static float YAxisFor(float h);
    // The text of stored definitions, numbered from 1, markup tags removed.
    static std::string DefinitionsText(const std::vector<DictionaryParameters>& definitions);
};

}  // namespace quabon
