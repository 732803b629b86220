// quabon-server under load: the level generator answering 8-letter requests to 8 clients at once, and
// the server's resident memory when idle. Each client keeps one connection, as the game's does.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include <httplib.h>

#include "latency.h"
#include "server_process.h"

namespace {

// Also the number of threads, of connections and of latency lists.
constexpr int kClients = 8;
// Tested before a request is sent, so a request already under way at five seconds still finishes
// and is counted.
constexpr auto kRun = std::chrono::seconds(5);

const char* const kWheels[] = {"strained", "painters", "gardener", "relation", "triangle", "senators"};

void BM_GeneratorEightLetters(benchmark::State& state) {
    ServerProcess server;
    for (auto _ : state) {
        // One list per client, created before the threads start, so each thread appends to its own
        // without a lock. Only the failure count is shared, hence the atomic.
        std::vector<std::vector<double>> latencies(kClients);
        std::atomic<int> failures{0};
        auto start = std::chrono::steady_clock::now();
        std::vector<std::thread> clients;
        for (int c = 0; c < kClients; ++c) {
            clients.emplace_back([&, c] {
                httplib::Client client("127.0.0.1", server.port());
                client.set_keep_alive(true);
                httplib::Headers auth = {{"Authorization", std::string("Bearer ") + ServerProcess::kTestToken}};
                for (int i = 0; std::chrono::steady_clock::now() - start < kRun; ++i) {
                    // The client number shifts the starting wheel: at i = 0 clients 0 to 5 ask for
                    // six different wheels, and clients 6 and 7 repeat the first two. The word
                    // count runs from 8 to 13 and starts again, so i = 7 asks for 9 words.
                    std::string target = std::string("/api/levels?gameMode=self-challenge&characters=") +
                                         kWheels[(c + i) % std::size(kWheels)] + "&wordCount=" + std::to_string(8 + i % 6);
                    auto sent = std::chrono::steady_clock::now();
                    auto result = client.Get(target, auth);
                    auto took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent).count();
                    // A failed request still leaves its time in the list below, so requests_per_s
                    // and the percentiles include failures; read them beside the failures counter.
                    if (!result || result->status != 200) ++failures;
                    latencies[c].push_back(took);
                }
            });
        }
        // The threads write to latencies and failures by reference, so all must have ended before
        // either is read or goes out of scope.
        for (auto& t : clients) t.join();
        // Measured after the last join, so the rate is divided by the real length of the run, a
        // little over kRun.
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        // The clients' times are pooled before the percentiles are taken, so a slow client shows
        // in p99 instead of being averaged away.
        std::vector<double> all;
        for (auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
        std::sort(all.begin(), all.end());
        state.counters["requests_per_s"] = static_cast<double>(all.size()) / seconds;
        state.counters["p50_ms"] = Percentile(all, 0.50);
        state.counters["p99_ms"] = Percentile(all, 0.99);
        state.counters["failures"] = failures.load();
        state.counters["rss_after_MB"] = server.RssKb() / 1024.0;
    }
}
// One iteration already holds five seconds of load, so the library must not repeat it to reach its
// own minimum time.
BENCHMARK(BM_GeneratorEightLetters)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_IdleMemory(benchmark::State& state) {
    for (auto _ : state) {
        ServerProcess server;
        // Gives the new process a second to settle before its memory is read. The benchmark's own
        // time includes this wait, so idle_rss_MB is the figure to read.
        std::this_thread::sleep_for(std::chrono::seconds(1));
        state.counters["idle_rss_MB"] = server.RssKb() / 1024.0;
    }
}
BENCHMARK(BM_IdleMemory)->Iterations(1)->Unit(benchmark::kSecond);

// One client asking in turn, as a player pressing words does: each answer's latency.
template <typename Ask>
void Latencies(benchmark::State& state, Ask&& ask) {
    // Server and connection are set up outside the measured loop, so process start is not part of
    // any latency.
    ServerProcess server;
    httplib::Client client("127.0.0.1", server.port());
    client.set_keep_alive(true);
    // The client writes a POST's head and body apart; without this each waits for a delayed ACK.
    client.set_tcp_nodelay(true);
    for (auto _ : state) {
        std::vector<double> took;
        int failures = 0;
        auto start = std::chrono::steady_clock::now();
        // The fixed 4000 requests keep took from being empty, which the indexing below relies on:
        // after sorting, p50 is element 2000 and p99 is element 3960.
        for (int i = 0; i < 4000; ++i) {
            auto sent = std::chrono::steady_clock::now();
            if (!ask(client, i)) ++failures;
            took.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent).count());
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        std::sort(took.begin(), took.end());
        state.counters["p50_ms"] = took[took.size() / 2];
        state.counters["p99_ms"] = took[took.size() * 99 / 100];
        state.counters["max_ms"] = took.back();
        state.counters["failures"] = failures;
    }
}

const char* const kWords[] = {"cat", "stare", "garden", "tree", "rats", "east", "painter", "ran", "resets", "nest"};

void BM_Definition(benchmark::State& state) {
    // Ten words in turn over 4000 requests: each is asked 400 times, so most look-ups are repeats.
    Latencies(state, [](httplib::Client& client, int i) {
        auto answer = client.Get(std::string("/v4/word.json/") + kWords[i % std::size(kWords)] +
                                 "/definitions?api_key=" + ServerProcess::kTestDictionaryKey);
        return answer && answer->status == 200;
    });
}
BENCHMARK(BM_Definition)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Translation(benchmark::State& state) {
    const char* const targets[] = {"fr", "de", "es", "ar", "tr", "ru", "it", "pt"};
    Latencies(state, [&](httplib::Client& client, int i) {
        // Ten words and eight languages step together, so the pairs repeat after 40 requests: i =
        // 0 and i = 40 both ask for "cat" in "fr".
        httplib::Params form = {{"q", kWords[i % std::size(kWords)]}, {"source", "EN"}, {"target", targets[i % std::size(targets)]},
                                {"format", "text"}, {"model", "base"}};
        auto answer = client.Post("/api/translate", {{"Authorization", std::string("Bearer ") + ServerProcess::kTestTranslationKey}}, form);
        // A 404 counts as an answer, not as a failure; a request that got no response at all does
        // fail.
        return answer && (answer->status == 200 || answer->status == 404);
    });
}
BENCHMARK(BM_Translation)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// From the start of the process to its address on stdout: WordNet, every FreeDict index and the
// level generator's word lists loaded.
void BM_StartUp(benchmark::State& state) {
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        ServerProcess server;
        // The time is taken while the server still runs; its shutdown at the end of the scope is
        // left out.
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_StartUp)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
