#pragma once

#include <charconv>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "app/game_platform.h"
#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ref.h"
#include "platform/json/json_record.h"
#include "engine/first_instance.h"

namespace quabon {

// The small web layer of the remote services: one routine per request, immediate retries on failure,
// and the JSON answer read into a typed response record. Lives on the game manager's object.
class HTTPRequester : public engine::Behaviour {
public:
    enum class SendMethds { POST = 0, GET = 1 };
    // Takes the parsed response, or none after the last failed attempt.
    template <typename T>
    using ProcessServerAPICallback = std::function<void(const std::optional<T>&)>;
    using Parameters = std::map<std::string, std::string>;

    static inline engine::Ref<HTTPRequester> Instance;

    void Awake() override {
        engine::ClaimFirstInstance(Instance, this);
    }

    // Starts one request routine on the live instance with an attempt count of 0. The query goes
    // apart from the URL so that the HTTP client percent-encodes every value. Without an instance the
    // request cannot run, and the callback hears none at once.
    template <typename T>
    static void SendToRemoteURL(SendMethds type, std::string URL, platform::KeyValues query, Parameters parameters,
                                ProcessServerAPICallback<T> resultCallBack) {
        if (!Instance || !Instance->isActiveAndEnabled()) {
            engine::Log::warning("HTTPRequester: no live requester; a request was dropped");
            if (resultCallBack) resultCallBack(std::nullopt);
            return;
        }
        Instance->StartRoutine(Instance->GetRemoteValues<T>(type, std::move(URL), std::move(query), std::move(parameters), 0,
                                                            std::move(resultCallBack)));
    }

    // One attempt; a failed one starts the next at once until retryTimes further attempts are spent.
    template <typename T>
    engine::Routine GetRemoteValues(SendMethds type, std::string URL, platform::KeyValues query, Parameters parameters,
                                    int requestCount, ProcessServerAPICallback<T> resultCallBack) {
        int retryTimes = ParseInt(parameters, "retryTimes");
        auto& http = GamePlatform::Get().http();
        engine::AsyncResultPtr<platform::HttpResponse> pending;
        if (type == SendMethds::GET) {
            pending = http.get(URL, query);
        } else {
            platform::KeyValues form;
            for (const auto& [key, value] : parameters)
                if (key != "retryTimes" && key != "retryDelay") form.emplace_back(key, value);
            pending = http.post_form(HttpClientUrl(URL, query), std::move(form));
        }
        platform::HttpResponse response = co_await pending;
        if (!response.succeeded()) {
            engine::Log::warning("remote request failed (" +
                                 (response.transport_failed() ? std::string(platform::to_string(response.failure))
                                                              : "status " + std::to_string(response.status)) +
                                 ")");
            ++requestCount;
            if (requestCount <= retryTimes) {
                StartRoutine(GetRemoteValues<T>(type, std::move(URL), std::move(query), std::move(parameters), requestCount,
                                                std::move(resultCallBack)));
            } else if (resultCallBack) {
                resultCallBack(std::nullopt);
            }
            co_return;
        }
        auto parsed = platform::json::read<T>(response.body);
        if (!parsed) {
            // An unreadable answer will not improve with another try; the caller keeps its values.
            engine::Log::warning("remote answer is not the expected JSON: " + parsed.error().message);
            if (resultCallBack) resultCallBack(std::nullopt);
            co_return;
        }
        if (resultCallBack) resultCallBack(std::optional<T>(std::move(*parsed)));
    }

private:
    static std::string HttpClientUrl(const std::string& URL, const platform::KeyValues& query) {
        return query.empty() ? URL : platform::HttpClient::build_url(URL, query);
    }
    static int ParseInt(const Parameters& parameters, const std::string& key) {
        auto it = parameters.find(key);
        if (it == parameters.end()) return 0;
        int value = 0;
        auto [end, error] = std::from_chars(it->second.data(), it->second.data() + it->second.size(), value);
        return error == std::errc() && end == it->second.data() + it->second.size() ? value : 0;
    }
};

}  // namespace quabon
