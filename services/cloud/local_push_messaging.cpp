/*
 * Hands the stored token and delivered messages to registered handlers through queued calls. Each
 * handler sits in a shared_ptr held by both its map and the calls waiting in the queue. Removal
 * empties that shared function, so a waiting call finds nothing to run.
 */
#include "services/cloud/local_push_messaging.h"

#include "services/cloud/local_cloud_auth.h"
#include "services/later_frame.h"

namespace services {
namespace {
constexpr std::string_view token_key = "push.token";
}

LocalPushMessaging::LocalPushMessaging(platform::SecureStore& store, engine::MainThreadQueue& queue)
    : store_(store), queue_(queue) {}

std::string LocalPushMessaging::token() {
    // An empty stored token counts as missing and is replaced.
    if (auto kept = store_.get(token_key); kept && !kept->empty()) return *kept;
    std::string made = LocalCloudAuth::new_user_id() + LocalCloudAuth::new_user_id();
    (void)store_.set(token_key, made);  // unsaved, the next run makes another, as a new install would
    return made;
}

PushMessaging::HandlerId LocalPushMessaging::add_token_handler(TokenHandler handler) {
    // Both maps draw ids from this counter, so remove_handler() needs no handler kind.
    HandlerId id = next_++;
    auto call = std::make_shared<TokenHandler>(std::move(handler));
    token_handlers_.emplace(id, call);
    std::string value = token();
    post_in_later_frame(queue_, [call, value] {
        if (*call) (*call)(value);
    });
    return id;
}

PushMessaging::HandlerId LocalPushMessaging::add_message_handler(MessageHandler handler) {
    HandlerId id = next_++;
    message_handlers_.emplace(id, std::make_shared<MessageHandler>(std::move(handler)));
    return id;
}

void LocalPushMessaging::remove_handler(HandlerId id) {
    // Erasing alone would not stop a queued call, which holds its own shared_ptr.
    if (auto it = token_handlers_.find(id); it != token_handlers_.end()) {
        *it->second = nullptr;
        token_handlers_.erase(it);
    }
    if (auto it = message_handlers_.find(id); it != message_handlers_.end()) {
        *it->second = nullptr;
        message_handlers_.erase(it);
    }
}

void LocalPushMessaging::deliver(PushMessage message) {
    auto shared = std::make_shared<PushMessage>(std::move(message));
    // Only handlers registered now get the message; without any, it is dropped.
    for (const auto& [id, call] : message_handlers_)
        post_in_later_frame(queue_, [call = call, shared] {
            if (*call) (*call)(*shared);
        });
}

}  // namespace services
