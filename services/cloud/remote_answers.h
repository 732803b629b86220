#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/common/result.h"
#include "platform/http/http_types.h"
#include "services/cloud/cloud_database.h"
#include "services/cloud/push_messaging.h"
#include "services/cloud/remote_connection.h"

namespace services {

// Readers of what quabon-server sends the game. Each takes any bytes: what does not have the
// expected shape is refused, never thrown.

RemoteAnswer read_remote_answer(const platform::HttpResponse& response);
// {"uid", "token", "anonymous"?} of a sign-in.
platform::Result<RemoteConnection::Session> read_session_answer(const RemoteAnswer& answer);
// {"value"} of a database read.
platform::Result<nlohmann::json> read_value_answer(const RemoteAnswer& answer);
// {"children": [[<uid>, <value>], ...]} of a query.
platform::Result<CloudDatabase::Children> read_children_answer(const RemoteAnswer& answer);
// {"token"} of a push registration; nothing when refused or malformed.
std::optional<std::string> read_push_token_answer(const RemoteAnswer& answer);

// One text from the live channel.
struct LiveEvent {
    enum class Kind { Ignored, Message, Value, Refused, Error, Room };
    Kind kind = Kind::Ignored;
    PushMessage message;     // Message
    std::uint64_t id = 0;    // Value, Refused
    std::uint64_t version = 0;
    nlohmann::json value;    // Value; Room: the whole event
    std::string error;       // Refused
};
LiveEvent read_live_event(std::string_view text);

}  // namespace services
