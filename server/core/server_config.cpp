/*
 * Prepares and reads the operator's settings. Load installs server.json when the data folder has
 * none, parses it, checks each token's length and last asks SocialAdminToken for the admin token,
 * which may rewrite the same file. Any setting that is present but unusable ends in a
 * std::runtime_error, so a caller gets either a complete configuration or an exception. Files are
 * replaced by writing a ".new" neighbour and renaming it over the real name.
 */
#include "server/core/server_config.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/json/bounded_parse.h"
#include "server/auth/auth_store.h"

namespace quabon::server {

namespace fs = std::filesystem;

fs::path InstallDataFile(const fs::path& data_dir, const fs::path& assets_dir, const std::string& name, bool secret) {
    fs::path target = data_dir / name;
    std::error_code ec;
    // An existing file is returned untouched, which keeps the operator's edits; `secret` therefore
    // matters only on the first install.
    if (fs::exists(target, ec)) return target;
    // A failure here is not reported by itself: the copy below then fails for want of the folder
    // and throws.
    fs::create_directories(data_dir, ec);
    fs::path shipped = assets_dir / "server" / name;
    // Copied under a temporary name and renamed, so a crash never leaves a half-written file.
    fs::path partial = target;
    // For server.json this gives server.json.new in the same folder, so the rename stays within
    // one file system.
    partial += ".new";
    // Overwriting lets a new start replace a ".new" file left by an interrupted one.
    if (!fs::copy_file(shipped, partial, fs::copy_options::overwrite_existing, ec))
        throw std::runtime_error("cannot install " + target.string() + " from " + shipped.string() + ": " + ec.message());
    if (secret) fs::permissions(partial, fs::perms::owner_read | fs::perms::owner_write, ec);
    fs::rename(partial, target, ec);
    if (ec) throw std::runtime_error("cannot install " + target.string() + ": " + ec.message());
    return target;
}

nlohmann::json ReadJsonObjectFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json value = platform::json::parse_bounded(text.str());
    if (value.is_discarded() || !value.is_object()) throw std::runtime_error(file.string() + " is not a JSON object");
    return value;
}

ServerConfig ServerConfig::Load(const fs::path& data_dir, const fs::path& assets_dir) {
    // This must come first: both the read below and SocialAdminToken need server.json to exist.
    fs::path file = InstallDataFile(data_dir, assets_dir, "server.json", true);
    nlohmann::json json = ReadJsonObjectFile(file);
    ServerConfig config;
    auto token = json.find("level_generator_token");
    // A short token is guessable, and would mask every match of itself in the log.
    if (token == json.end() || !token->is_string() || token->get<std::string>().size() < kMinTokenLength)
        throw std::runtime_error(file.string() + ": level_generator_token must be a text of at least " +
                                 std::to_string(kMinTokenLength) + " characters");
    config.level_generator_token = token->get<std::string>();
    for (auto [name, target] : {std::pair{"dictionary_api_key", &config.dictionary_api_key},
                                std::pair{"translation_api_key", &config.translation_api_key}}) {
        auto key = json.find(name);
        // These keys are optional, so an absent one leaves the field empty, but a present one must
        // pass the same check: 15 bytes throw, 16 are accepted.
        if (key == json.end()) continue;
        if (!key->is_string() || key->get<std::string>().size() < kMinTokenLength)
            throw std::runtime_error(file.string() + ": " + name + " must be a text of at least " +
                                     std::to_string(kMinTokenLength) + " characters");
        *target = key->get<std::string>();
    }
    if (auto sender = json.find("push_sender_token"); sender != json.end()) {
        if (!sender->is_string() || sender->get<std::string>().size() < kMinTokenLength)
            throw std::runtime_error(file.string() + ": push_sender_token must be a text of at least " +
                                     std::to_string(kMinTokenLength) + " characters");
        config.push_sender_token = sender->get<std::string>();
    }
    // Called last because it may write to the file, which then happens only after the other
    // settings have passed their checks.
    config.social_admin_token = SocialAdminToken(data_dir);
    return config;
}

std::string ServerConfig::SocialAdminToken(const fs::path& data_dir) {
    // Reads the file anew instead of taking Load's copy, so it can also be called alone; it throws
    // if server.json is not there yet.
    fs::path file = data_dir / "server.json";
    nlohmann::json json = ReadJsonObjectFile(file);
    auto token = json.find("social_admin_token");
    if (token != json.end()) {
        if (!token->is_string() || token->get<std::string>().size() < kMinTokenLength)
            throw std::runtime_error(file.string() + ": social_admin_token must be a text of at least " +
                                     std::to_string(kMinTokenLength) + " characters");
        return token->get<std::string>();
    }
    std::string made = RandomSecret();
    // The whole object is written back, so the other settings survive, though nlohmann::json sorts
    // the keys and dump(2) sets its own indentation.
    json["social_admin_token"] = made;
    // Written beside and renamed over, readable by the server's user only.
    fs::path partial = file;
    partial += ".new";
    {
        // The inner scope closes the stream, and so flushes it, before the file is renamed.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << json.dump(2) << "\n";
        if (!out) throw std::runtime_error("cannot write " + partial.string());
    }
    std::error_code ec;
    fs::permissions(partial, fs::perms::owner_read | fs::perms::owner_write, ec);
    fs::rename(partial, file, ec);
    if (ec) throw std::runtime_error("cannot write " + file.string() + ": " + ec.message());
    return made;
}

}  // namespace quabon::server
