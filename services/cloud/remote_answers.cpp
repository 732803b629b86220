/*
 * Turns the raw bytes of HTTP answers and live-channel texts into typed results. An HTTP response
 * first goes through read_remote_answer, and the resulting RemoteAnswer then goes to the reader
 * for its kind of call. Those readers test ok() before they look at the body, so a refusal by the
 * server is told apart from an answer of the wrong shape. Live texts take a separate path through
 * read_live_event. No state is kept between calls.
 */
#include "services/cloud/remote_answers.h"

#include "services/cloud/database_path.h"
#include "platform/json/bounded_parse.h"

namespace services {
namespace {

// The order of the tests matters: on a const json, operator[] with an absent key is undefined
// behaviour, so contains must come before it.
bool is_string_member(const nlohmann::json& body, const char* name) {
    return body.is_object() && body.contains(name) && body[name].is_string();
}

}  // namespace

RemoteAnswer read_remote_answer(const platform::HttpResponse& response) {
    RemoteAnswer out;
    out.reached = !response.transport_failed();
    out.status = response.status;
    out.bytes = response.body;
    // With no answer there are no headers or body worth reading, so the transport failure's text
    // becomes the error and the body stays null.
    if (!out.reached) {
        out.error = std::string(platform::to_string(response.failure));
        return out;
    }
    auto content = response.header("content-type");
    // A prefix test, so "application/json; charset=utf-8" is parsed too. Other content types leave
    // the body null, and their content is found in bytes alone.
    if (content && content->rfind("application/json", 0) == 0) {
        out.body = platform::json::parse_bounded(response.body);
        // A text that does not parse becomes null, so later shape checks refuse it like any other
        // wrong body.
        if (out.body.is_discarded()) out.body = nullptr;
        if (is_string_member(out.body, "error")) out.error = out.body["error"].get<std::string>();
    }
    return out;
}

platform::Result<RemoteConnection::Session> read_session_answer(const RemoteAnswer& answer) {
    if (!answer.ok()) return answer.failure("sign-in");
    const auto& body = answer.body;
    if (!is_string_member(body, "uid") || !is_string_member(body, "token") ||
        !DatabasePath::valid_segment(body["uid"].get<std::string>()))
        return platform::Error{"sign-in: the cloud's answer is malformed"};
    // A flag of another type would make json::value throw.
    auto anonymous = body.find("anonymous");
    if (anonymous != body.end() && !anonymous->is_boolean()) return platform::Error{"sign-in: the cloud's answer is malformed"};
    // A missing flag counts as anonymous: {"uid": "u1", "token": "t"} gives a session with
    // anonymous set to true.
    return RemoteConnection::Session{body["uid"], body["token"], anonymous == body.end() || anonymous->get<bool>()};
}

platform::Result<nlohmann::json> read_value_answer(const RemoteAnswer& answer) {
    if (!answer.ok()) return answer.failure("cloud database read");
    if (!answer.body.is_object() || !answer.body.contains("value"))
        return platform::Error{"cloud database read: the answer is malformed"};
    return answer.body["value"];
}

platform::Result<CloudDatabase::Children> read_children_answer(const RemoteAnswer& answer) {
    if (!answer.ok()) return answer.failure("cloud database query");
    platform::Error malformed{"cloud database query: the answer is malformed"};
    if (!answer.body.is_object() || !answer.body.contains("children") || !answer.body["children"].is_array())
        return malformed;
    CloudDatabase::Children children;
    for (const auto& child : answer.body["children"]) {
        // One bad pair refuses the whole answer: [["u1", 5], ["u2"]] is malformed, not a list of
        // one child.
        if (!child.is_array() || child.size() != 2 || !child[0].is_string()) return malformed;
        children.emplace_back(child[0].get<std::string>(), child[1]);
    }
    return children;
}

std::optional<std::string> read_push_token_answer(const RemoteAnswer& answer) {
    if (!answer.ok() || !is_string_member(answer.body, "token")) return std::nullopt;
    return answer.body["token"].get<std::string>();
}

LiveEvent read_live_event(std::string_view text) {
    LiveEvent out;
    auto event = platform::json::parse_bounded(text);
    if (event.is_discarded() || !event.is_object() || !event.contains("event")) return out;
    // A name that is not a string becomes "", which matches no kind below, so the event stays
    // Ignored.
    const std::string kind = event["event"].is_string() ? event["event"].get<std::string>() : "";
    // The match rooms' events share the connection; the room client reads them itself.
    if (kind.starts_with("room.")) {
        out.kind = LiveEvent::Kind::Room;
        out.value = std::move(event);
        return out;
    }
    if (kind == "message") {
        out.kind = LiveEvent::Kind::Message;
        if (is_string_member(event, "from")) out.message.from = event["from"];
        if (event.contains("data") && event["data"].is_object())
            for (const auto& [key, value] : event["data"].items())
                if (value.is_string()) out.message.data[key] = value.get<std::string>();
        return out;
    }
    // Room and message events have returned by now, so they need no id. A negative or fractional
    // id does not count as unsigned.
    if (!event.contains("id") || !event["id"].is_number_unsigned()) {
        if (kind == "error") out.kind = LiveEvent::Kind::Error;
        return out;
    }
    out.id = event["id"].get<std::uint64_t>();
    // Without an unsigned version the event stays Ignored, although its id is already filled in. A
    // missing value is passed on as null.
    if (kind == "value" && event.contains("version") && event["version"].is_number_unsigned()) {
        out.kind = LiveEvent::Kind::Value;
        out.version = event["version"].get<std::uint64_t>();
        if (event.contains("value")) out.value = event["value"];
    } else if (kind == "refused") {
        out.kind = LiveEvent::Kind::Refused;
        if (is_string_member(event, "error")) out.error = event["error"].get<std::string>();
    }
    return out;
}

}  // namespace services
