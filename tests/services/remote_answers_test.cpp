#include "services/cloud/remote_answers.h"

#include <gtest/gtest.h>

namespace {

using services::RemoteAnswer;

RemoteAnswer Answered(std::string_view json) {
    RemoteAnswer answer;
    answer.reached = true;
    answer.status = 200;
    answer.body = nlohmann::json::parse(json);
    return answer;
}

struct SessionCase {
    const char* body;
    bool kept;
    bool anonymous;
};

class SessionAnswer : public testing::TestWithParam<SessionCase> {};

// A server (or whatever answers in its place) decides the shape; a flag that is not a boolean used
// to throw out of the answer's continuation.
TEST_P(SessionAnswer, KeepsOnlyWellFormedSessions) {
    auto read = services::read_session_answer(Answered(GetParam().body));
    ASSERT_EQ(bool(read), GetParam().kept) << GetParam().body;
    if (read) {
        EXPECT_EQ(read->anonymous, GetParam().anonymous);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, SessionAnswer,
    testing::Values(SessionCase{R"({"uid": "u1", "token": "u1.s", "anonymous": false})", true, false},
                    SessionCase{R"({"uid": "u1", "token": "u1.s"})", true, true},
                    SessionCase{R"({"uid": "u1", "token": "u1.s", "anonymous": "no"})", false, false},
                    SessionCase{R"({"uid": "u1", "token": "u1.s", "anonymous": 0})", false, false},
                    SessionCase{R"({"uid": "a/b", "token": "t"})", false, false},
                    SessionCase{R"({"uid": 7, "token": "t"})", false, false},
                    SessionCase{R"(["uid", "token"])", false, false}));

TEST(LiveEvent, ReadsValuesRefusalsAndMessagesAndIgnoresTheRest) {
    auto value = services::read_live_event(R"({"event": "value", "id": 3, "version": 9, "value": {"a": 1}})");
    EXPECT_EQ(value.kind, services::LiveEvent::Kind::Value);
    EXPECT_EQ(value.id, 3u);
    EXPECT_EQ(value.version, 9u);
    EXPECT_EQ(value.value, nlohmann::json({{"a", 1}}));

    auto refused = services::read_live_event(R"({"event": "refused", "id": 4, "error": 5})");
    EXPECT_EQ(refused.kind, services::LiveEvent::Kind::Refused);
    EXPECT_EQ(refused.id, 4u);

    auto message = services::read_live_event(R"({"event": "message", "from": "s", "data": {"k": "v", "n": 1}})");
    EXPECT_EQ(message.kind, services::LiveEvent::Kind::Message);
    EXPECT_EQ(message.message.data, (std::map<std::string, std::string>{{"k", "v"}}));

    // A match room's event goes to the room client whole.
    auto room = services::read_live_event(R"({"event": "room.message", "method": "SendCount", "args": [1]})");
    EXPECT_EQ(room.kind, services::LiveEvent::Kind::Room);
    EXPECT_EQ(room.value["method"], "SendCount");

    for (const char* ignored : {R"({"event": "value", "id": -1, "version": 1})", R"({"event": "value", "id": 1})",
                                "[1]", "{", R"({"event": 1, "id": 1})"})
        EXPECT_EQ(services::read_live_event(ignored).kind, services::LiveEvent::Kind::Ignored) << ignored;
}

}  // namespace
