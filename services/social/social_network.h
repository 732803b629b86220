#pragma once

#include <string>
#include <string_view>

#include "engine/async_result.h"
#include "platform/common/result.h"

namespace services {

// The social network of sign-in, as the game's connection uses it: a log-in with a name and a
// password (the game's own dialog stands where the network's screen would be), the access token it
// gives, graph requests answered as raw JSON text, and a log-out. The token is kept across runs and
// never logged. Answers arrive on the main thread in a later frame.
class SocialNetwork {
public:
    struct AccessToken {
        std::string token;
        std::string user_id;
    };
    // A graph request's answer: the raw text, or an error text (empty on success).
    struct GraphAnswer {
        std::string raw;
        std::string error;
    };
    virtual ~SocialNetwork() = default;

    virtual engine::AsyncResultPtr<platform::Result<AccessToken>> log_in(std::string_view name, std::string_view password) = 0;
    virtual bool logged_in() const = 0;
    // The token of the account logged in; empty when none is.
    virtual AccessToken current_token() const = 0;
    // "me?fields=name,gender", "me/friends?fields=...".
    virtual engine::AsyncResultPtr<GraphAnswer> graph_request(std::string_view query) = 0;
    virtual engine::AsyncResultPtr<platform::Status> log_out() = 0;
    // The address picture links start with: the graph's base ("http://host:port/social/graph/").
    virtual std::string graph_base() const = 0;
};

}  // namespace services
