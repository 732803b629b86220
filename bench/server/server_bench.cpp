// quabon-server under load: the level generator answering 8-letter requests to 8 clients at once, and
// the server's resident memory when idle. Each client keeps one connection, as the game's does.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include <httplib.h>

#include "server_process.h"

namespace {

constexpr int kClients = 8;
constexpr auto kRun = std::chrono::seconds(5);

const char* const kWheels[] = {"strained", "painters", "gardener", "relation", "triangle", "senators"};

void BM_GeneratorEightLetters(benchmark::State& state) {
    ServerProcess server;
    for (auto _ : state) {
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
                    std::string target = std::string("/api/levels?gameMode=self-challenge&characters=") +
                                         kWheels[(c + i) % std::size(kWheels)] + "&wordCount=" + std::to_string(8 + i % 6);
                    auto sent = std::chrono::steady_clock::now();
                    auto result = client.Get(target, auth);
                    auto took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent).count();
                    if (!result || result->status != 200) ++failures;
                    latencies[c].push_back(took);
                }
            });
        }
        for (auto& t : clients) t.join();
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        std::vector<double> all;
        for (auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
        std::sort(all.begin(), all.end());
        auto percentile = [&](double p) { return all.empty() ? 0.0 : all[std::min(all.size() - 1, static_cast<std::size_t>(p * all.size()))]; };
        state.counters["requests_per_s"] = static_cast<double>(all.size()) / seconds;
        state.counters["p50_ms"] = percentile(0.50);
        state.counters["p99_ms"] = percentile(0.99);
        state.counters["failures"] = failures.load();
        state.counters["rss_after_MB"] = server.RssKb() / 1024.0;
    }
}
BENCHMARK(BM_GeneratorEightLetters)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_IdleMemory(benchmark::State& state) {
    for (auto _ : state) {
        ServerProcess server;
        std::this_thread::sleep_for(std::chrono::seconds(1));
        state.counters["idle_rss_MB"] = server.RssKb() / 1024.0;
    }
}
BENCHMARK(BM_IdleMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
