/*
 * Turns a word into numbered definitions on screen, from memory when it was answered before and
 * over HTTP otherwise. A new word goes from GetWordInDictionary through the FillDictionary routine
 * to DeserializeJson, which stores the answer; both paths then meet in FillText, which reads the
 * store. Awake has to run first with the platform services present, since it builds the two ends
 * of the request URL. A failed or unreadable answer stores nothing, so the next look-up of that
 * word asks again.
 */
#include "lookup/dictionary_manager.h"

#include <regex>

#include "app/game_platform.h"
#include "engine/log.h"
#include "platform/common/percent_encoding.h"

namespace quabon {
namespace {

// After an erase the search resumes at the same index, so markers that touch are both found:
// "<ex><ex>cat</ex>" becomes "cat".
std::string WithoutExampleMarkers(std::string text) {
    for (const std::string marker : {"<ex>", "</ex>"})
        for (auto at = text.find(marker); at != std::string::npos; at = text.find(marker, at)) text.erase(at, marker.size());
    return text;
}

}  // namespace

void DictionaryManager::Awake() {
    if (!Wordnik) Wordnik = this;
    if (auto* services = GamePlatform::GetOrNull()) {
        URL = services->settings().string(platform::setting::dictionary_host) + kPath;
        apiKey = "/definitions?api_key=" + services->settings().string(platform::setting::dictionary_api_key);
    }
}

// A second instance never took over Wordnik in Awake, so its destruction must not clear the first
// one's registration.
void DictionaryManager::OnDestroy() {
    if (Wordnik.get() == this) Wordnik = nullptr;
}

void DictionaryManager::GetWordInDictionary(const std::string& word) {
    if (DictionaryText) DictionaryText->SetText("");
    if (!platform::NetworkStatus::shared().reachable()) return;
    // An answer with an empty list is stored too, so the test is for the key and such a word is
    // not requested again.
    if (DictionaryWords.count(word)) {
        FillText(word);
        return;
    }
    if (OnWordnikLoaded.HasHandlers()) OnWordnikLoaded.Raise(false);
    // The word goes into the path percent-encoded, so it can never add a segment or a query key.
    StartRoutine(FillDictionary(URL + platform::percent_encode(word) + apiKey, word));
}

// Both strings are taken by value because the routine outlives the caller's temporaries;
// references would dangle after the first suspension.
engine::Routine DictionaryManager::FillDictionary(std::string url, std::string word) {
    auto* services = GamePlatform::GetOrNull();
    if (!services) co_return;
    platform::HttpRequest request;
    request.url = std::move(url);
    request.max_body_bytes = kMaxAnswerBytes;
    platform::HttpResponse response = co_await services->http().send(std::move(request));
    if (!response.succeeded()) {
        // Keep the URL out of this message: it ends in the API key.
        engine::Log::warning("dictionary request failed (" +
                             (response.transport_failed() ? std::string(platform::to_string(response.failure))
                                                          : "status " + std::to_string(response.status)) +
                             ")");
        co_return;
    }
    DeserializeJson(response.body, word);
}

void DictionaryManager::DeserializeJson(const std::string& jsonString, const std::string& word) {
    if (jsonString.empty() || word.empty()) return;
    auto definitions = platform::json::read<std::vector<ResultsDefinition>>(jsonString, platform::json::NameMatch::IgnoreCase);
    if (!definitions) {
        engine::Log::warning("dictionary answer is not the expected JSON: " + definitions.error().message);
        return;
    }
    details.clear();
    for (const auto& definition : *definitions) {
        // d1 is a member reused for each definition, so without this reset one lacking an example
        // would show the previous one's.
        d1 = {};
        d1.Speech = WithoutExampleMarkers(definition.PartOfSpeech);
        d1.WordText = WithoutExampleMarkers(definition.Text);
        if (definition.ExampleUses && !definition.ExampleUses->empty())
            d1.ExampleUses = WithoutExampleMarkers(definition.ExampleUses->front().Text);
        details.push_back(d1);
    }
    DictionaryWords[word] = details;
    FillText(word);
}

// A noun with the text "a pet" gives "1- (noun).", then "- Definition: a pet." on the next line;
// an empty part adds no line.
std::string DictionaryManager::DefinitionsText(const std::vector<DictionaryParameters>& definitions) {
    std::string text;
    int number = 0;
    for (const auto& d : definitions) {
        text += std::to_string(++number);
        if (!d.Speech.empty()) text += "- (" + d.Speech + ").\n";
        if (!d.WordText.empty()) text += "- Definition: " + d.WordText + ".\n";
        if (!d.ExampleUses.empty()) text += "- Example: " + d.ExampleUses + ".\n";
    }
    // The lazy match stops at the first ">", so "<b>cat</b>" keeps "cat", while "a < b" stays
    // whole because a space follows the "<".
    static const std::regex kTag("<[a-zA-Z/].*?>");
    return std::regex_replace(text, kTag, "");
}

void DictionaryManager::FillText(const std::string& wordKey) {
    content = "";
    auto it = DictionaryWords.find(wordKey);
    if (it == DictionaryWords.end()) return;
    content = DefinitionsText(it->second);
    if (DictionaryText) DictionaryText->SetText(content);
    if (OnWordnikLoaded.HasHandlers()) OnWordnikLoaded.Raise(true);
    StartRoutine(FixText());
}

// The tests must run from the largest height down, as a height of 900 also exceeds 200. The bounds
// are exclusive: 800 gives 100 and 801 gives 0.
float DictionaryManager::YAxisFor(float h) {
    if (h > 1200) return -200;
    if (h > 1000) return -100;
    if (h > 800) return 0;
    if (h > 600) return 100;
    if (h > 400) return 200;
    if (h > 200) return 300;
    return 400;
}

engine::Routine DictionaryManager::FixText() {
    co_await engine::NextFrame{};
    Height = DictionaryText ? DictionaryText->preferredHeight() : 0;
    YAxis = YAxisFor(Height);
    // The text's rect takes the height it needs, so the view scrolls over all of it.
    if (DictionaryText) {
        engine::Vector2 size = DictionaryText->transform()->sizeDelta();
        DictionaryText->transform()->SetSizeDelta({size.x, Height});
    }
    if (dictionaryScroll) {
        dictionaryScroll->SetVerticalNormalizedPosition(1);
        dictionaryScroll->transform()->SetLocalPosition({0, YAxis, 0});
    }
}

}  // namespace quabon
