#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace services {

struct PushMessage {
    std::string from;
    std::map<std::string, std::string> data;
};

// The push-messaging service: this device's registration token and the messages sent to it. Both
// events are raised on the main thread; a token handler added after the token is known is called
// with it in a later frame.
class PushMessaging {
public:
    using TokenHandler = std::function<void(const std::string& token)>;
    using MessageHandler = std::function<void(const PushMessage& message)>;
    using HandlerId = std::uint64_t;

    virtual ~PushMessaging() = default;

    virtual HandlerId add_token_handler(TokenHandler handler) = 0;
    virtual HandlerId add_message_handler(MessageHandler handler) = 0;
    virtual void remove_handler(HandlerId id) = 0;
};

}  // namespace services
