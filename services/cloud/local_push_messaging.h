#pragma once

#include <map>
#include <memory>
#include <optional>

#include "engine/main_thread_queue.h"
#include "platform/device/secure_store.h"
#include "services/cloud/push_messaging.h"

namespace services {

// Push messaging on one machine: a random registration token made once and kept in the secure
// store; messages arrive only through deliver() (nothing outside this process can send one).
class LocalPushMessaging final : public PushMessaging {
public:
    explicit LocalPushMessaging(platform::SecureStore& store,
                                engine::MainThreadQueue& queue = engine::MainThreadQueue::instance());

    HandlerId add_token_handler(TokenHandler handler) override;
    HandlerId add_message_handler(MessageHandler handler) override;
    void remove_handler(HandlerId id) override;

    // Hands a message to the message handlers in a later frame.
    void deliver(PushMessage message);

private:
    std::string token();

    platform::SecureStore& store_;
    engine::MainThreadQueue& queue_;
    std::map<HandlerId, std::shared_ptr<TokenHandler>> token_handlers_;
    std::map<HandlerId, std::shared_ptr<MessageHandler>> message_handlers_;
    HandlerId next_ = 1;
};

}  // namespace services
