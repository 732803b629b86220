/*
 * Shows a test which friend and invitation changes were asked for, with no cloud behind them. The
 * overrides only shape their arguments into text; Record notes the line and makes the answer, so
 * the order of calls is the order of asking.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "services/cloud/cloud_friends.h"

namespace services::testing {

// Cloud friends that record each change asked ("send_friend_request x4", ...) and answer, in order,
// that the record changed.
class RecordingCloudFriends final : public CloudFriends {
public:
    std::vector<std::string> calls;

    engine::AsyncResultPtr<Changed> send_friend_request(std::string_view to) override {
        return Record("send_friend_request", to);
    }
    engine::AsyncResultPtr<Changed> accept_friend_request(std::string_view from) override {
        return Record("accept_friend_request", from);
    }
    engine::AsyncResultPtr<Changed> refuse_friend_request(std::string_view from) override {
        return Record("refuse_friend_request", from);
    }
    engine::AsyncResultPtr<Changed> send_invitation(std::string_view to, std::string_view level_type) override {
        // Both arguments are joined into one, so "x4" and "duel" are noted as "send_invitation x4
        // duel".
        return Record("send_invitation", std::string(to) + " " + std::string(level_type));
    }
    engine::AsyncResultPtr<Changed> decline_invitation(std::string_view inviter) override {
        return Record("decline_invitation", inviter);
    }

private:
    engine::AsyncResultPtr<Changed> Record(const char* what, std::string_view argument) {
        calls.push_back(std::string(what) + " " + std::string(argument));
        auto result = engine::make_async_result<Changed>();
        // Completed before the caller even gets the result, where an AnswerGate would bring it in
        // a later frame.
        result->complete(Changed(true));
        return result;
    }
};

}  // namespace services::testing
