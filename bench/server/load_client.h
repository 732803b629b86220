/*
 * Requests are built up front by small helpers, then driven by per-connection objects that chain
 * one asynchronous step into the next on the io_context they were given. RunClosedLoop connects
 * its sockets with blocking calls, queues the first step of each loop, starts the threads, sleeps
 * out the run and merges the per-thread results after the threads are joined. That order is what
 * lets results be gathered without locks. LiveListener follows the same pattern: a blocking Open
 * first, then Read on the thread that owns the connection. CpuSeconds gives a running total, so
 * callers take it twice and subtract.
 */
#pragma once

// Load from outside the server process, on loopback: closed-loop HTTP/1.1 keep-alive connections
// (each sends its next request as soon as the last answer is in), WebSocket listeners on the live
// connection, and the server's CPU time from /proc. Each client thread runs its own io_context;
// whatever belongs to one connection stays on its thread.

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <nlohmann/json.hpp>

#include "latency.h"

namespace load {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = net::ip::tcp;
using Clock = std::chrono::steady_clock;
using Request = http::request<http::string_body>;

inline double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The server allows a few hundred live connections per address; the whole of 127/8 is loopback, so
// client number i speaks from 127.0.0.(2 + i / 200).
inline tcp::endpoint SourceOf(std::size_t i) {
    return tcp::endpoint(net::ip::make_address_v4(static_cast<net::ip::address_v4::uint_type>((127u << 24) | (2u + i / 200))), 0);
}

// Blocking, and throws on failure. The socket must be opened before options are set, and bound
// before it connects, or the kernel would choose the source address itself.
inline void ConnectFrom(tcp::socket& socket, std::size_t i, int port) {
    socket.open(tcp::v4());
    // Without this, small requests could be held back while earlier data is unacknowledged, and
    // that wait would show up as latency.
    socket.set_option(tcp::no_delay(true));
    socket.bind(SourceOf(i));
    socket.connect(tcp::endpoint(net::ip::make_address_v4("127.0.0.1"), static_cast<unsigned short>(port)));
}

inline Request Post(const std::string& target, const std::string& token, std::string body) {
    Request request(http::verb::post, target, 11);
    request.set(http::field::host, "127.0.0.1");
    request.set(http::field::content_type, "application/json");
    if (!token.empty()) request.set(http::field::authorization, "Bearer " + token);
    request.body() = std::move(body);
    // Sets Content-Length from the body, so it has to come after the body is assigned.
    request.prepare_payload();
    return request;
}

inline Request Get(const std::string& target) {
    // 11 means HTTP/1.1, where a connection stays open unless one side says otherwise; the closed
    // loops depend on that.
    Request request(http::verb::get, target, 11);
    request.set(http::field::host, "127.0.0.1");
    return request;
}

// A few io_contexts, each run by its own thread until Stop().
class Threads {
public:
    // The count must be at least 1, because operator[] takes the index modulo the number of
    // contexts. The hint 1 tells Asio that a single thread runs each context, and the guard keeps
    // run() from returning while there is nothing to do.
    explicit Threads(std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            contexts_.push_back(std::make_unique<net::io_context>(1));
            guards_.emplace_back(net::make_work_guard(*contexts_.back()));
        }
    }
    // A std::thread destroyed while joinable ends the program, so the destructor stops too. A
    // second Stop() finds no runners and does nothing more.
    ~Threads() { Stop(); }
    net::io_context& operator[](std::size_t i) { return *contexts_[i % contexts_.size()]; }
    std::size_t size() const { return contexts_.size(); }
    void Start() {
        for (auto& ioc : contexts_) runners_.emplace_back([&ioc] { ioc->run(); });
    }
    // Does not wait for outstanding operations: handlers that have not run are dropped. After the
    // joins the caller may read what the threads wrote. A pool is good for one Start(), since a
    // stopped context is not restarted here.
    void Stop() {
        for (auto& guard : guards_) guard.reset();
        for (auto& ioc : contexts_) ioc->stop();
        for (auto& runner : runners_) runner.join();
        runners_.clear();
    }

private:
    // Held by pointer because an io_context cannot be moved, and connections keep references to
    // it. Declared first, so the contexts outlive the guards.
    std::vector<std::unique_ptr<net::io_context>> contexts_;
    std::vector<net::executor_work_guard<net::io_context::executor_type>> guards_;
    std::vector<std::thread> runners_;
};

// Serves both as one thread's share and as the merged total. In a share, seconds stays 0 and the
// latencies are in order of arrival.
struct LoopResult {
    long answered = 0;  // with 200
    long refused = 0;   // any other status
    long broken = 0;    // connections lost
    double seconds = 0;
    std::vector<double> latencies_ms;  // sorted
    double PerSecond() const { return seconds > 0 ? static_cast<double>(answered) / seconds : 0; }
};

// Request number n of connection c.
using MakeRequest = std::function<Request(std::size_t connection, long n)>;

namespace detail {

// One loop alternates a write and a read, so at most one operation is pending. The handlers'
// shared pointers keep the object, and with it the request and response in use, alive.
struct LoopConnection : std::enable_shared_from_this<LoopConnection> {
    LoopConnection(net::io_context& ioc, std::size_t index, const MakeRequest& make, LoopResult& result)
        : stream(ioc), index(index), make(make), result(result) {}
    beast::tcp_stream stream;
    std::size_t index;
    // One function shared by all client threads and called from them at the same time, so it must
    // be safe to call concurrently and must outlive the run.
    const MakeRequest& make;
    LoopResult& result;  // of this connection's thread
    beast::flat_buffer buffer;
    Request request;
    http::response<http::string_body> response;
    Clock::time_point sent, measure_from, until;
    long n = 0;

    void Next() {
        if (Clock::now() >= until) return;
        // Numbers start at 1. The clock is read after the request is built, which keeps the cost
        // of building it out of the latency.
        request = make(index, ++n);
        sent = Clock::now();
        http::async_write(stream, request, [self = shared_from_this()](const beast::error_code& ec, std::size_t) {
            if (ec) return self->Broken();
            // The response object is reused, so the last answer's headers and body are cleared
            // first. The buffer is kept, as it may already hold bytes that follow the last
            // message.
            self->response = {};
            http::async_read(self->stream, self->buffer, self->response,
                             [self](const beast::error_code& ec, std::size_t) { self->Answered(ec); });
        });
    }
    void Answered(const beast::error_code& ec) {
        if (ec) return Broken();
        auto now = Clock::now();
        // With a 1 s warm-up and a 5 s run, a request sent at 0.9 s is left out even if answered
        // at 1.1 s, and so is one sent at 5.9 s and answered at 6.1 s.
        if (sent >= measure_from && now <= until) {
            if (response.result_int() == 200) {
                ++result.answered;
                result.latencies_ms.push_back(Ms(now - sent));
            } else {
                ++result.refused;
            }
        }
        Next();
    }
    // The loop ends here without reconnecting, so a lost connection also lowers the load. Losses
    // during the warm-up count too.
    void Broken() {
        if (Clock::now() < until) ++result.broken;
    }
};

}  // namespace detail

// `connections` closed loops for `warm_up` + `run`; only what is sent after the warm-up and
// answered within the run counts.
inline LoopResult RunClosedLoop(int port, std::size_t connections, const MakeRequest& make,
                                std::chrono::milliseconds run = std::chrono::seconds(5),
                                std::chrono::milliseconds warm_up = std::chrono::seconds(1), std::size_t threads = 4) {
    Threads pool(threads);
    std::vector<LoopResult> partial(pool.size());
    std::vector<std::shared_ptr<detail::LoopConnection>> loops;
    for (std::size_t c = 0; c < connections; ++c) {
        // pool[c] and partial[c % pool.size()] pick the same thread, so each partial result has a
        // single writer.
        auto loop = std::make_shared<detail::LoopConnection>(pool[c], c, make, partial[c % pool.size()]);
        ConnectFrom(loop->stream.socket(), c, port);
        loops.push_back(std::move(loop));
    }
    // Taken once all connections are up, so connecting uses none of the warm-up.
    auto start = Clock::now();
    for (auto& loop : loops) {
        loop->measure_from = start + warm_up;
        loop->until = start + warm_up + run;
        net::post(loop->stream.get_executor(), [loop] { loop->Next(); });
    }
    pool.Start();
    // The extra 200 ms let requests still in flight at the end finish before the contexts stop;
    // their answers are not counted.
    std::this_thread::sleep_until(start + warm_up + run + std::chrono::milliseconds(200));
    pool.Stop();
    LoopResult all;
    for (auto& part : partial) {
        all.answered += part.answered;
        all.refused += part.refused;
        all.broken += part.broken;
        all.latencies_ms.insert(all.latencies_ms.end(), part.latencies_ms.begin(), part.latencies_ms.end());
    }
    all.seconds = std::chrono::duration<double>(run).count();
    std::sort(all.latencies_ms.begin(), all.latencies_ms.end());
    return all;
}

// One live connection that listens and hands each value event to `heard`, on its thread.
class LiveListener : public std::enable_shared_from_this<LiveListener> {
public:
    using Heard = std::function<void(std::uint64_t id, const nlohmann::json& value, Clock::time_point at)>;
    LiveListener(net::io_context& ioc, Heard heard) : ws_(ioc), heard_(std::move(heard)) {}

    // Connects (blocking), then listens to each path with ids 1, 2, ...
    void Open(std::size_t index, int port, const std::string& token, const std::vector<std::string>& paths) {
        ConnectFrom(beast::get_lowest_layer(ws_).socket(), index, port);
        std::string authorization = "Bearer " + token;
        // Adds the token to the upgrade request, so it must be set before the handshake.
        ws_.set_option(websocket::stream_base::decorator(
            [authorization](websocket::request_type& req) { req.set(http::field::authorization, authorization); }));
        ws_.handshake("127.0.0.1", "/cloud/live");
        std::uint64_t id = 0;
        for (const auto& path : paths)
            ws_.write(net::buffer(nlohmann::json{{"op", "listen"}, {"id", ++id}, {"path", path}, {"version", 0}}.dump()));
    }
    // Call once after Open; it then renews itself until a read fails, which ends the listening
    // quietly.
    void Read() {
        ws_.async_read(buffer_, [self = shared_from_this()](const beast::error_code& ec, std::size_t) {
            if (ec) return;
            auto now = Clock::now();
            // The last argument turns parse exceptions off: malformed text gives a discarded
            // value, which is not an object and is skipped below. The time was taken before
            // parsing, so parsing is not part of it.
            auto event = nlohmann::json::parse(beast::buffers_to_string(self->buffer_.data()), nullptr, false);
            // async_read appends to the buffer, so without this the next message would be parsed
            // together with this one.
            self->buffer_.consume(self->buffer_.size());
            if (event.is_object() && event.value("event", "") == "value" && self->heard_)
                self->heard_(event.value("id", std::uint64_t{0}), event["value"], now);
            self->Read();
        });
    }

private:
    websocket::stream<beast::tcp_stream> ws_;
    beast::flat_buffer buffer_;
    Heard heard_;
};

// The server's CPU time so far (user + system), from /proc/<pid>/stat.
inline double CpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The process name stands in parentheses and may itself contain spaces or a closing one, so
    // fields are counted from the last ')'. An unreadable file gives empty text and the result 0.
    std::size_t close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    double ticks = 0;
    // Reading resumes at field 3, the state letter. Fields 14 and 15 are user and system time in
    // clock ticks: 150 and 100 at 100 ticks a second make 2.5 s.
    for (int i = 3; i <= 15 && fields >> field; ++i)
        if (i == 14 || i == 15) ticks += std::stod(field);
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace load
