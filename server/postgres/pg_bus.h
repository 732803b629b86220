#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "server/postgres/pg_connection.h"

namespace quabon::server::pg {

// The processes that share one database tell each other what changed through PostgreSQL's
// notifications: a change raises its news inside its own transaction, so the others hear it once it
// is committed and never when it is rolled back. One thread per process listens on a connection of
// its own; when that connection is lost it connects again, and since what was raised meanwhile is
// not heard, each subscriber is told to catch up from what is stored. A process does not hear its
// own news (it tells its own subscribers itself, at once).
class Bus {
public:
    explicit Bus(std::string url);
    ~Bus();
    Bus(const Bus&) = delete;
    Bus& operator=(const Bus&) = delete;

    // Before Start: `heard` gets each payload raised on the channel by another process, on the
    // listening thread, in commit order.
    void Subscribe(std::string channel, std::function<void(std::string_view payload)> heard);
    // Before Start: called once the connection is back after it was lost, listening again already,
    // so a change that lands while the subscriber catches up is heard too.
    void OnReconnected(std::function<void()> catch_up);
    // Connects and listens (throws Error when the database cannot be reached), then keeps listening.
    void Start();
    // Stops listening (before what the subscribers use goes); the destructor does it too.
    void Stop();

    // This process's mark on what it raises.
    const std::string& origin() const { return origin_; }
    // Raises the payload on the channel within the transaction running on `connection`. A payload
    // stays under PostgreSQL's 8000 bytes: kMaxPayload less the origin.
    static constexpr std::size_t kMaxPayload = 7000;
    void Publish(Connection& connection, std::string_view channel, std::string_view payload) const;
    // The payload as Publish sends it, for a store that raises it through a statement of its own.
    std::string Marked(std::string_view payload) const;

private:
    void ListenLoop();
    void Connect();

    std::string url_;
    std::string origin_;
    std::map<std::string, std::vector<std::function<void(std::string_view)>>, std::less<>> subscribers_;
    std::vector<std::function<void()>> catch_ups_;
    std::unique_ptr<Connection> connection_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace quabon::server::pg
