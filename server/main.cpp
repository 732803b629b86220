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
#include "server/database/sqlite_tree_storage.h"
#include "server/files/files_rules.h"
#include "server/files/files_wire.h"
#include "server/friends/friends_wire.h"
#include "server/levels/levels_wire.h"
#include "server/live/live_hub.h"
#include "server/players/player_index.h"
#include "server/push/push_wire.h"
#include "server/rooms/room_hub.h"
#include "server/settings/settings_wire.h"
#include "server/social_network/social_command.h"
#include "server/social_network/social_wire.h"
#include "server/translation/translation_wire.h"

// Builds the stores first, then the services that work on them, then the server, and stays in Run
// until it stops. The stores and hubs are locals of the try block, handed to one another by
// reference, so a store has to be declared before what uses it. The exit status is 0 after the
// usage text or a normal stop, 1 when an exception ends the start or the run, and 2 for a wrong
// command line.
int main(int argc, char** argv) {
    using namespace quabon::server;
    // Checked before ParseServerOptions, which therefore never sees this subcommand's arguments.
    // The shift by one makes "social" the argv[0] of RunSocialCommand.
    if (argc > 1 && std::string(argv[1]) == "social") return RunSocialCommand(argc - 1, argv + 1);
    std::string error;
    auto options = ParseServerOptions(argc, argv, error);
    if (!options) {
        // A request for help arrives through the same string as a real error. It prints the usage
        // on stdout with status 0, while an error goes to stderr with status 2.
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
        // A missing key does not stop the start: it is logged, and the other services still come
        // up.
        if (config.dictionary_api_key.empty()) LogError("server.json has no dictionary_api_key: the dictionary refuses every request");
        if (config.translation_api_key.empty()) LogError("server.json has no translation_api_key: the translator refuses every request");

        AuthStore accounts(options->data_dir / AuthStore::kFileName);
        ListedCredentialCheck listed_credentials(options->data_dir);
        SocialStore social(options->data_dir / SocialStore::kFileName);
        SocialNetworkCheck credentials(social, listed_credentials);
        CloudTree tree(options->data_dir / CloudTree::kFileName);
        // The constructor reads all of "users" and throws when that fails, so an unreadable tree
        // ends the start with status 1 before a port is opened.
        PlayerIndex players(tree);
        LiveHub live(tree);
        InvitationStore invitations(options->data_dir / InvitationStore::kFileName);
        // The index first, so a listener told of a change finds the leaderboard already moved.
        tree.AddObserver([&players](const auto& changed) { players.Changed(changed); });
        // Both observers capture by reference, so the index and the hub must exist for as long as
        // the tree reports changes.
        tree.AddObserver([&live](const auto& changed) { live.Changed(changed); });
        CloudRoomAccess room_access(tree, invitations);
        std::unique_ptr<RoomDirectory> room_directory = std::make_unique<LocalRoomDirectory>();
        // The choice falls before RoomHub is built, because assigning the pointer destroys the
        // local directory. Done later, it would destroy the object the hub was given.
        if (!options->shared_rooms.empty()) room_directory = OpenRedisRoomDirectory(options->shared_rooms);
        RoomHub rooms(room_access, *room_directory);
        // AddService appends to a plain vector without taking a lock, so this has to happen before
        // connections can arrive.
        live.AddService("room.", rooms);
        FileStore files(options->data_dir);
        if (std::size_t removed = files.RemoveUnfinished()) LogInfo("removed " + std::to_string(removed) + " unfinished picture uploads");
        PushStore push;
        AnalyticsStore analytics(options->data_dir / AnalyticsStore::kFileName);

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
                // Reached only once the record is gone, since a failed removal throws above. A uid
                // that gives no valid path skips the picture, and the push tokens and invitations
                // are still forgotten.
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
        // With port 0 the system picks a free port, so the address below is built from the
        // returned number and not from the options.
        uint16_t port = server.Listen();
        std::string url = std::string(options->cert_file.empty() ? "http" : "https") + "://" +
                          (options->host.find(':') != std::string::npos ? "[" + options->host + "]" : options->host) +
                          ":" + std::to_string(port);
        LogInfo("data folder " + options->data_dir.string());
        LogInfo("listening on " + url);
        // The first line on stdout is the address, for whoever started the server on port 0.
        std::cout << "listening on " << url << std::endl;
        // Blocks until the server stops. The locals then go in reverse order, so the server and
        // the router are gone before the stores their handlers use.
        server.Run();
        LogInfo("stopped");
    } catch (const std::exception& e) {
        // Failures of the start and of the run both end here, as one log line and status 1.
        LogError(e.what());
        return 1;
    }
    return 0;
}
