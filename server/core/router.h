#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace quabon::server {

// One parsed HTTP request, as the services see it.
struct Request {
    std::string method;  // "GET", "POST" ...
    std::string path;    // without the query
    std::string query;   // the raw text after "?", still percent-encoded
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::string remote;  // the peer's address

    // The first header of that name (names compare without case), or empty.
    std::string_view Header(std::string_view name) const;
};

struct Response {
    int status = 200;
    std::string body;
    std::string content_type = "application/json";
    std::vector<std::pair<std::string, std::string>> headers;

    static Response Json(int status, const nlohmann::json& value);
    // {"error": message}, the shape every service refuses with unless its wire format says otherwise.
    static Response Error(int status, std::string_view message);
};

// One client's WebSocket as a service sees it. Send() is safe from any thread; texts go out in the
// order sent. Close() ends the connection; the session's OnClose follows.
class LiveSocket {
public:
    virtual ~LiveSocket() = default;
    virtual void Send(std::string text) = 0;
    virtual void Close() = 0;
};

// What a service keeps for one open WebSocket. OnMessage calls for one socket never overlap.
class LiveSession {
public:
    virtual ~LiveSession() = default;
    virtual void OnMessage(std::string_view text) = 0;
    virtual void OnClose() = 0;
};

// Routes by exact path (else by prefix), then method. Handlers run on the server's threads, several at once.
class Router {
public:
    using Handler = std::function<Response(const Request&)>;
    // Accepts a WebSocket upgrade with a session, or leaves it null and fills `refusal`, which is
    // answered as plain HTTP.
    using LiveHandler =
        std::function<std::shared_ptr<LiveSession>(const Request&, std::shared_ptr<LiveSocket>, Response& refusal)>;

    // Waits::Commit marks a handler that waits for storage (a write's commit): the server runs it on
    // threads kept for waiting, so no I/O thread is held and many such writes share one commit.
    enum class Waits { No, Commit };
    void Add(std::string method, std::string path, Handler handler, Waits waits = Waits::No);
    // For every path that starts with the prefix (a path of its own comes first), for services that
    // carry a value in the path.
    void AddPrefix(std::string method, std::string prefix, Handler handler);
    // A path where GET with "Upgrade: websocket" opens a live connection.
    void AddLive(std::string path, LiveHandler handler);
    const LiveHandler* FindLive(std::string_view path) const;
    // Whether the request's handler was added with Waits::Commit.
    bool WaitsForCommit(const Request& request) const;

    // The handler's answer; 404 for an unknown path, 405 for a known path with another method, 500
    // (logged, never thrown) when a handler throws.
    Response Dispatch(const Request& request) const;

private:
    using Methods = std::map<std::string, Handler>;
    const Methods* Find(std::string_view path) const;

    std::map<std::string, Methods, std::less<>> routes_;
    std::vector<std::pair<std::string, Methods>> prefixes_;
    std::map<std::string, LiveHandler, std::less<>> live_;
    std::map<std::string, std::vector<std::string>, std::less<>> waiting_;  // path -> methods
};

}  // namespace quabon::server
