#pragma once

#include <functional>
#include <map>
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

// Routes by exact path (else by prefix), then method. Handlers run on the server's threads, several at once.
class Router {
public:
    using Handler = std::function<Response(const Request&)>;

    void Add(std::string method, std::string path, Handler handler);
    // For every path that starts with the prefix (a path of its own comes first), for services that
    // carry a value in the path.
    void AddPrefix(std::string method, std::string prefix, Handler handler);

    // The handler's answer; 404 for an unknown path, 405 for a known path with another method, 500
    // (logged, never thrown) when a handler throws.
    Response Dispatch(const Request& request) const;

private:
    using Methods = std::map<std::string, Handler>;
    const Methods* Find(std::string_view path) const;

    std::map<std::string, Methods, std::less<>> routes_;
    std::vector<std::pair<std::string, Methods>> prefixes_;
};

}  // namespace quabon::server
