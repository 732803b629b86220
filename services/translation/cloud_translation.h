#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/event.h"
#include "platform/json/json_record.h"

namespace platform {
class HttpClient;
}

namespace services {

// What a translation is asked for: the word, the source and target languages, the text format and
// the model.
struct TranslateRequest {
    std::string q;
    std::string source;
    std::string target;
    std::string format;
    std::string model;
};

struct TranslationText {
    std::string translatedText;
    static constexpr auto json_fields() {
        return std::make_tuple(platform::json::field("translatedText", &TranslationText::translatedText));
    }
};
struct TranslationList {
    std::vector<TranslationText> translations;
    static constexpr auto json_fields() {
        return std::make_tuple(platform::json::field("translations", &TranslationList::translations));
    }
};
// A success answer: the translations, in order, and the request they answer.
struct TranslateResponse {
    TranslationList data;
    TranslateRequest request;  // what was asked, set by the client (not part of the JSON)
    static constexpr auto json_fields() { return std::make_tuple(platform::json::field("data", &TranslateResponse::data)); }
};

// The cloud translation client: a client of the translation service of quabon-server. It sends one
// request per Translate and raises exactly one of its two events for it, on the main thread in a
// later frame: success with the answer, or failure with a message (network, refused key, "no
// translation", an answer that is not the expected JSON or is too large).
class CloudTranslation {
public:
    static constexpr const char* kPath = "/api/translate";
    static constexpr std::size_t kMaxAnswerBytes = 64 * 1024;

    // Where the requests go, asked at each request, so the client outlives any one set of platform
    // services; a null client fails the request.
    struct Endpoint {
        platform::HttpClient* http = nullptr;
        std::string host;  // e.g. http://127.0.0.1:8470
        std::string key;   // the service key, sent as a bearer token
    };
    using EndpointSource = std::function<Endpoint()>;

    explicit CloudTranslation(EndpointSource endpoint) : endpoint_(std::move(endpoint)) {}

    // The shared instance, or null before Install.
    static CloudTranslation* Shared() { return shared_.get(); }
    static void Install(std::unique_ptr<CloudTranslation> client) { shared_ = std::move(client); }

    void Translate(const TranslateRequest& request);

    engine::Event<const TranslateResponse&> OnTranslateSuccess;
    engine::Event<const std::string&> OnTranslateFailed;

private:
    void Fail(const std::string& message);

    EndpointSource endpoint_;
    static inline std::unique_ptr<CloudTranslation> shared_;
};

}  // namespace services
