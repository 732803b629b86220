#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/main_thread_queue.h"
#include "platform/common/result.h"
#include "services/cloud/push_messaging.h"

namespace services {

// The game's one WebSocket to quabon-server (/cloud/live), on its own thread. It carries the value
// listeners and push messages; every handler runs on the main thread through the queue. While there
// is a token it keeps itself connected: after a drop it reconnects by itself (waiting 50 ms, doubling
// up to 2 s) and listens again with the version each listener last saw, so the server sends again
// whatever changed meanwhile. A drop is reported to each listener as a failure. The room service
// speaks over it too: its ops go out with send_room, its "room.*" events come to the room handler,
// with "room.link" after each connection is made and "room.down" after an open one is lost.
// Where an http:// base address points: host (an IPv6 literal without its brackets), port (80 when
// none is given) and the authority as written, for the Host header. None for another scheme or a
// malformed authority.
struct LiveAddress {
    std::string host;
    std::string port;
    std::string authority;
};
std::optional<LiveAddress> ParseLiveAddress(const std::string& base_url);

class LiveChannel {
public:
    using ValueHandler = std::function<void(const platform::Result<nlohmann::json>&)>;
    using MessageHandler = std::function<void(const PushMessage&)>;
    using ListenerId = std::uint64_t;

    // base_url: "http://host:port" (or https, which the channel does not speak yet: it stays down).
    LiveChannel(const std::string& base_url, engine::MainThreadQueue& queue);
    ~LiveChannel();
    LiveChannel(const LiveChannel&) = delete;
    LiveChannel& operator=(const LiveChannel&) = delete;

    // From the main thread. The token changes on sign-in and deletion; none: disconnected.
    void set_token(std::optional<std::string> token);
    ListenerId listen(const std::string& path, ValueHandler handler);
    void unlisten(ListenerId id);
    void set_message_handler(MessageHandler handler);
    using RoomHandler = std::function<void(const nlohmann::json&)>;
    void set_room_handler(RoomHandler handler);
    // Dropped while the connection is down; the room service starts again after "room.link".
    void send_room(const nlohmann::json& op);

    bool connected() const;
    // How many connections were made so far (tests watch reconnects with it).
    int connections_made() const;
    // Drops the connection as a network failure would; it reconnects by itself.
    void drop_connection();

    class Impl;

private:
    std::shared_ptr<Impl> impl_;
    std::thread thread_;
};

}  // namespace services
