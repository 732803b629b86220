#include "app/remote_api.h"

#include <charconv>

#include "app/game_platform.h"

namespace quabon {

namespace {
// The shortest text that reads back as the same float ("1", "0.5").
std::string ShortText(float value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}
}  // namespace

void RemoteAPI::GetRemoteSettings(const RemoteSettingsRequest& request,
                                  HTTPRequester::ProcessServerAPICallback<RemoteSettingsResponse> resultCallback) {
    std::string host;
    if (auto* services = GamePlatform::GetOrNull())
        host = services->settings().string(platform::setting::remote_settings_host);
    // The settings key is a query value like any other: the client percent-encodes it.
    platform::KeyValues query = {{"Types", request.parameters}, {"OS", "android"}, {"Game", "quabon"}};
    HTTPRequester::Parameters parameters = {{"parameters", request.parameters},
                                            {"retryTimes", std::to_string(request.retryTimes)},
                                            {"retryDelay", ShortText(request.retryDelay)}};
    HTTPRequester::SendToRemoteURL<RemoteSettingsResponse>(HTTPRequester::SendMethds::GET, host + kSettingsPath,
                                                           std::move(query), std::move(parameters),
                                                           std::move(resultCallback));
}

}  // namespace quabon
