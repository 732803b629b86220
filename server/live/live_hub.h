#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/auth/auth_store.h"
#include "server/core/router.h"
#include "server/database/database_store.h"

namespace quabon::server {

// The live connection: one WebSocket per client at /cloud/live (GET with the bearer token), carrying
// value listeners and push messages. Client to server, one JSON object per message:
//   {"op": "listen", "id": <n>, "path": "...", "version": <v>}   v = 0 for a new listener, else the
//        last version the client saw: the value is sent again only when it changed since
//   {"op": "unlisten", "id": <n>}
// Server to client:
//   {"event": "value", "id": <n>, "version": <v>, "value": ...}  the value as the caller may read it
//   {"event": "refused", "id": <n>, "error": "..."}              the listener is not kept
//   {"event": "message", "from": "...", "data": {...}}            a push message
// Messages whose op starts with a service's prefix ("room.") go to that service (see AddService).
// After a reconnect the client listens again with the versions it saw, so no change is lost: at worst
// several changes arrive as their latest value.
// A service that speaks over the live connection too (the rooms): it gets the messages whose op
// starts with its prefix, and hears when the connection closes. Calls for one connection never
// overlap; calls for different connections may.
class LiveService {
public:
    virtual ~LiveService() = default;
    virtual void OnMessage(std::uint64_t connection, const std::string& uid, const std::shared_ptr<LiveSocket>& socket,
                           const nlohmann::json& message) = 0;
    virtual void OnClosed(std::uint64_t connection) = 0;
};

class LiveHub {
public:
    static constexpr std::size_t kMaxListenersPerConnection = 64;
    // A device needs one connection, two while one is replaced; past these an upgrade is refused
    // with 429, so no account or address can take the descriptors every player needs.
    static constexpr std::size_t kMaxConnectionsPerAccount = 4;
    static constexpr std::size_t kMaxConnectionsPerAddress = 256;
    static constexpr const char* kPath = "/cloud/live";

    explicit LiveHub(const CloudTree& tree) : tree_(tree) {}

    // Sends the changed paths' new values to the listeners they concern.
    void Changed(const std::vector<services::DatabasePath>& changed);
    // Sends every listener whose value changed since it was last sent (after changes may have gone
    // unheard: the database's notifications were lost for a while).
    void CatchUp();
    // Hands a push message to every live connection of the user; how many there were.
    std::size_t SendMessage(const std::string& uid, const nlohmann::json& message);
    // Ends the user's live connections (after the account is deleted).
    void CloseAll(const std::string& uid);
    std::size_t connections() const;
    // Before the server listens; the service outlives the hub's connections.
    void AddService(std::string prefix, LiveService& service) { services_.emplace_back(std::move(prefix), &service); }

    class Connection;

private:
    friend class Connection;
    // The new connection's session, or nothing (and `refusal` filled) past a limit.
    std::shared_ptr<LiveSession> Open(std::string uid, std::string remote, std::shared_ptr<LiveSocket> socket, Response& refusal);
    void Drop(Connection* connection);
    friend void AddLiveService(Router& router, const AuthStore& auth, LiveHub& hub);

    // The listeners by path, so a change finds its own and no other. A listener goes to the stripe of
    // its record (its path's first two segments); one on a shorter path is "wide" and checked by
    // every change, as a change of a shorter path checks every stripe.
    struct ListenerRef {
        Connection* connection;
        std::weak_ptr<Connection> alive;
        std::uint64_t id;
    };
    struct ListenerStripe {
        std::mutex mutex;
        std::multimap<std::string, ListenerRef, std::less<>> by_path;
    };
    static constexpr std::size_t kListenerStripes = 64;
    static constexpr std::size_t kRecordDepth = 2;
    ListenerStripe& StripeOf(const services::DatabasePath& path);
    void Index(const services::DatabasePath& path, const std::shared_ptr<Connection>& connection, std::uint64_t id);
    void Unindex(const services::DatabasePath& path, const Connection* connection, std::uint64_t id);
    // The listeners at, above or below the path, added to `due`.
    void ListenersOf(const services::DatabasePath& path, std::vector<ListenerRef>& due);

    const CloudTree& tree_;
    std::array<ListenerStripe, kListenerStripes> listener_stripes_;
    ListenerStripe wide_;
    std::atomic<std::size_t> wide_count_{0};
    mutable std::mutex mutex_;
    std::map<Connection*, std::weak_ptr<Connection>> connections_;
    std::map<std::string, std::size_t, std::less<>> per_account_, per_address_;
    std::vector<std::pair<std::string, LiveService*>> services_;
    std::uint64_t next_connection_ = 1;
};

void AddLiveService(Router& router, const AuthStore& auth, LiveHub& hub);

}  // namespace quabon::server
