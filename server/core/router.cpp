/*
 * Keeps the table of handlers and answers a request from it. Dispatch finds the path's methods
 * through Find, then the method's handler, and turns a missing entry or an exception into a JSON
 * error. The tables have no lock, so all routes must be added before several threads start
 * dispatching.
 */
#include "server/core/router.h"

#include <strings.h>

#include "server/core/request_log.h"

namespace quabon::server {

std::string_view Request::Header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (key.size() == name.size() && strncasecmp(key.data(), name.data(), name.size()) == 0) return value;
    return {};
}

Response Response::Json(int status, const nlohmann::json& value) {
    Response response;
    response.status = status;
    // With the replace handler, invalid UTF-8 in a string becomes U+FFFD; the default handler
    // would throw.
    response.body = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return response;
}

Response Response::Error(int status, std::string_view message) {
    return Json(status, {{"error", std::string(message)}});
}

void Router::Add(std::string method, std::string path, Handler handler, Waits waits) {
    // This must come before the next line, which moves path and method away.
    if (waits == Waits::Commit) waiting_[path].push_back(method);
    routes_[std::move(path)][std::move(method)] = std::move(handler);
}

// Looks at exact paths only; a request served through a prefix gets false, since AddPrefix has no
// way to mark waiting.
bool Router::WaitsForCommit(const Request& request) const {
    auto it = waiting_.find(request.path);
    if (it == waiting_.end()) return false;
    for (const auto& method : it->second)
        if (method == request.method) return true;
    return false;
}

void Router::AddPrefix(std::string method, std::string prefix, Handler handler) {
    // A known prefix gains a method in its existing entry, because Find stops at the first match
    // and would never reach a second entry.
    for (auto& [known, methods] : prefixes_)
        if (known == prefix) {
            methods[std::move(method)] = std::move(handler);
            return;
        }
    prefixes_.emplace_back(std::move(prefix), Methods{{std::move(method), std::move(handler)}});
}

const Router::Methods* Router::Find(std::string_view path) const {
    if (auto route = routes_.find(path); route != routes_.end()) return &route->second;
    // The first prefix added wins, not the longest. The path must go beyond it: "/p/" does not
    // match the prefix "/p/", but "/p/x" does.
    for (const auto& [prefix, methods] : prefixes_)
        if (path.size() > prefix.size() && path.starts_with(prefix)) return &methods;
    return nullptr;
}

void Router::AddLive(std::string path, LiveHandler handler) { live_[std::move(path)] = std::move(handler); }

const Router::LiveHandler* Router::FindLive(std::string_view path) const {
    auto it = live_.find(path);
    return it == live_.end() ? nullptr : &it->second;
}

Response Router::Dispatch(const Request& request) const {
    const Methods* route = Find(request.path);
    if (!route) return Response::Error(404, "no such service");
    auto handler = route->find(request.method);
    // An exact path without this method ends here with 405, even if a prefix route would accept
    // it. The Allow header lists the methods in map order, such as "GET, POST".
    if (handler == route->end()) {
        std::string allowed;
        for (const auto& [method, unused] : *route) allowed += (allowed.empty() ? "" : ", ") + method;
        Response response = Response::Error(405, "method not allowed");
        response.headers.emplace_back("Allow", allowed);
        return response;
    }
    // The exception text goes only to the log; the client gets the same plain 500 whatever was
    // thrown.
    try {
        return handler->second(request);
    } catch (const std::exception& e) {
        LogError(request.path + ": " + e.what());
    } catch (...) {
        LogError(request.path + ": unknown exception");
    }
    return Response::Error(500, "internal error");
}

}  // namespace quabon::server
