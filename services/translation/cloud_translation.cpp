/*
 * Posts a text to the translation service as a form and turns the outcome into one of two events.
 * Translate first asks for the current endpoint; an unusable one goes through Fail, while a sent
 * request is settled in its HTTP callback, which sorts out transport errors, HTTP errors and
 * unreadable answers before it raises success.
 */
#include "services/translation/cloud_translation.h"

#include "engine/main_thread_queue.h"
#include "platform/http/http_client.h"
#include "services/later_frame.h"

namespace services {

void CloudTranslation::Fail(const std::string& message) {
    // Posted, not raised at once, so listeners run after Translate has returned; message is copied
    // because the caller's string may be gone by then.
    post_in_later_frame(engine::MainThreadQueue::instance(), [this, message] { OnTranslateFailed.Raise(message); });
}

void CloudTranslation::Translate(const TranslateRequest& request) {
    Endpoint endpoint = endpoint_ ? endpoint_() : Endpoint{};
    if (!endpoint.http || endpoint.host.empty()) {
        Fail("the translation service is not configured");
        return;
    }
    platform::HttpRequest http;
    http.method = platform::HttpMethod::Post;
    http.url = endpoint.host + kPath;
    http.headers = {{"Authorization", "Bearer " + endpoint.key}};
    http.form = {{"q", request.q}, {"source", request.source}, {"target", request.target},
                 {"format", request.format}, {"model", request.model}};
    http.max_body_bytes = kMaxAnswerBytes;
    endpoint.http->send(std::move(http))->then([this, request](const platform::HttpResponse& response) {
        if (response.transport_failed()) {
            OnTranslateFailed.Raise(std::string(platform::to_string(response.failure)));
            return;
        }
        if (response.http_error()) {
            // The service says why in {"error": message}; anything else is reported by its status.
            std::string message = "status " + std::to_string(response.status);
            // A 403 with {"error": "bad key"} reports "bad key"; a 403 with an HTML page keeps
            // "status 403".
            if (auto parsed = platform::json::parse(response.body);
                parsed && parsed->is_object() && parsed->contains("error") && (*parsed)["error"].is_string())
                message = (*parsed)["error"].get<std::string>();
            OnTranslateFailed.Raise(message);
            return;
        }
        auto answer = platform::json::read<TranslateResponse>(response.body);
        if (!answer) {
            OnTranslateFailed.Raise("the answer is not the expected JSON: " + answer.error().message);
            return;
        }
        // The JSON does not carry the request, so the captured copy lets listeners match answers
        // when several are under way.
        answer->request = request;
        OnTranslateSuccess.Raise(*answer);
    });
}

}  // namespace services
