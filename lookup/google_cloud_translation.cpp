/*
 * Translates one English word at a time into the language stored in the game manager and shows the
 * result, through one shared client. TranslateWord either answers from the per-word cache or sends
 * a request; the answer returns through the client's success event, whose handler shapes the text,
 * shows it and caches it. Awake must run before a request can be sent, because it fetches the
 * client and subscribes the handlers that OnDestroy removes.
 */
#include "lookup/google_cloud_translation.h"

#include "app/game_manager_script.h"
#include "app/game_platform.h"
#include "lookup/language_table.h"
#include "platform/text/arabic_shaper.h"

namespace quabon {

services::CloudTranslation& GoogleCloudTranslation::SharedClient() {
    if (!services::CloudTranslation::Shared()) {
        // The client receives a function that builds the endpoint, not a finished one, so the
        // settings are read when that function runs. With no platform it returns a
        // default-constructed endpoint.
        services::CloudTranslation::Install(std::make_unique<services::CloudTranslation>([] {
            services::CloudTranslation::Endpoint endpoint;
            if (auto* services = GamePlatform::GetOrNull()) {
                endpoint.http = &services->http();
                endpoint.host = services->settings().string(platform::setting::translation_host);
                endpoint.key = services->settings().string(platform::setting::translation_api_key);
            }
            return endpoint;
        }));
    }
    return *services::CloudTranslation::Shared();
}

void GoogleCloudTranslation::Awake() {
    _gcTranslation = &SharedClient();
    _gcTranslation->OnTranslateSuccess.Add(this, &GoogleCloudTranslation::TranslateSuccessEventHandler);
    _gcTranslation->OnTranslateFailed.Add(this, &GoogleCloudTranslation::TranslateFailedEventHandler);
    TranslatorCache.clear();
    // A dictionary entry can hold "<fem>" or "<n>": shown as written, never read as markup.
    if (Result) Result->SetSupportRichText(false);
}

void GoogleCloudTranslation::OnDestroy() {
    // Without a client from Awake there is nothing to unsubscribe.
    if (!_gcTranslation) return;
    _gcTranslation->OnTranslateSuccess.Remove(this, &GoogleCloudTranslation::TranslateSuccessEventHandler);
    _gcTranslation->OnTranslateFailed.Remove(this, &GoogleCloudTranslation::TranslateFailedEventHandler);
}

void GoogleCloudTranslation::TranslateWord(const std::string& word) {
    if (Result) Result->SetText("");
    // A cached word is shown at once, with no request and no OnFinishTranslation event.
    if (auto it = TranslatorCache.find(word); it != TranslatorCache.end()) {
        if (Result) Result->SetText(it->second);
        return;
    }
    currentWord = word;
    if (OnFinishTranslation.HasHandlers()) OnFinishTranslation.Raise(false);
    std::string target = GameManagerScript::Instance ? GameManagerScript::Instance->TranslatorLanguage : "";
    if (_gcTranslation) _gcTranslation->Translate({word, "EN", target, "text", "base"});
}

void GoogleCloudTranslation::TranslateSuccessEventHandler(const services::TranslateResponse& answer) {
    std::string text = "- ";
    std::string code = GameManagerScript::Instance ? GameManagerScript::Instance->TranslatorLanguage : "";
    Language = GetLanguageFromCode(code);
    if (!Language.empty() && Origin) Origin->SetText(Language + " Translation");
    if (OnFinishTranslation.HasHandlers()) OnFinishTranslation.Raise(true);
    // Must come before the loop, which reads the IsLRTLanguage flag set here to decide whether
    // each translation is shaped.
    SetLanguage();
    for (const auto& translation : answer.data.translations)
        text += IsLRTLanguage ? platform::shape_rtl(translation.translatedText, platform::DigitStyle::Keep)
                              : translation.translatedText;
    if (Result) Result->SetText(text);
    // Under the word this answer was asked for, which a later press may have replaced as current.
    TranslatorCache[answer.request.q] = text;
}

void GoogleCloudTranslation::TranslateFailedEventHandler(const std::string& /*value*/) {}

void GoogleCloudTranslation::SetLanguage() {
    std::string code = GameManagerScript::Instance ? GameManagerScript::Instance->TranslatorLanguage : "";
    // True for the right-to-left codes only: "ur" (Urdu) gives true, "tr" (Turkish) gives false.
    IsLRTLanguage = code == "ar" || code == "he" || code == "fa" || code == "ur";
}

std::string GoogleCloudTranslation::GetLanguageFromCode(const std::string& language) const {
    return LanguageFromCode(language);
}

}  // namespace quabon
