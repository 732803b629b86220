#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace quabon::server {

// The operator's files live in the data folder. A file the folder lacks is first copied there from
// the shipped default (assets/server/<name>), so a fresh folder works and the operator edits a copy.
// Throws std::runtime_error naming the file when neither can be read.
std::filesystem::path InstallDataFile(const std::filesystem::path& data_dir, const std::filesystem::path& assets_dir,
                                      const std::string& name, bool secret);

// The JSON object of a file; throws std::runtime_error naming the file when it is not one.
nlohmann::json ReadJsonObjectFile(const std::filesystem::path& file);

// The server's own settings (server.json in the data folder): secrets and what the services need.
struct ServerConfig {
    static constexpr std::size_t kMinTokenLength = 16;

    std::string level_generator_token;  // the bearer token the level generator accepts
    // The keys the dictionary and translation services accept; empty (absent from the file): the
    // service refuses every request.
    std::string dictionary_api_key;
    std::string translation_api_key;
    std::string push_sender_token;      // the bearer token that may send push messages; empty: none may
    // The bearer token of the server's social network admin calls. Made and written into the file
    // at the first start without one, so every server has its own; `quabon-server social
    // admin-token` prints it.
    std::string social_admin_token;

    static ServerConfig Load(const std::filesystem::path& data_dir, const std::filesystem::path& assets_dir);
    // The admin token of server.json in the data folder, made and stored when it has none.
    static std::string SocialAdminToken(const std::filesystem::path& data_dir);
};

}  // namespace quabon::server
