#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace quabon::server {

// Checks a social-network credential and names the social-network account it proves. The server's
// own social network (server/social_network) checks its own tokens and hands the others to the file
// below.
class SocialCredentialCheck {
public:
    virtual ~SocialCredentialCheck() = default;
    // The account id on the provider's network, or nothing when the credential proves nothing.
    virtual std::optional<std::string> AccountOf(const std::string& provider, const std::string& access_token,
                                                 const std::string& id_token) const = 0;
};

// The operator's list of credentials: the file "social_credentials.json"
// in the data folder, {"<provider>": {"<access token>": "<account id>"}}. Without the file every
// credential is refused. Tokens are compared in constant time.
class ListedCredentialCheck final : public SocialCredentialCheck {
public:
    static constexpr const char* kFileName = "social_credentials.json";

    explicit ListedCredentialCheck(const std::filesystem::path& data_dir);
    std::optional<std::string> AccountOf(const std::string& provider, const std::string& access_token,
                                         const std::string& id_token) const override;

private:
    std::map<std::string, std::map<std::string, std::string>> tokens_;
};

}  // namespace quabon::server
