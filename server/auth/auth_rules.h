#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace quabon::server {

inline constexpr std::size_t kMaxAuthBodyBytes = 16384;

struct CredentialRequest {
    std::string provider;  // "facebook" or "apple"
    std::string access_token;
    std::string id_token;
};

// The credential of a sign-in or link body {"provider", "access_token", "id_token"?}, or why not.
std::string CredentialProblem(const nlohmann::json& body, CredentialRequest& out);

}  // namespace quabon::server
