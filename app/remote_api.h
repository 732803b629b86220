#pragma once

#include "app/http_requester.h"
#include "app/remote_settings_records.h"

namespace quabon {

// Builds the requests of the remote settings service.
class RemoteAPI {
public:
    static constexpr const char* kSettingsPath = "/api/settings/get.abstract.php";

    static void GetRemoteSettings(const RemoteSettingsRequest& request,
                                  HTTPRequester::ProcessServerAPICallback<RemoteSettingsResponse> resultCallback);
};

}  // namespace quabon
