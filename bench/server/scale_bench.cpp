// quabon-server at scale, measured from outside its process on loopback: closed-loop record writes
// and reads at 1 to 512 connections, the settings and dictionary answers at 512, 5,000 players each
// writing once a second and listening to what they wrote, and what idle listeners cost the writers.
// QUABON_SERVER_BINARY in the environment runs another build of the server (to compare two).
#include <benchmark/benchmark.h>

#include <atomic>
#include <map>
#include <mutex>
#include <thread>

#include <httplib.h>

#include "file_limit.h"
#include "load_client.h"
#include "postgres_process.h"
#include "server_process.h"

namespace {

using load::Clock;

// The uid names the player's record, users/<uid>, and the token goes into the Authorization header
// of its requests.
struct Account {
    std::string uid, token;
};

// Anonymous accounts, signed in from a few threads at once.
std::vector<Account> SignIn(int port, std::size_t count) {
    // Sized before the threads start, so each one fills its own elements without a lock and no
    // element moves.
    std::vector<Account> accounts(count);
    // Threads take the next free index from here, so a faster thread simply signs in more accounts
    // and no index is taken twice.
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            // One client per thread, so that the threads do not wait for each other on a shared
            // connection.
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            for (std::size_t i; (i = next++) < count && !failed;) {
                auto answer = client.Post("/cloud/auth/anonymous", "{}", "application/json");
                if (!answer || answer->status != 200) {
                    // The other threads see the flag before taking their next account and stop as
                    // well.
                    failed = true;
                    return;
                }
                auto body = nlohmann::json::parse(answer->body);
                accounts[i] = {body["uid"], body["token"]};
            }
        });
    for (auto& t : threads) t.join();
    // Thrown after the joins and from the calling thread; an exception leaving a worker thread
    // would end the program.
    if (failed) throw std::runtime_error("sign-in failed");
    return accounts;
}

// A player's write of its coinsCount, and its read of its whole record.
load::Request WriteOwn(const Account& a, long n) {
    // The write number is also the value stored, so successive writes differ and a listener can
    // tell from the value which write it is hearing.
    return load::Post("/cloud/db/update", a.token, nlohmann::json{{"path", "users/" + a.uid}, {"children", {{"coinsCount", n}}}}.dump());
}
load::Request ReadOwn(const Account& a) { return load::Post("/cloud/db/get", a.token, nlohmann::json{{"path", "users/" + a.uid}}.dump()); }

// Expects latencies that are already merged and sorted. server_cores is CPU seconds per second of
// wall time, so 2.5 means two and a half cores kept busy.
void Report(benchmark::State& state, const load::LoopResult& result, double server_cores) {
    state.counters["per_s"] = result.PerSecond();
    state.counters["p50_ms"] = Percentile(result.latencies_ms, 0.50);
    state.counters["p99_ms"] = Percentile(result.latencies_ms, 0.99);
    state.counters["refused"] = static_cast<double>(result.refused);
    state.counters["broken"] = static_cast<double>(result.broken);
    state.counters["server_cores"] = server_cores;
}

// The closed loops of `connections`, reported with the server's cores over the run.
load::LoopResult Measure(benchmark::State& state, ServerProcess& server, std::size_t connections, const load::MakeRequest& make) {
    // The first of two readings of a running total; the difference is what the server used while
    // the loops ran.
    double cpu = load::CpuSeconds(server.pid());
    auto result = load::RunClosedLoop(server.port(), connections, make);
    // The CPU time also covers the 1 s warm-up and the 200 ms after the run, so it is divided by 5
    // + 1.2 = 6.2 s: 12.4 CPU seconds are 2 cores. The 1.2 belongs to RunClosedLoop's default
    // warm-up and its fixed wait, and has to change with them.
    Report(state, result, (load::CpuSeconds(server.pid()) - cpu) / (result.seconds + 1.2));
    return result;
}

// Each connection updates its own player's record, one write after the other.
void BM_RecordWrites(benchmark::State& state) {
    // Done before the server starts and before connections are opened, as each connection takes a
    // file descriptor.
    RaiseFileLimit();
    ServerProcess server;
    auto connections = static_cast<std::size_t>(state.range(0));
    // One account per connection, because the request function uses the connection number as
    // index. The client threads share the vector but just read it. Signing in happens outside the
    // timed loop.
    auto accounts = SignIn(server.port(), connections);
    for (auto _ : state)
        Measure(state, server, connections, [&](std::size_t c, long n) { return WriteOwn(accounts[c], n); });
}
// One iteration is a whole run of several seconds, so it is not repeated. Real time is used
// because the benchmark's own thread mostly sleeps.
BENCHMARK(BM_RecordWrites)->Arg(1)->Arg(8)->Arg(64)->Arg(512)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// 512 connections writing their own records, as above, spread over 1, 2 or 4 server processes on one
// PostgreSQL (durable: every commit synced), each process with its share of the connections.
void BM_SharedRecordWrites(benchmark::State& state) {
    RaiseFileLimit();
    // Checked before anything is started. SkipWithError merely marks the benchmark, so the return
    // is needed as well.
    if (PostgresProcess::BinaryFolder().empty()) {
        state.SkipWithError("PostgreSQL is not installed (scripts/setup installs it)");
        return;
    }
    PostgresProcess postgres(true);
    std::string url = postgres.NewDatabase();
    auto processes = static_cast<std::size_t>(state.range(0));
    constexpr std::size_t kConnections = 512;
    ServerProcess::Options options;
    options.extra_args = {"--database", url};
    std::vector<std::unique_ptr<ServerProcess>> servers;
    std::vector<std::vector<Account>> accounts;
    for (std::size_t p = 0; p < processes; ++p) {
        servers.push_back(std::make_unique<ServerProcess>(options));
        // Each process gets its own accounts: 512 / 4 = 128 for each of four. The count should
        // divide 512, since three processes would get 170 each and drive 510 connections in all.
        accounts.push_back(SignIn(servers.back()->port(), kConnections / processes));
    }
    for (auto _ : state) {
        // Both vectors have their full size before the threads start, so each thread stores into
        // its own element.
        std::vector<load::LoopResult> results(processes);
        std::vector<double> cpu(processes);
        for (std::size_t p = 0; p < processes; ++p) cpu[p] = load::CpuSeconds(servers[p]->pid());
        // One closed-loop run per process, all at the same time and each with its own four client
        // threads, so four processes are driven by sixteen. Connection numbers start at 0 in each
        // run, which is why accounts are looked up by process first.
        std::vector<std::thread> loops;
        for (std::size_t p = 0; p < processes; ++p)
            loops.emplace_back([&, p] {
                results[p] = load::RunClosedLoop(servers[p]->port(), kConnections / processes,
                                                 [&](std::size_t c, long n) { return WriteOwn(accounts[p][c], n); });
            });
        // The threads refer to results and accounts in this scope, so they must finish before
        // either is read or goes away.
        for (auto& loop : loops) loop.join();
        load::LoopResult all;
        double cores = 0;
        for (std::size_t p = 0; p < processes; ++p) {
            all.answered += results[p].answered;
            all.refused += results[p].refused;
            all.broken += results[p].broken;
            // Assigned, not added: the runs lie side by side in time. Four processes answering
            // 5,000 each in 5 s make 20,000 / 5 = 4,000 a second.
            all.seconds = results[p].seconds;
            all.latencies_ms.insert(all.latencies_ms.end(), results[p].latencies_ms.begin(), results[p].latencies_ms.end());
            // The cores of the server processes are added up; the database's own processor time is
            // not part of it.
            cores += (load::CpuSeconds(servers[p]->pid()) - cpu[p]) / (results[p].seconds + 1.2);
        }
        // Sorted lists placed one after another are not sorted as a whole, so the merged list is
        // sorted again.
        std::sort(all.latencies_ms.begin(), all.latencies_ms.end());
        Report(state, all, cores);
    }
}
BENCHMARK(BM_SharedRecordWrites)->Arg(1)->Arg(2)->Arg(4)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// Each connection reads its own player's record.
void BM_RecordReads(benchmark::State& state) {
    RaiseFileLimit();
    ServerProcess server;
    auto connections = static_cast<std::size_t>(state.range(0));
    auto accounts = SignIn(server.port(), connections);
    // The records are filled one after the other before the timed loop, so the reads have stored
    // fields to return and the filling does not count as load.
    httplib::Client setup("127.0.0.1", server.port());
    for (const Account& a : accounts)
        setup.Post("/cloud/db/update", {{"Authorization", "Bearer " + a.token}},
                   nlohmann::json{{"path", "users/" + a.uid}, {"children", {{"coinsCount", 7}, {"PlayerName", "Reader"}}}}.dump(),
                   "application/json");
    for (auto _ : state)
        Measure(state, server, connections, [&](std::size_t c, long) { return ReadOwn(accounts[c]); });
}
BENCHMARK(BM_RecordReads)->Arg(1)->Arg(64)->Arg(512)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// Half the connections write their record and half read theirs: whether reads wait for writes.
void BM_ReadsBesideWrites(benchmark::State& state) {
    RaiseFileLimit();
    ServerProcess server;
    // Even connections write and odd ones read, so 512 make 256 of each. Their latencies land in
    // one list, and the percentiles reported describe the mixture. With four client threads, two
    // carry the writers and two the readers.
    auto connections = static_cast<std::size_t>(state.range(0));
    auto accounts = SignIn(server.port(), connections);
    for (auto _ : state)
        Measure(state, server, connections, [&](std::size_t c, long n) { return c % 2 ? ReadOwn(accounts[c]) : WriteOwn(accounts[c], n); });
}
BENCHMARK(BM_ReadsBesideWrites)->Arg(512)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_Settings(benchmark::State& state) {
    RaiseFileLimit();
    ServerProcess server;
    for (auto _ : state)
        Measure(state, server, static_cast<std::size_t>(state.range(0)), [](std::size_t, long) {
            // The same request from all connections and without a token, so no accounts are signed
            // in first.
            return load::Get("/api/settings/get.abstract.php?Types=notification_1&OS=android&Game=quabon");
        });
}
BENCHMARK(BM_Settings)->Arg(512)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_Dictionary(benchmark::State& state) {
    RaiseFileLimit();
    ServerProcess server;
    // Connection and request number together choose the word: connection 0 starts with "tree"
    // because numbers begin at 1, and connection 7 starts with "house". The loops thus ask for
    // different words at the same moment. The 8 in the lambda must match the length of this list.
    static const char* const kWords[] = {"house", "tree", "stone", "water", "light", "bread", "horse", "river"};
    for (auto _ : state)
        Measure(state, server, static_cast<std::size_t>(state.range(0)), [](std::size_t c, long n) {
            return load::Get(std::string("/v4/word.json/") + kWords[(c + static_cast<std::size_t>(n)) % 8] +
                             "/definitions?api_key=" + ServerProcess::kTestDictionaryKey);
        });
}
BENCHMARK(BM_Dictionary)->Arg(512)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// One player of the open-loop run: writes its coinsCount once a second on its own connection and
// listens to it on its live connection; both on one client thread.
struct Player : std::enable_shared_from_this<Player> {
    // The account is a copy of the player's own. The stream and timer share the io_context that
    // the player's listener is also given, which is why sent needs no lock.
    Player(load::net::io_context& ioc, Account account) : account(std::move(account)), stream(ioc), timer(ioc) {}
    Account account;
    load::beast::tcp_stream stream;
    load::net::steady_timer timer;
    load::beast::flat_buffer buffer;
    load::Request request;
    load::http::response<load::http::string_body> response;
    // Kept in order of write number, so that hearing one write can drop the older ones along with
    // it.
    std::map<long, Clock::time_point> sent;  // write number -> when it was sent
    std::vector<double> heard_ms;
    long acked = 0, failed = 0, heard = 0, late_writes = 0;
    // The number of the last write started. A skipped second does not raise it, so the numbers
    // have no gaps.
    long second = 0;
    bool busy = false;
    Clock::time_point until;

    // Each turn is set from the previous due time, so delays do not add up. A player starting 0.25
    // s into a 10 s run writes at 0.25, 1.25 and so on to 9.25, ten times; the turn at 10.25 finds
    // the end passed and stops.
    void Schedule(Clock::time_point at) {
        timer.expires_at(at);
        timer.async_wait([self = shared_from_this(), at](const load::beast::error_code& ec) {
            if (ec || at >= self->until) return;
            self->Write();
            self->Schedule(at + std::chrono::seconds(1));
        });
    }
    void Write() {
        // The skipped turn is not made up for later. This also keeps a second request from being
        // written while the first still uses the connection and the request object.
        if (busy) {  // the last write is still unanswered: the server is behind
            ++late_writes;
            return;
        }
        busy = true;
        long n = ++second;
        request = WriteOwn(account, n);
        // Noted before the write starts, because the event on the live connection may arrive
        // before the HTTP answer does.
        sent[n] = Clock::now();
        load::http::async_write(stream, request, [self = shared_from_this()](const load::beast::error_code& ec, std::size_t) {
            if (ec) return self->Failed();
            self->response = {};
            load::http::async_read(self->stream, self->buffer, self->response,
                                   [self](const load::beast::error_code& ec, std::size_t) {
                                       if (ec) return self->Failed();
                                       // Cleared for refusals too: the connection still works
                                       // after one, so the next turn may write.
                                       self->busy = false;
                                       if (self->response.result_int() == 200) ++self->acked;
                                       else ++self->failed;
                                   });
        });
    }
    // With busy left true, each remaining turn of this player is counted in late_writes.
    void Failed() {
        ++failed;
        busy = true;  // the connection is gone: no more writes
    }
    void Heard(const nlohmann::json& value, Clock::time_point at) {
        // The value may be something other than a number, such as null while nothing has been
        // written yet.
        if (!value.is_number()) return;
        auto it = sent.find(value.get<long>());
        // Numbers not waiting in the map are ignored, so a value delivered twice counts once.
        if (it == sent.end()) return;
        heard_ms.push_back(load::Ms(at - it->second));
        ++heard;
        // Drops this write and all earlier ones. If the event for write 4 arrives without one for
        // write 3, 3 is forgotten and shows up in not_heard.
        sent.erase(sent.begin(), std::next(it));
    }
};

void BM_PlayersWriteAndListen(benchmark::State& state) {
    RaiseFileLimit();
    ServerProcess server;
    auto count = static_cast<std::size_t>(state.range(0));
    auto accounts = SignIn(server.port(), count);
    constexpr auto kRun = std::chrono::seconds(10);
    for (auto _ : state) {
        // Declared before the players and listeners, which hold sockets on its contexts, so it is
        // destroyed after them.
        load::Threads pool(4);
        std::vector<std::shared_ptr<Player>> players;
        std::vector<std::shared_ptr<load::LiveListener>> listeners;
        for (std::size_t i = 0; i < count; ++i) {
            auto player = std::make_shared<Player>(pool[i], accounts[i]);
            // The player's two connections use the same number, so one address carries up to 200
            // live connections and as many for requests.
            load::ConnectFrom(player->stream.socket(), i, server.port());
            // The handler holds a plain pointer to the player. The players vector keeps it valid,
            // since the pool is stopped before that vector goes away.
            auto listener = std::make_shared<load::LiveListener>(
                pool[i], [p = player.get()](std::uint64_t, const nlohmann::json& value, Clock::time_point at) { p->Heard(value, at); });
            listener->Open(i, server.port(), accounts[i].token, {"users/" + accounts[i].uid + "/coinsCount"});
            players.push_back(std::move(player));
            listeners.push_back(std::move(listener));
        }
        auto start = Clock::now() + std::chrono::milliseconds(500);
        double cpu = load::CpuSeconds(server.pid());
        for (std::size_t i = 0; i < count; ++i) {
            players[i]->until = start + kRun;
            // Spreads the first writes over one second: player 2,500 of 5,000 starts half a second
            // in, and a write falls due every 200 microseconds.
            auto phase = start + std::chrono::microseconds(1'000'000 * static_cast<long>(i) / static_cast<long>(count));
            // Posted so that both chains begin on the thread that owns the connections; they run
            // once the pool has started.
            load::net::post(pool[i], [p = players[i], l = listeners[i], phase] {
                l->Read();
                p->Schedule(phase);
            });
        }
        pool.Start();
        std::this_thread::sleep_until(start + kRun + std::chrono::seconds(3));  // the last events on their way
        double cores = (load::CpuSeconds(server.pid()) - cpu) / std::chrono::duration<double>(kRun + std::chrono::seconds(3)).count();
        // Joins the client threads, after which the players' plain counters can be read here.
        pool.Stop();
        std::vector<double> all;
        long acked = 0, heard = 0, failed = 0, late = 0;
        for (auto& p : players) {
            all.insert(all.end(), p->heard_ms.begin(), p->heard_ms.end());
            acked += p->acked;
            heard += p->heard;
            failed += p->failed;
            late += p->late_writes;
        }
        std::sort(all.begin(), all.end());
        state.counters["writes_acked"] = static_cast<double>(acked);
        // Acknowledged writes without an event of their own. This includes writes whose value was
        // passed over because a later one was heard first.
        state.counters["not_heard"] = static_cast<double>(acked - heard);
        state.counters["failed"] = static_cast<double>(failed);
        state.counters["late_writes"] = static_cast<double>(late);
        state.counters["p50_ms"] = Percentile(all, 0.50);
        state.counters["p99_ms"] = Percentile(all, 0.99);
        state.counters["max_ms"] = all.empty() ? 0.0 : all.back();
        state.counters["server_cores"] = cores;
        state.counters["server_rss_MB"] = static_cast<double>(server.RssKb()) / 1024.0;
    }
}
BENCHMARK(BM_PlayersWriteAndListen)->Arg(500)->Arg(5000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// 64 closed-loop writers beside `range(0)` idle players listening to their own records: the
// server's CPU per write should not grow with the listeners.
void BM_WritesBesideIdleListeners(benchmark::State& state) {
    RaiseFileLimit();
    ServerProcess server;
    constexpr std::size_t kWriters = 64;
    auto idle = static_cast<std::size_t>(state.range(0));
    // The first 64 accounts belong to the writers and the rest to the listeners, so the records
    // being listened to are not the ones being written.
    auto accounts = SignIn(server.port(), kWriters + idle);
    for (auto _ : state) {
        // These threads serve the listeners alone; Measure brings a pool of its own for the
        // writers.
        load::Threads pool(2);
        std::vector<std::shared_ptr<load::LiveListener>> listeners;
        for (std::size_t i = 0; i < idle; ++i) {
            const Account& a = accounts[kWriters + i];
            // No handler: events are still read and then dropped, so they do not pile up in the
            // socket.
            auto listener = std::make_shared<load::LiveListener>(pool[i], nullptr);
            listener->Open(i, server.port(), a.token, {"users/" + a.uid});
            load::net::post(pool[i], [listener] { listener->Read(); });
            listeners.push_back(std::move(listener));
        }
        pool.Start();
        // Gives the listeners' first events time to pass before Measure takes its first CPU
        // reading.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        // Measure also sets server_cores, which the next step reads, so the order matters. At 2
        // cores and 10,000 writes a second, a write costs 200 microseconds.
        auto result = Measure(state, server, kWriters, [&](std::size_t c, long n) { return WriteOwn(accounts[c], n); });
        // The cores over the run, per write answered in a second.
        state.counters["cpu_us_per_write"] = result.answered ? state.counters["server_cores"].value * 1e6 / result.PerSecond() : 0;
        pool.Stop();
    }
}
// The run with 0 listeners is the baseline that the run with 5,000 is compared with.
BENCHMARK(BM_WritesBesideIdleListeners)->Arg(0)->Arg(5000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
