#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

using KeyValues = std::vector<std::pair<std::string, std::string>>;

enum class HttpMethod { Get, Post };

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;  // http:// or https:// only
    KeyValues query;    // appended to the URL in this order, percent-encoded
    KeyValues headers;  // sent as given
    KeyValues form;     // POST body (application/x-www-form-urlencoded), percent-encoded
    // POST body sent as given in place of the form (its content type goes in the headers).
    std::optional<std::string> body;
    // Unset: the client's configured limits.
    std::optional<std::size_t> max_body_bytes;
    std::optional<std::chrono::milliseconds> connect_timeout;
    std::optional<std::chrono::milliseconds> total_timeout;
};

// Why a request got no HTTP answer at all.
enum class HttpFailure {
    None,         // an answer arrived; see status
    InvalidUrl,   // not an http or https URL
    Offline,      // the internet is switched off (--offline)
    Connect,      // could not resolve or connect
    Timeout,      // connect or total time-out
    TooLarge,     // the body passed the byte limit
    Transport,    // any other network or TLS failure
};

struct HttpResponse {
    HttpFailure failure = HttpFailure::None;
    std::string error;  // words for the log when failure is not None
    int status = 0;     // the HTTP status of the answer
    std::string body;
    KeyValues headers;  // names in lower case, in arrival order

    bool transport_failed() const { return failure != HttpFailure::None; }
    bool http_error() const { return !transport_failed() && status >= 400; }
    bool succeeded() const { return !transport_failed() && status < 400; }
    std::optional<std::string> header(std::string_view name) const;
};

std::string_view to_string(HttpFailure failure);

}  // namespace platform
