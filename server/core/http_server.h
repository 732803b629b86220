#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "server/core/router.h"

namespace quabon::server {

// What one request may be: larger ones are refused (414, 431, 413) before any service sees them.
struct RequestLimits {
    std::size_t max_target_bytes = 4096;   // path and query
    std::size_t max_header_bytes = 16384;  // request line and every header
    std::size_t max_body_bytes = 65536;
    // Paths whose bodies may be larger (a picture upload), with their own limit.
    std::map<std::string, std::size_t, std::less<>> larger_bodies;
    std::chrono::seconds read_timeout{15};  // a request must arrive whole within this
};

struct HttpServerOptions {
    std::string host = "127.0.0.1";
    uint16_t port = 0;
    std::filesystem::path cert_file;  // both set: HTTPS
    std::filesystem::path key_file;
    int threads = 0;  // 0: one per core, at most 8
    // Threads for handlers that wait for a commit (Router::Waits::Commit): as many such writes can
    // share one transaction.
    int waiting_threads = 128;
    RequestLimits limits;
    bool stop_on_signals = false;  // SIGINT and SIGTERM stop Run()
};

// HTTP/1.1 with keep-alive on one port, plain or TLS, each request answered by the router and logged
// in one line. A request that cannot be parsed or breaks a limit is answered with an error and the
// connection closed; nothing a client sends can stop the server.
class HttpServer {
public:
    HttpServer(HttpServerOptions options, const Router& router);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds and listens; the port actually bound. Throws std::runtime_error when it cannot.
    uint16_t Listen();
    // Serves until Stop() (or a signal, when asked for), then lets the requests under way finish.
    void Run();
    // Safe from any thread and more than once.
    void Stop();

    class Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace quabon::server
