/*
 * Builds one server per process and gives the fuzz targets what they need to drive it. A target
 * typically splits its input with RouteAndRest, wraps the rest with Post, dispatches it through
 * the router and compares Others() from before and after. The stores live on from one input to the
 * next, so checks must compare states and not assume a fresh server.
 */
#pragma once

// The server's cloud services over real stores in a scratch folder, with two signed-in players: the
// caller ("me") and another whose record, picture and push token a caller's request must never change.
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz/scratch_folder.h"
#include "server/analytics/analytics_wire.h"
#include "server/auth/auth_wire.h"
#include "server/database/database_wire.h"
#include "server/files/files_rules.h"
#include "server/files/files_wire.h"
#include "server/live/live_hub.h"
#include "server/push/push_wire.h"

namespace fuzzing {

inline constexpr const char* kSenderToken = "fuzz-sender-8Hq2Wd5Zk";
// Planted in the other player's NotificationsToken; if it turns up in an answer to a request that
// did not carry it, private data has leaked.
inline constexpr const char* kOtherSecret = "other-private-7Tg3";

struct CloudServer {
    std::filesystem::path folder = NewScratchFolder("cloud");
    std::unique_ptr<quabon::server::AuthStore> auth;
    std::unique_ptr<quabon::server::ListedCredentialCheck> credentials;
    // Declared before the hub, which is built on it: members are destroyed in reverse order, so
    // the hub goes first.
    std::unique_ptr<quabon::server::CloudTree> tree;
    std::unique_ptr<quabon::server::LiveHub> live;
    std::unique_ptr<quabon::server::FileStore> files;
    std::unique_ptr<quabon::server::PushStore> push;
    std::unique_ptr<quabon::server::AnalyticsStore> analytics;
    quabon::server::Router router;
    quabon::server::CloudSession me, other;
    std::string other_push_token;

    CloudServer() {
        using namespace quabon::server;
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the credential check is built on the folder.
        std::ofstream(folder / ListedCredentialCheck::kFileName)
            << R"({"facebook": {"fb-access-1": "fb-account-1"}, "apple": {"ap-access-1": "ap-account-1"}})";
        auth = std::make_unique<AuthStore>(folder / AuthStore::kFileName);
        credentials = std::make_unique<ListedCredentialCheck>(folder);
        tree = std::make_unique<CloudTree>(folder / CloudTree::kFileName);
        live = std::make_unique<LiveHub>(*tree);
        // The observer keeps a plain pointer, so the hub must stay the same object for as long as
        // the tree can change.
        tree->AddObserver([hub = live.get()](const std::vector<::services::DatabasePath>& changed) { hub->Changed(changed); });
        files = std::make_unique<FileStore>(folder);
        push = std::make_unique<PushStore>();
        analytics = std::make_unique<AnalyticsStore>(folder / AnalyticsStore::kFileName);
        AddAuthService(router, *auth, *credentials, nullptr);
        AddDatabaseService(router, *auth, *tree);
        AddFileService(router, *auth, *files);
        AddPushService(router, *auth, *push, *live, kSenderToken);
        AddAnalyticsService(router, *auth, *analytics);
        AddLiveService(router, *auth, *live);
        me = auth->CreateAnonymous();
        other = auth->CreateAnonymous();
        Check(tree->Set(Path("users/" + other.uid), nlohmann::json{{"PlayerName", "other"}, {"coinsCount", 7}, {"NotificationsToken", kOtherSecret}}));
        Check(files->Put(Path("Image/" + other.uid), "other's picture"));
        other_push_token = push->Register(other.uid, "");
    }

    static ::services::DatabasePath Path(const std::string& text) {
        auto path = ::services::DatabasePath::parse(text);
        if (!path) std::abort();
        return *path;
    }
    template <class Outcome>
    static void Check(const Outcome& ok) {
        if (!ok) std::abort();
    }

    // The players' ids are random: inputs name them "@me" and "@other".
    std::string WithIds(std::string_view text) const {
        std::string out(text);
        // The search resumes after the inserted id, so replaced text is not scanned again: with
        // the id "ab12", "x@me@me" becomes "xab12@me" and the search goes on at 5.
        for (auto [name, uid] : {std::pair{"@me", &me.uid}, std::pair{"@other", &other.uid}})
            for (std::size_t at = out.find(name); at != std::string::npos; at = out.find(name, at + uid->size()))
                out.replace(at, std::string_view(name).size(), *uid);
        return out;
    }

    // A POST with the caller's bearer token.
    quabon::server::Request Post(std::string path, std::string_view body, std::string_view query = "") const {
        quabon::server::Request request;
        request.method = "POST";
        request.path = std::move(path);
        request.query = WithIds(query);
        request.headers.emplace_back("Authorization", "Bearer " + me.token);
        // Placeholders are expanded here, so the bytes sent can differ from the input; a check on
        // what was stored must compare with WithIds(body).
        request.body = WithIds(body);
        request.remote = "127.0.0.1";
        return request;
    }

    // What another player must keep whatever the caller sends.
    struct OthersState {
        nlohmann::json record;
        std::optional<std::string> picture;
        std::optional<std::string> push_owner;
        bool operator==(const OthersState&) const = default;
    };
    OthersState Others() const {
        auto record = tree->Read(Path("users/" + other.uid));
        if (!record) std::abort();
        // An absent picture or push owner is an empty optional, so losing one compares as a change
        // too.
        return {*record, files->Get(Path("Image/" + other.uid), quabon::server::kMaxFileBytes), push->UserOf(other_push_token)};
    }
};

inline CloudServer& Server() {
    static CloudServer server;
    return server;
}

// The input as a route number (its first byte) and the rest.
inline std::pair<unsigned, std::string_view> RouteAndRest(const unsigned char* data, std::size_t size, unsigned routes) {
    if (size == 0) return {0, {}};
    // With 3 routes a first byte of 7 picks route 1; a lone byte leaves an empty rest.
    return {data[0] % routes, std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1)};
}

}  // namespace fuzzing
