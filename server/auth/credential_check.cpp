/*
 * Reads the provider tables into memory once, at construction, and answers lookups from there, so
 * an edited file counts only for a new object.
 */
#include "server/auth/credential_check.h"

#include "server/core/request_log.h"
#include "server/core/secrets.h"
#include "server/core/server_config.h"

namespace quabon::server {

ListedCredentialCheck::ListedCredentialCheck(const std::filesystem::path& data_dir) {
    std::filesystem::path file = data_dir / kFileName;
    std::error_code ec;
    // An error while looking also counts as no file, leaving the table empty.
    if (!std::filesystem::exists(file, ec)) return;
    nlohmann::json root = ReadJsonObjectFile(file);
    for (const auto& [provider, table] : root.items()) {
        if (!table.is_object()) continue;
        for (const auto& [token, account] : table.items()) {
            // Skips just the bad entry; an empty token kept here would match an empty
            // access_token.
            if (!account.is_string() || token.empty()) continue;
            tokens_[provider][token] = account.get<std::string>();
            AddLogSecret(token);
        }
    }
}

std::optional<std::string> ListedCredentialCheck::AccountOf(const std::string& provider,
                                                             const std::string& access_token,
                                                             const std::string&) const {
    auto table = tokens_.find(provider);
    if (table == tokens_.end()) return std::nullopt;
    std::optional<std::string> found;
    // Goes on past a match, so the time taken does not show where the token stands.
    for (const auto& [token, account] : table->second)
        if (SecretEquals(access_token, token)) found = account;
    return found;
}

}  // namespace quabon::server
