// The cloud on quabon-server under load: 500 clients each writing its record once a second and
// listening to it (write-to-listener latency, lost writes, server memory), and one client's sign-in
// plus its first record read.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "file_limit.h"
#include "latency.h"
#include "server_process.h"

namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = net::ip::tcp;
using Clock = std::chrono::steady_clock;

constexpr int kClients = 500;
// 500 clients over 16 threads gives the first 4 threads 32 clients each and the other 12 threads
// 31.
constexpr int kWriters = 16;
constexpr auto kRun = std::chrono::seconds(10);

// One simulated player, shared by the writer thread that owns it and the thread reading its
// listener. The mutex guards everything below it; uid and token are set before the threads start
// and then just read. The accounts are held by pointer because a mutex can't be moved and the
// listeners keep references to them.
struct Account {
    std::string uid, token;
    std::mutex mutex;
    // An entry is added before its write goes out and erased when its value is heard, so what
    // remains was not heard.
    std::map<long, Clock::time_point> sent;  // write number -> when it was sent
    long acked = 0;
    std::vector<double> latencies_ms;
    long heard = 0;  // writes whose value reached the listener
};

// One client's live connection, read asynchronously on the shared io_context.
struct Listener : std::enable_shared_from_this<Listener> {
    Listener(net::io_context& ioc, Account& account) : ws(ioc), account(account) {}
    websocket::stream<beast::tcp_stream> ws;
    beast::flat_buffer buffer;
    Account& account;

    // Starts one read, whose handler starts the next, so at most one read is pending per socket.
    // The handler holds a shared_ptr to the listener, which keeps it alive while a read is
    // pending; the object must therefore be owned by a shared_ptr already. An error ends the
    // chain.
    void Read() {
        ws.async_read(buffer, [self = shared_from_this()](const beast::error_code& ec, std::size_t) {
            if (ec) return;
            auto now = Clock::now();
            // With exceptions turned off, a malformed message gives a discarded value, which fails
            // is_object() below and is skipped.
            auto event = nlohmann::json::parse(beast::buffers_to_string(self->buffer.data()), nullptr, false);
            // async_read appends to the buffer, so the message must be consumed or the next parse
            // would see both.
            self->buffer.consume(self->buffer.size());
            if (event.is_object() && event["event"] == "value" && event["value"].is_number()) {
                long n = event["value"].get<long>();
                std::lock_guard lock(self->account.mutex);
                // Matches the value to its write by number. Values with no entry, such as one sent
                // before the first write or one heard twice, count for nothing.
                auto it = self->account.sent.find(n);
                if (it != self->account.sent.end()) {
                    self->account.latencies_ms.push_back(std::chrono::duration<double, std::milli>(now - it->second).count());
                    self->account.sent.erase(it);
                    ++self->account.heard;
                }
            }
            self->Read();
        });
    }
};

void BM_FiveHundredClientsWriteAndListen(benchmark::State& state) {
    // Each client holds a listening socket and a writing one, about 1,000 in this process alone,
    // so the limit is raised before any is opened.
    RaiseFileLimit();
    ServerProcess server;
    for (auto _ : state) {
        std::vector<std::unique_ptr<Account>> accounts;
        httplib::Client setup("127.0.0.1", server.port());
        for (int i = 0; i < kClients; ++i) {
            auto answer = setup.Post("/cloud/auth/anonymous", "{}", "application/json");
            if (!answer || answer->status != 200) {
                state.SkipWithError("sign-in failed");
                return;
            }
            auto body = nlohmann::json::parse(answer->body);
            auto account = std::make_unique<Account>();
            account->uid = body["uid"];
            account->token = body["token"];
            accounts.push_back(std::move(account));
        }
        // Declared after the accounts and before the listeners: the sockets need a living
        // io_context, and the handlers refer to the accounts.
        net::io_context ioc;
        std::vector<std::shared_ptr<Listener>> listeners;
        for (auto& account : accounts) {
            auto listener = std::make_shared<Listener>(ioc, *account);
            tcp::resolver resolver(ioc);
            beast::get_lowest_layer(listener->ws).connect(resolver.resolve("127.0.0.1", std::to_string(server.port())));
            std::string authorization = "Bearer " + account->token;
            // The token travels in the upgrade request, so the decorator must be set before the
            // handshake.
            listener->ws.set_option(websocket::stream_base::decorator(
                [authorization](websocket::request_type& req) { req.set(beast::http::field::authorization, authorization); }));
            listener->ws.handshake("127.0.0.1", "/cloud/live");
            // Listens to the single number rather than the whole record, so an event's value is
            // the write number itself.
            nlohmann::json listen = {{"op", "listen"}, {"id", 1}, {"path", "users/" + account->uid + "/coinsCount"}, {"version", 0}};
            listener->ws.write(net::buffer(listen.dump()));
            listener->Read();
            listeners.push_back(listener);
        }
        // Starts after every listener has a read pending, since run() returns at once when it has
        // no work. From here on this thread alone touches the sockets.
        std::thread reader([&] { ioc.run(); });

        // Each writer thread writes for its share of the clients, each once a second, spread evenly.
        auto start = Clock::now();
        std::atomic<int> failures{0};
        std::vector<std::thread> writers;
        for (int w = 0; w < kWriters; ++w) {
            writers.emplace_back([&, w] {
                std::vector<Account*> mine;
                std::vector<std::unique_ptr<httplib::Client>> clients;
                // Steps by the number of writers, so every client has exactly one writer: thread 3
                // takes clients 3, 19, 35 and so on.
                for (int i = w; i < kClients; i += kWriters) {
                    mine.push_back(accounts[static_cast<std::size_t>(i)].get());
                    clients.push_back(std::make_unique<httplib::Client>("127.0.0.1", server.port()));
                    clients.back()->set_keep_alive(true);
                    clients.back()->set_tcp_nodelay(true);  // as libcurl, the game's client, does
                }
                // The time is checked between passes, so a pass begun just before kRun ends is
                // still completed.
                for (long second = 1; Clock::now() - start < kRun; ++second) {
                    for (std::size_t i = 0; i < mine.size(); ++i) {
                        // Places client i * kWriters + w at its own point of the second, 2 ms
                        // after the client before it. For w = 3 and i = 2 that is client 35, due
                        // at 70 ms in the first second and at 3070 ms in the fourth.
                        auto due = start + std::chrono::milliseconds((second - 1) * 1000 + (1000 * (i * kWriters + w)) / kClients);
                        // Waiting for an absolute time keeps delays from adding up: a late writer
                        // sends at once until it has caught up.
                        std::this_thread::sleep_until(due);
                        Account& account = *mine[i];
                        nlohmann::json body = {{"path", "users/" + account.uid}, {"children", {{"coinsCount", second}}}};
                        {
                            // The time is noted before the request because the listener may hear
                            // the value before the answer arrives. The lock is released before the
                            // call, so the reader is not held up for a round trip.
                            std::lock_guard lock(account.mutex);
                            account.sent[second] = Clock::now();
                        }
                        auto answer = clients[i]->Post("/cloud/db/update", {{"Authorization", "Bearer " + account.token}},
                                                       body.dump(), "application/json");
                        if (!answer || answer->status != 200) {
                            // A failed write is left out of acked, so it is reported as a failure
                            // and not as a lost write.
                            ++failures;
                            continue;
                        }
                        std::lock_guard lock(account.mutex);
                        ++account.acked;
                    }
                }
            });
        }
        for (auto& t : writers) t.join();
        std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the last events on their way
        // Read while all the connections are still open, so the figure includes what the server
        // keeps for them.
        double rss_mb = server.RssKb() / 1024.0;
        // The pending reads would keep run() going, so it is stopped explicitly. Once both the
        // writers and the reader are joined, the accounts can be read without their locks.
        ioc.stop();
        reader.join();

        std::vector<double> all;
        long acked = 0, heard = 0;
        for (auto& account : accounts) {
            all.insert(all.end(), account->latencies_ms.begin(), account->latencies_ms.end());
            acked += account->acked;
            heard += account->heard;
        }
        std::sort(all.begin(), all.end());
        state.counters["writes_acked"] = static_cast<double>(acked);
        // Acknowledged writes whose value did not reach the listener: 5000 acknowledged and 4990
        // heard gives 10.
        state.counters["writes_lost"] = static_cast<double>(acked - heard);
        state.counters["write_failures"] = failures.load();
        state.counters["p50_ms"] = Percentile(all, 0.50);
        state.counters["p99_ms"] = Percentile(all, 0.99);
        state.counters["max_ms"] = all.empty() ? 0.0 : all.back();
        state.counters["server_rss_MB"] = rss_mb;
    }
}
// A single iteration already spans the whole timed load, so the library must not choose a count of
// its own.
BENCHMARK(BM_FiveHundredClientsWriteAndListen)->Iterations(1)->Unit(benchmark::kSecond);

// A fresh client: anonymous sign-in, then the first read of its own record, on a new connection.
void BM_SignInAndFirstRecordRead(benchmark::State& state) {
    // One server serves all iterations, so its start is not timed; each iteration adds another
    // anonymous account to it.
    ServerProcess server;
    for (auto _ : state) {
        httplib::Client client("127.0.0.1", server.port());
        // Turns off Nagle's algorithm, so that small requests are not held back and counted as
        // server time.
        client.set_tcp_nodelay(true);
        auto signed_in = client.Post("/cloud/auth/anonymous", "{}", "application/json");
        if (!signed_in || signed_in->status != 200) {
            state.SkipWithError("sign-in failed");
            return;
        }
        auto body = nlohmann::json::parse(signed_in->body);
        std::string uid = body["uid"];
        auto read = client.Post("/cloud/db/get", {{"Authorization", "Bearer " + body["token"].get<std::string>()}},
                                nlohmann::json{{"path", "users/" + uid}}.dump(), "application/json");
        if (!read || read->status != 200) {
            state.SkipWithError("read failed");
            return;
        }
    }
}
BENCHMARK(BM_SignInAndFirstRecordRead)->Unit(benchmark::kMillisecond);

}  // namespace

// Signed-in players reading their own records as fast as the server answers, one connection each:
// reads a second and their p99 (each read's token checked, then the record read).
void BM_RecordReads(benchmark::State& state) {
    const int connections = static_cast<int>(state.range(0));
    ServerProcess server;
    for (auto _ : state) {
        std::vector<std::pair<std::string, std::string>> players;
        httplib::Client signing("127.0.0.1", server.port());
        for (int i = 0; i < connections; ++i) {
            auto answer = signing.Post("/cloud/auth/anonymous", "{}", "application/json");
            if (!answer || answer->status != 200) return state.SkipWithError("sign-in failed");
            auto body = nlohmann::json::parse(answer->body);
            players.emplace_back(body["uid"], body["token"]);
            // Gives the player a small record, so that the reads below have something to fetch.
            signing.Post("/cloud/db/set", {{"Authorization", "Bearer " + players.back().second}},
                         nlohmann::json{{"path", "users/" + players.back().first}, {"value", {{"PlayerName", "p"}, {"coinsCount", 1}}}}.dump(),
                         "application/json");
        }
        std::atomic<bool> stop{false};
        std::atomic<long> failed{0};
        // One list per thread, all made before the threads start, so each thread appends to its
        // own without a lock.
        std::vector<std::vector<double>> latencies(players.size());
        std::vector<std::thread> threads;
        for (std::size_t i = 0; i < players.size(); ++i)
            threads.emplace_back([&, i] {
                httplib::Client client("127.0.0.1", server.port());
                client.set_tcp_nodelay(true);
                const httplib::Headers headers = {{"Authorization", "Bearer " + players[i].second}};
                const std::string body = nlohmann::json{{"path", "users/" + players[i].first}}.dump();
                // The flag is looked at between reads, so a read under way at the end is finished
                // and counted.
                while (!stop) {
                    auto sent = Clock::now();
                    auto read = client.Post("/cloud/db/get", headers, body, "application/json");
                    if (!read || read->status != 200) ++failed;
                    // Failed reads are timed too, so they are part of both reads_per_s and p99_ms;
                    // the failed counter tells how many there were.
                    latencies[i].push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
                }
            });
        std::this_thread::sleep_for(kRun / 2);
        stop = true;
        for (auto& t : threads) t.join();
        std::vector<double> all;
        for (auto& one : latencies) all.insert(all.end(), one.begin(), one.end());
        std::sort(all.begin(), all.end());
        // Divides by the planned 5 seconds, half of kRun: 40,000 reads give 8,000 a second.
        state.counters["reads_per_s"] = static_cast<double>(all.size()) / std::chrono::duration<double>(kRun / 2).count();
        state.counters["p99_ms"] = Percentile(all, 0.99);
        state.counters["failed"] = static_cast<double>(failed);
    }
}
BENCHMARK(BM_RecordReads)->Arg(8)->Arg(64)->Iterations(1)->Unit(benchmark::kSecond);
