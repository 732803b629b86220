#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace quabon::server {

// The command line of quabon-server.
struct ServerOptions {
    static constexpr int kDefaultPort = 8470;

    std::string host = "127.0.0.1";
    int port = kDefaultPort;               // 0: any free port, printed once listening
    std::filesystem::path data_dir;        // the operator's files; see DefaultServerDataDir()
    std::filesystem::path cert_file;       // with key_file: HTTPS instead of plain HTTP
    std::filesystem::path key_file;
    std::filesystem::path assets_dir;      // the shipped defaults and word data (data/ of the tree)
    std::string shared_rooms;              // redis://host:port: the lobby shared with other processes
};

inline constexpr const char* kServerUsage =
    "usage: quabon-server [--host ADDRESS] [--port N] [--data-dir DIR] [--cert FILE --key FILE]\n"
    "                     [--shared-rooms redis://HOST:PORT]\n"
    "  --host      address to listen on (default 127.0.0.1)\n"
    "  --port      port to listen on (default 8470; 0 picks a free one and prints it)\n"
    "  --data-dir  the server's data folder (default $XDG_DATA_HOME/quabon-server)\n"
    "  --cert/--key  PEM certificate chain and private key: serve HTTPS\n"
    "  --shared-rooms  a Redis server that the processes serving one player base share: their lobby,\n"
    "       friends' online status and the messages between players on two processes (default: this\n"
    "       process alone, in memory)\n"
    "       quabon-server social add-user NAME [--picture FILE] [--password-stdin] [--data-dir DIR]\n"
    "       quabon-server social add-friend NAME NAME [--data-dir DIR]\n"
    "       quabon-server social admin-token [--data-dir DIR]   (the admin calls' bearer token)\n"
    "  the server's social network accounts; add-user prints the id and, unless it was read from\n"
    "  stdin, a new random password\n";

// The options, or nothing with `error` saying why ("help" for --help).
std::optional<ServerOptions> ParseServerOptions(int argc, const char* const* argv, std::string& error);

// $XDG_DATA_HOME/quabon-server, else ~/.local/share/quabon-server.
std::filesystem::path DefaultServerDataDir();

// $QUABON_ASSETS when set, else the data/ folder of the source tree the server was built from.
std::filesystem::path DefaultAssetsDir();

}  // namespace quabon::server
