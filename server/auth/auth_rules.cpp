#include "server/auth/auth_rules.h"

namespace quabon::server {

std::string CredentialProblem(const nlohmann::json& body, CredentialRequest& out) {
    for (const auto& [key, value] : body.items())
        if (key != "provider" && key != "access_token" && key != "id_token") return "unknown member \"" + key.substr(0, 64) + "\"";
    auto text = [&](const char* key, std::size_t max, bool required, std::string& into) -> std::string {
        auto it = body.find(key);
        if (it == body.end()) return required ? std::string(key) + " is missing" : "";
        if (!it->is_string()) return std::string(key) + " must be a string";
        into = it->get<std::string>();
        if ((required && into.empty()) || into.size() > max) return std::string(key) + " has the wrong length";
        return "";
    };
    if (auto problem = text("provider", 16, true, out.provider); !problem.empty()) return problem;
    if (out.provider != "facebook" && out.provider != "apple") return "unknown provider";
    if (auto problem = text("access_token", 4096, true, out.access_token); !problem.empty()) return problem;
    return text("id_token", 8192, false, out.id_token);
}

}  // namespace quabon::server
