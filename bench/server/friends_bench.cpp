// Friends on quabon-server: the leaderboard query over 100,000 stored players (goal 50 ms), and a
// friend request from the sender's call to the other player's listener (goal p99 50 ms on loopback).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "cloud_client.h"
#include "latency.h"
#include "server_process.h"
#include "services/cloud/node_table.h"

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

// Must stay a multiple of 1000, as the players are written in whole chunks of that size.
constexpr int kPlayers = 100000;

// A server whose cloud.db already holds the players, written before it starts.
ServerProcess& PopulatedServer() {
    // Built on the first call and kept until the process ends, so repeated runs of the benchmark
    // share one filled database.
    static std::unique_ptr<ServerProcess> server = [] {
        auto made = std::make_unique<ServerProcess>();
        // The server is stopped while its database file is filled directly, and the table is
        // closed again before the restart, so the two don't hold the file at once.
        made->Stop();
        auto table = services::NodeTable::open(made->data_dir() / "cloud.db", services::NodeTable::Sync::Normal);
        if (!table) throw std::runtime_error(table.error().message);
        auto users = services::DatabasePath::parse("users");
        for (int chunk = 0; chunk < kPlayers / 1000; ++chunk) {
            json children = json::object();
            for (int i = chunk * 1000; i < (chunk + 1) * 1000; ++i) {
                std::string uid = "player" + std::to_string(i);
                // Spreads the credits out of order and without ties: 7919 shares no factor with
                // 250000, so players below that number all differ. Player 1 gets 7919 and player
                // 32 gets 253408 - 250000 = 3408. The largest product, about 792 million, fits an
                // int.
                children[uid] = {{"PlayerName", "Player " + std::to_string(i)}, {"PlayerCredit", (i * 7919) % 250000},
                                 {"PlayerFriends", ""}, {"PendingRequests", ""}, {"SentRequests", ""}, {"ImageURL", ""},
                                 {"PhotonID", uid}, {"coinsCount", 50}, {"Current_Level", 1 + i % 1000}};
            }
            if (auto status = (*table)->update(*users, children); !status) throw std::runtime_error(status.error().message);
        }
        table->reset();
        made->Restart();
        return made;
    }();
    return *server;
}

void BM_LeaderboardOverAHundredThousandPlayers(benchmark::State& state) {
    ServerProcess& server = PopulatedServer();
    CloudClient client(server.port());
    if (!client.SignIn()) return state.SkipWithError("no sign-in");
    json query = {{"path", "users"}, {"order_by_child", "PlayerCredit"}, {"limit", 100}, {"limit_to_last", true}};
    for (auto _ : state) {
        auto answer = client.Post("/cloud/db/query", query);
        if (answer.status != 200 || answer.body["children"].size() != 100) return state.SkipWithError("wrong answer");
        benchmark::DoNotOptimize(answer);
    }
}
// The query runs in the server's process, so wall time is used; this process's CPU time would miss
// it.
BENCHMARK(BM_LeaderboardOverAHundredThousandPlayers)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

void BM_FriendRequestToTheOthersListener(benchmark::State& state) {
    ServerProcess server;
    CloudClient receiver(server.port());
    if (!receiver.SignIn()) return state.SkipWithError("no sign-in");
    auto set_own = [&](CloudClient& c, const json& members) {
        return c.Post("/cloud/db/update", {{"path", "users/" + c.uid}, {"children", members}}).status == 200;
    };
    set_own(receiver, {{"PlayerName", "Receiver"}, {"PendingRequests", ""}, {"PlayerFriends", ""}});
    LiveClient live(server.port(), receiver.token);
    live.Send({{"op", "listen"}, {"id", 1}, {"path", "users/" + receiver.uid + "/PendingRequests"}, {"version", 0}});
    live.Next();
    std::vector<double> latencies;
    for (auto _ : state) {
        state.PauseTiming();
        // A new sender each time means a new uid, so no request repeats an earlier one and the
        // value expected below is different in every iteration.
        CloudClient sender(server.port());
        sender.SignIn();
        set_own(sender, {{"PlayerName", "Sender"}});
        set_own(receiver, {{"PendingRequests", ""}});
        // Each message must be taken in turn; one left unread here would be mistaken for the
        // friend request below.
        live.Next();  // the emptied list
        state.ResumeTiming();
        auto start = Clock::now();
        sender.Post("/cloud/friends/request", {{"to", receiver.uid}});
        auto heard = live.Next();
        auto took = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        // The list was emptied first, so it must hold exactly this sender, followed by the
        // separator. The time was taken before this check.
        if (!heard || (*heard)["value"] != sender.uid + ";") return state.SkipWithError("the request was not heard");
        latencies.push_back(took);
    }
    std::sort(latencies.begin(), latencies.end());
    state.counters["p50_ms"] = Percentile(latencies, 0.50);
    state.counters["p99_ms"] = Percentile(latencies, 0.99);
}
// With 400 samples the p99 is element 396 of the sorted list, so three slower ones lie above it.
BENCHMARK(BM_FriendRequestToTheOthersListener)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(400);

}  // namespace
