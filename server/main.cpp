// quabon-server: the game's outside services on one port.
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <iostream>

#include "server/analytics/analytics_wire.h"
#include "server/auth/auth_wire.h"
#include "server/core/data_folder.h"
#include "server/core/http_server.h"
#include "server/core/request_log.h"
#include "server/core/server_config.h"
#include "server/core/server_options.h"
#include "server/dictionary/dictionary_wire.h"
#include "server/database/database_wire.h"
#include "server/database/pg_tree_storage.h"
#include "server/database/sqlite_tree_storage.h"
#include "server/files/files_rules.h"
#include "server/files/files_wire.h"
#include "server/friends/friends_wire.h"
#include "server/levels/levels_wire.h"
#include "server/live/live_hub.h"
#include "server/migrate/migrate_command.h"
#include "server/players/player_index.h"
#include "server/push/push_wire.h"
#include "server/rooms/room_hub.h"
#include "server/settings/settings_wire.h"
#include "server/social_network/social_command.h"
#include "server/social_network/social_wire.h"
#include "server/store_db/pg_store_db.h"
#include "server/store_db/sqlite_store_db.h"
#include "server/translation/translation_wire.h"

int main(int argc, char** argv) {
    using namespace quabon::server;
    if (argc > 1 && std::string(argv[1]) == "social") return RunSocialCommand(argc - 1, argv + 1);
    if (argc > 1 && std::string(argv[1]) == "migrate") return RunMigrateCommand(argc - 1, argv + 1);
    std::string error;
    auto options = ParseServerOptions(argc, argv, error);
    if (!options) {
        if (error == "help") {
            std::cout << kServerUsage;
            return 0;
        }
        std::cerr << "quabon-server: " << error << "\n" << kServerUsage;
        return 2;
    }
    try {
        PrepareSqliteForThreads();
        PrepareDataFolder(options->data_dir);
        ServerConfig config = ServerConfig::Load(options->data_dir, options->assets_dir);
        AddLogSecret(config.level_generator_token);
        AddLogSecret(config.dictionary_api_key);
        AddLogSecret(config.translation_api_key);
        if (!config.push_sender_token.empty()) AddLogSecret(config.push_sender_token);
        AddLogSecret(config.social_admin_token);

        RemoteSettingsStore settings(
            InstallDataFile(options->data_dir, options->assets_dir, RemoteSettingsStore::kFileName, false));
        LevelWordStore words(options->assets_dir);
        WordNetStore wordnet;
        TranslationStore translations;
        if (config.dictionary_api_key.empty()) LogError("server.json has no dictionary_api_key: the dictionary refuses every request");
        if (config.translation_api_key.empty()) LogError("server.json has no translation_api_key: the translator refuses every request");

        // On PostgreSQL, the processes sharing the database tell each other of their changes.
        const bool shared = !options->database.empty();
        std::unique_ptr<pg::Bus> bus;
        if (shared) bus = std::make_unique<pg::Bus>(options->database);
        auto store_db = [&](const char* file, std::size_t connections) -> std::unique_ptr<StoreDb> {
            if (shared) return std::make_unique<PgStoreDb>(options->database, connections);
            return std::make_unique<SqliteStoreDb>(options->data_dir / file);
        };
        AuthStore accounts(store_db(AuthStore::kFileName, 4),
                           shared ? std::function<std::string(std::string_view)>([&bus](std::string_view uid) { return bus->Marked(uid); })
                                  : nullptr);
        ListedCredentialCheck listed_credentials(options->data_dir);
        SocialStore social(shared ? std::make_unique<PgStoreDb>(options->database, 2, SocialStore::kSchema)
                                  : std::unique_ptr<StoreDb>(std::make_unique<SqliteStoreDb>(options->data_dir / SocialStore::kFileName)));
        SocialNetworkCheck credentials(social, listed_credentials);
        PgTreeStorage* shared_tree = nullptr;
        std::unique_ptr<TreeStorage> tree_storage;
        if (shared) {
            auto storage = std::make_unique<PgTreeStorage>(options->database, *bus);
            shared_tree = storage.get();
            tree_storage = std::move(storage);
        } else {
            tree_storage = std::make_unique<SqliteTreeStorage>(options->data_dir / CloudTree::kFileName);
        }
        CloudTree tree(std::move(tree_storage));
        PlayerIndex players(tree);
        LiveHub live(tree);
        InvitationStore invitations(store_db(InvitationStore::kFileName, 2));
        // The index first, so a listener told of a change finds the leaderboard already moved.
        tree.AddObserver([&players](const auto& changed) { players.Changed(changed); });
        tree.AddObserver([&live](const auto& changed) { live.Changed(changed); });
        if (bus) {
            bus->Subscribe(PgTreeStorage::kChannel, [&tree, shared_tree](std::string_view payload) {
                auto heard = PgTreeStorage::ParseNews(payload);
                if (!heard) return;
                shared_tree->Saw(heard->version);
                tree.HeardElsewhere(heard->changed);
            });
            // A push message for a user whose connections may be here.
            bus->Subscribe(PushStore::kChannel, [&live](std::string_view payload) {
                std::size_t space = payload.find(' ');
                if (space == std::string_view::npos) return;
                auto message = nlohmann::json::parse(payload.substr(space + 1), nullptr, false);
                if (!message.is_discarded()) live.SendMessage(std::string(payload.substr(0, space)), message);
            });
            bus->Subscribe(AuthStore::kChannel, [&accounts](std::string_view uid) { accounts.Forget(std::string(uid)); });
            bus->OnReconnected([&, shared_tree] {
                shared_tree->Saw(shared_tree->StoredVersion());
                if (auto all = services::DatabasePath::parse("users")) players.Changed({*all});
                live.CatchUp();
                // Token news may be lost too: what is held is read again when next presented.
                accounts.ForgetAll();
            });
            bus->Start();
        }
        // The bus's thread tells the tree's observers: it stops before they go.
        struct StopBus {
            pg::Bus* bus;
            ~StopBus() {
                if (bus) bus->Stop();
            }
        } stop_bus{bus.get()};
        CloudRoomAccess room_access(tree, invitations);
        std::unique_ptr<RoomDirectory> room_directory = std::make_unique<LocalRoomDirectory>();
        if (!options->shared_rooms.empty()) room_directory = OpenRedisRoomDirectory(options->shared_rooms);
        RoomHub rooms(room_access, *room_directory);
        live.AddService("room.", rooms);
        FileStore files(options->data_dir);
        if (std::size_t removed = files.RemoveUnfinished()) LogInfo("removed " + std::to_string(removed) + " unfinished picture uploads");
        auto push_store = shared ? std::make_unique<PushStore>(std::make_unique<PgStoreDb>(options->database, 2),
                                                              [&bus](std::string_view payload) { return bus->Marked(payload); })
                                 : std::make_unique<PushStore>();
        PushStore& push = *push_store;
        AnalyticsStore analytics(store_db(AnalyticsStore::kFileName, 2));

        Router router;
        AddSettingsService(router, settings);
        AddLevelService(router, words, config.level_generator_token);
        AddDictionaryService(router, wordnet, config.dictionary_api_key);
        AddTranslationService(router, translations, config.translation_api_key);
        // A deleted account takes its record, its picture, its push tokens and its connections along.
        AddAuthService(
            router, accounts, credentials,
            [&](const std::string& uid) {
                // A failure throws: the account stays, and its deletion can be asked for again.
                if (auto record = services::DatabasePath::parse("users/" + uid); record && !tree.Remove(*record))
                    throw std::runtime_error("the record of " + uid + " could not be removed");
                if (auto picture = services::DatabasePath::parse("Image/" + uid)) files.Remove(*picture);
                push.Forget(uid);
                invitations.Forget(uid);
            },
            [&](const std::string& uid) { live.CloseAll(uid); });
        AddDatabaseService(router, accounts, tree, &players);
        AddFriendsService(router, accounts, tree, invitations);
        AddSocialNetworkService(router, social, config.social_admin_token);
        AddFileService(router, accounts, files);
        AddPushService(router, accounts, push, live, config.push_sender_token);
        AddAnalyticsService(router, accounts, analytics);
        AddLiveService(router, accounts, live);

        HttpServerOptions http;
        http.host = options->host;
        http.port = static_cast<uint16_t>(options->port);
        http.cert_file = options->cert_file;
        http.key_file = options->key_file;
        http.stop_on_signals = true;
        // Room for a whole picture where pictures are put.
        http.limits.larger_bodies["/cloud/files/put"] = kMaxFileBytes;
        HttpServer server(http, router);
        uint16_t port = server.Listen();
        std::string url = std::string(options->cert_file.empty() ? "http" : "https") + "://" +
                          (options->host.find(':') != std::string::npos ? "[" + options->host + "]" : options->host) +
                          ":" + std::to_string(port);
        LogInfo("data folder " + options->data_dir.string());
        LogInfo("listening on " + url);
        // The first line on stdout is the address, for whoever started the server on port 0.
        std::cout << "listening on " << url << std::endl;
        server.Run();
        LogInfo("stopped");
    } catch (const std::exception& e) {
        LogError(e.what());
        return 1;
    }
    return 0;
}
