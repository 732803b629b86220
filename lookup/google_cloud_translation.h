#pragma once

#include <map>
#include <string>

#include "engine/core.h"
#include "engine/event.h"
#include "engine/ui/text.h"
#include "services/translation/cloud_translation.h"

namespace quabon {

// The translator: the selected word from English into the chosen language, through the cloud
// translation client; right-to-left languages shaped for display; each shown text kept per word.
class GoogleCloudTranslation : public engine::Behaviour {
public:
    using FinishLoadingFromWordnik = engine::Event<bool>;
    // false: a request started; true: a translation is shown.
    static inline FinishLoadingFromWordnik OnFinishTranslation;

    services::CloudTranslation* _gcTranslation = nullptr;
    engine::Ref<ui::Text> Result;
    engine::Ref<ui::Text> Origin;
    std::map<std::string, std::string> TranslatorCache;
    bool IsLRTLanguage = false;
    std::string currentWord;
    std::string Language;

    void Awake() override;
    void OnDestroy() override;

    void TranslateWord(const std::string& word);
    void TranslateSuccessEventHandler(const services::TranslateResponse& answer);
    void TranslateFailedEventHandler(const std::string& value);
    void SetLanguage();
    std::string GetLanguageFromCode(const std::string& language) const;
    void ClearTranslatorCache() { TranslatorCache.clear(); }

    // The shared client, installed on first use with the game's translation settings.
    static services::CloudTranslation& SharedClient();
};

}  // namespace quabon
