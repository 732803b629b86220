/*
 * Plays a social network whose whole state is one flag. Logging in and out flips it, and the token
 * is worked out from it on demand, so a test that sets the flag directly gets a matching token
 * without a recorded call.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "services/social/social_network.h"

namespace services::testing {

// A social network whose login state a test sets; it records the log-ins asked ("log_in name") and
// answers graph requests with an empty object.
class RecordingSocialNetwork final : public SocialNetwork {
public:
    bool signed_in = false;
    std::vector<std::string> calls;

    // The second argument is neither used nor recorded.
    engine::AsyncResultPtr<platform::Result<AccessToken>> log_in(std::string_view name, std::string_view) override {
        calls.push_back("log_in " + std::string(name));
        signed_in = true;
        auto result = engine::make_async_result<platform::Result<AccessToken>>();
        // The flag must be set before this line: current_token() reads it and would otherwise give
        // an empty token.
        result->complete(current_token());
        return result;
    }
    bool logged_in() const override { return signed_in; }
    AccessToken current_token() const override { return signed_in ? AccessToken{"token", "1001"} : AccessToken{}; }
    // Does not look at signed_in, so a request made while logged out gets the same empty object.
    engine::AsyncResultPtr<GraphAnswer> graph_request(std::string_view query) override {
        calls.push_back("graph_request " + std::string(query));
        auto result = engine::make_async_result<GraphAnswer>();
        result->complete(GraphAnswer{"{}", ""});
        return result;
    }
    engine::AsyncResultPtr<platform::Status> log_out() override {
        calls.push_back("log_out");
        signed_in = false;
        auto result = engine::make_async_result<platform::Status>();
        result->complete(platform::Status::success());
        return result;
    }
    std::string graph_base() const override { return "http://graph.test/"; }
};

}  // namespace services::testing
