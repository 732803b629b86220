// Match rooms on quabon-server under load: two-player rooms, each player sending a match message
// to the other at a steady rate: relay latency, lost or misdelivered messages, the server's
// processor time per relayed message (and the kernel's share of it), server memory. With two
// processes sharing a Redis lobby, each room's second player is on the other process, so every
// message is relayed between them; the processor time is then both servers' and Redis's.
// QUABON_SERVER_BINARY names another server binary to measure in its place.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <memory>
#include <thread>
#include <vector>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "file_limit.h"
#include "latency.h"
#include "load_client.h"
#include "redis_process.h"
#include "server_process.h"

namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = net::ip::tcp;
using Clock = std::chrono::steady_clock;

// The measured time. Messages flow from its start, and both CPU readings are taken at its ends.
constexpr auto kRun = std::chrono::seconds(10);
// The most messages one player sends, the size of sent_at and the base of the numbers on the wire.
// Ten a second for 10 s needs 100; above 20 a second the players would run out before the run
// ends.
constexpr int kMaxSeq = 200;
// Even and odd players of a room fall on different threads, since i % 4 differs for neighbours.
// Whatever one player reads of the other while the threads run must therefore be atomic.
constexpr int kThreads = 4;
// The server takes a limited number of live connections per address: the players come from
// addresses of their own across 127.0.0.0/8.
constexpr int kPlayersPerAddress = 200;

// One player: its own live connection, written and read on its io_context's thread only.
struct Peer : std::enable_shared_from_this<Peer> {
    // sent_at gets its full size here because atomics cannot be moved, and the other thread
    // indexes it while this player is sending.
    Peer(net::io_context& ioc, int room, int side, int per_second)
        : ws(ioc), timer(ioc), room(room), side(side), per_second(per_second), sent_at(kMaxSeq) {}
    websocket::stream<beast::tcp_stream> ws;
    net::steady_timer timer;
    beast::flat_buffer buffer;
    // A WebSocket stream allows one asynchronous write at a time, so later texts wait here. The
    // write in progress points into the front string, and appending to a deque leaves that string
    // in place.
    std::deque<std::string> outbox;
    bool writing = false;
    int room, side, per_second;
    int sent = 0;
    std::vector<std::atomic<std::int64_t>> sent_at;  // read by the other player's thread
    // A plain pointer, as two shared pointers to each other would never be released. The peers
    // vector holds both players until the threads have been joined.
    Peer* other = nullptr;
    int expected = 0;  // the next number from the other player
    long heard = 0, misdelivered = 0;
    std::vector<double> latencies_ms;
    std::atomic<bool>* stop = nullptr;

    // Started once per player and renewed after each message. The arrival time is taken before
    // parsing, so parsing stays out of the latency.
    void Read() {
        ws.async_read(buffer, [self = shared_from_this()](const beast::error_code& ec, std::size_t) {
            if (ec) return;
            auto now = Clock::now().time_since_epoch().count();
            auto event = nlohmann::json::parse(beast::buffers_to_string(self->buffer.data()), nullptr, false);
            self->buffer.consume(self->buffer.size());
            if (event.is_object() && event["event"] == "room.rpc") self->Heard(event["args"][0].get<int>(), now);
            self->Read();
        });
    }
    // A count is room * kMaxSeq + number: from the other player of this room, in order.
    void Heard(int value, std::int64_t now) {
        // Message 12 of room 7 travels as 7 * 200 + 12 = 1412; dividing by 200 gives back room 7,
        // remainder 12.
        int from_room = value / kMaxSeq, seq = value % kMaxSeq;
        // expected does not move on a mismatch. If number 5 is lost, 6 and all later ones count as
        // misdelivered, while the lost count stays at 1.
        if (from_room != room || seq != expected) {
            ++misdelivered;
            return;
        }
        ++expected;
        ++heard;
        // Sender and receiver share this process's steady clock, so the two times can be
        // subtracted. It counts nanoseconds in the usual Linux libraries, hence 1e6 for
        // milliseconds.
        latencies_ms.push_back(static_cast<double>(now - other->sent_at[static_cast<std::size_t>(seq)].load()) / 1e6);
    }
    // Each send is due at a fixed moment, not some time after the last one. A late timer therefore
    // does not shift the schedule: the next due time may already have passed, and then it fires at
    // once.
    void Tick(Clock::time_point due) {
        timer.expires_at(due);
        timer.async_wait([self = shared_from_this(), due](const beast::error_code& ec) {
            // Returning without a new Tick ends this player's sending; its Read goes on for
            // messages still arriving.
            if (ec || *self->stop || self->sent >= kMaxSeq) return;
            int seq = self->sent++;
            // Stamped before the message is queued, so time spent waiting in the outbox counts as
            // latency.
            self->sent_at[static_cast<std::size_t>(seq)] = Clock::now().time_since_epoch().count();
            nlohmann::json rpc = {{"op", "room.rpc"}, {"method", "SendCount"}, {"target", "others"},
                                  {"args", {self->room * kMaxSeq + seq}}};
            self->Write(rpc.dump());
            // Whole milliseconds: 10 a second gives 100 ms and 5 gives 200 ms, while 3 would give
            // 333. Rates above 1000 would give 0.
            self->Tick(due + std::chrono::milliseconds(1000 / self->per_second));
        });
    }
    void Write(std::string text) {
        outbox.push_back(std::move(text));
        if (!writing) WriteNext();
    }
    // Keeps itself going until the outbox is empty, then clears writing so that the next Write
    // starts it again.
    void WriteNext() {
        if (outbox.empty()) {
            writing = false;
            return;
        }
        writing = true;
        ws.async_write(net::buffer(outbox.front()), [self = shared_from_this()](const beast::error_code& ec, std::size_t) {
            self->outbox.pop_front();
            // After a failed write the chain stops with writing still true. Later messages stay in
            // the outbox, are counted as sent and so appear as lost.
            if (!ec) self->WriteNext();
        });
    }
};

// Blocking, for the setup before the io threads start. Events with other names are dropped, and it
// waits as long as it takes for the named one; a read or parse error throws.
nlohmann::json ReadEvent(websocket::stream<beast::tcp_stream>& ws, const std::string& name) {
    for (;;) {
        beast::flat_buffer buffer;
        ws.read(buffer);
        auto event = nlohmann::json::parse(beast::buffers_to_string(buffer.data()));
        if (event["event"] == name) return event;
    }
}

void BM_RoomsRelayingMessages(benchmark::State& state) {
    const int rooms = static_cast<int>(state.range(0));
    const int per_second = static_cast<int>(state.range(1));
    const bool two_processes = state.range(2) == 2;
    RaiseFileLimit();
    std::unique_ptr<RedisProcess> redis;
    ServerProcess::Options options;
    if (two_processes) {
        redis = std::make_unique<RedisProcess>();
        // Both servers are started with these same options, and so share the one lobby.
        options.extra_args = {"--shared-rooms", redis->url()};
    }
    // Declared after redis, so at the end the servers are destroyed before the Redis they use.
    ServerProcess server(options);
    std::unique_ptr<ServerProcess> second;
    if (two_processes) second = std::make_unique<ServerProcess>(options);
    // With one process this is the same server, so the code below needs no second path for odd
    // players.
    ServerProcess& joiners = two_processes ? *second : server;
    for (auto _ : state) {
        std::vector<std::unique_ptr<net::io_context>> contexts;
        for (int t = 0; t < kThreads; ++t) contexts.push_back(std::make_unique<net::io_context>());
        std::atomic<bool> stop{false};
        std::vector<std::shared_ptr<Peer>> peers;
        httplib::Client http("127.0.0.1", server.port()), joiners_http("127.0.0.1", joiners.port());
        tcp::resolver resolver(*contexts[0]);
        auto endpoints = resolver.resolve("127.0.0.1", std::to_string(server.port()));
        auto joiners_endpoints = resolver.resolve("127.0.0.1", std::to_string(joiners.port()));
        // Player 5 is side 1 of room 2, on thread 1, and signs in at the joiners' server. Players
        // are set up strictly in turn, so a room exists before its second player asks to join.
        for (int i = 0; i < 2 * rooms; ++i) {
            auto answer = (i % 2 ? joiners_http : http).Post("/cloud/auth/anonymous", "{}", "application/json");
            if (!answer || answer->status != 200) return state.SkipWithError("sign-in failed");
            std::string authorization = "Bearer " + nlohmann::json::parse(answer->body)["token"].get<std::string>();
            auto peer = std::make_shared<Peer>(*contexts[static_cast<std::size_t>(i % kThreads)], i / 2, i % 2, per_second);
            peer->stop = &stop;
            auto& socket = beast::get_lowest_layer(peer->ws).socket();
            socket.open(tcp::v4());
            int address = 2 + i / kPlayersPerAddress;
            socket.bind(tcp::endpoint(net::ip::make_address_v4("127.0." + std::to_string(address / 256) + "." + std::to_string(address % 256)), 0));
            socket.connect(i % 2 ? *joiners_endpoints.begin() : *endpoints.begin());
            beast::get_lowest_layer(peer->ws).socket().set_option(tcp::no_delay(true));
            peer->ws.set_option(websocket::stream_base::decorator(
                [authorization](websocket::request_type& req) { req.set(beast::http::field::authorization, authorization); }));
            peer->ws.handshake("127.0.0.1", "/cloud/live");
            peer->ws.write(net::buffer(nlohmann::json{{"op", "room.connect"}, {"name", "p"}}.dump()));
            ReadEvent(peer->ws, "room.connected");
            std::string room = "Room" + std::to_string(peer->room);
            if (peer->side == 0) {
                peer->ws.write(net::buffer(
                    nlohmann::json{{"op", "room.create"}, {"room", room}, {"visible", true}, {"open", true}, {"max", 2}, {"type", 5}}.dump()));
            } else {
                peer->ws.write(net::buffer(nlohmann::json{{"op", "room.join"}, {"room", room}}.dump()));
            }
            ReadEvent(peer->ws, "room.joined");
            // Waiting until the first player has seen the second enter means both sides know of
            // each other before any message is sent to "others".
            if (peer->side == 1) {
                ReadEvent(peers.back()->ws, "room.entered");
                peer->other = peers.back().get();
                peers.back()->other = peer.get();
            }
            peers.push_back(peer);
        }
        // Sends spread evenly over each tenth of a second.
        auto start = Clock::now() + std::chrono::milliseconds(200);
        // The threads are not running yet, so starting both chains from here cannot race with
        // handlers. With 2,000 players, number 1000 starts 50 ms after the first.
        for (std::size_t i = 0; i < peers.size(); ++i) {
            peers[i]->Read();
            peers[i]->Tick(start + std::chrono::microseconds((100000 * static_cast<long>(i)) / static_cast<long>(peers.size())));
        }
        std::vector<std::thread> threads;
        for (auto& ioc : contexts) threads.emplace_back([&ioc] { ioc->run(); });
        std::this_thread::sleep_until(start);
        // Setup and sign-in lie before this reading, so their processor time is left out of the
        // difference.
        auto cpu_before = server.Cpu();
        double others_before = two_processes ? load::CpuSeconds(joiners.pid()) + load::CpuSeconds(redis->pid()) : 0.0;
        std::this_thread::sleep_until(start + kRun);
        auto cpu_after = server.Cpu();
        double others = two_processes ? load::CpuSeconds(joiners.pid()) + load::CpuSeconds(redis->pid()) - others_before : 0.0;
        stop = true;
        double rss_mb = server.RssKb() / 1024.0;
        std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the last messages on their way
        // Each player has a read pending, so run() would not return by itself.
        for (auto& ioc : contexts) ioc->stop();
        // The counts and latencies are plain fields of the io threads; they may be read from here
        // only after the joins.
        for (auto& t : threads) t.join();

        std::vector<double> all;
        long sent = 0, heard = 0, misdelivered = 0;
        for (auto& peer : peers) {
            all.insert(all.end(), peer->latencies_ms.begin(), peer->latencies_ms.end());
            sent += peer->sent;
            heard += peer->heard;
            misdelivered += peer->misdelivered;
        }
        std::sort(all.begin(), all.end());
        state.counters["messages_sent"] = static_cast<double>(sent);
        // Each message counts once on its sender's side: 100 sent, 97 heard and 2 misdelivered
        // leave 1 lost.
        state.counters["messages_lost"] = static_cast<double>(sent - heard - misdelivered);
        state.counters["misdelivered"] = static_cast<double>(misdelivered);
        state.counters["p50_ms"] = Percentile(all, 0.50);
        state.counters["p99_ms"] = Percentile(all, 0.99);
        state.counters["max_ms"] = all.empty() ? 0.0 : all.back();
        state.counters["server_rss_MB"] = rss_mb;
        double user = cpu_after.user_seconds - cpu_before.user_seconds;
        double kernel = cpu_after.kernel_seconds - cpu_before.kernel_seconds;
        // others adds the second server and Redis, and is 0 with one process. As an example, 20
        // CPU seconds over 200,000 messages are 100 microseconds each.
        state.counters["cpu_us_per_message"] = sent > 0 ? (user + kernel + others) * 1e6 / static_cast<double>(sent) : 0.0;
        // Taken from the first server alone, even when two processes run.
        state.counters["kernel_share"] = user + kernel > 0 ? kernel / (user + kernel) : 0.0;
    }
}
// 2,000 players sending ten messages a second; 10,000 sending five; on one process, then on two.
BENCHMARK(BM_RoomsRelayingMessages)
    ->ArgNames({"rooms", "per_second", "processes"})
    ->Args({1000, 10, 1})
    ->Args({5000, 5, 1})
    ->Args({1000, 10, 2})
    ->Args({5000, 5, 2})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
