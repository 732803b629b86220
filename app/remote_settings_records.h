#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "platform/json/json_record.h"

namespace quabon {

// An error description the settings service may send along; nothing reads it.
struct ResponseError {
    std::string ErrorDescription;
    int error_code = 0;
    std::string strErrorType;
    std::string ErrorParameter;
    std::string Page;

    static constexpr auto json_fields() {
        using platform::json::field;
        using R = ResponseError;
        return std::make_tuple(field("ErrorDescription", &R::ErrorDescription), field("error_code", &R::error_code),
                               field("strErrorType", &R::strErrorType), field("ErrorParameter", &R::ErrorParameter),
                               field("Page", &R::Page));
    }
};

struct RemoteAPIRequest {
    int retryTimes = 0;      // further attempts after a failed one
    float retryDelay = 0;    // carried with the request; attempts follow each other at once
};

struct RemoteSettingsRequest : RemoteAPIRequest {
    std::string parameters;  // the settings key asked for

    RemoteSettingsRequest(std::string Parameters, int RetryTimes, float RetryDelay) : parameters(std::move(Parameters)) {
        retryTimes = RetryTimes;
        retryDelay = RetryDelay;
    }
};

struct RemoteAPIResponse {
    ResponseError Error;
};

struct RemoteSettingsResponse : RemoteAPIResponse {
    std::vector<std::string> StringValues;  // entries: a settings key, "|" and its value

    static constexpr auto json_fields() {
        using platform::json::field;
        using R = RemoteSettingsResponse;
        return std::make_tuple(field("Error", &R::Error), field("StringValues", &R::StringValues));
    }
};

}  // namespace quabon
