#pragma once

#include <optional>
#include <string>

#include "server/auth/credential_check.h"
#include "server/core/router.h"
#include "server/social_network/social_store.h"

namespace quabon::server {

// The server's social network, under /social:
//   POST /social/login {"name", "password"}          -> {"access_token", "user_id"}; 401 when wrong; 429
//        after 10 failures of one name or 30 from one address within 5 minutes, until those pass
//   POST /social/logout                              -> {"logged_out": true} (the bearer token goes)
//   GET  /social/graph/me?fields=name,gender          -> {"id", "name"}            (bearer access token)
//   GET  /social/graph/me/friends?fields=id,name,picture.height(150).width(150)
//        -> {"data": [{"id", "name", "picture": {"data": {"url"}}}, ...]} in the order friends were made
//   GET  /social/graph/<id>/picture?...              -> the account's picture, 404 without one
//   POST /social/admin/add-user {"name", "password"} -> {"id"}; 409 when the name is taken
//   POST /social/admin/add-friend {"a", "b"}         -> {"friends": true}; by names
// The admin calls need "Authorization: Bearer <admin token>" (server.json's social_admin_token) and
// answer only to the loopback address. A refused graph request answers
// {"error": {"message", "type", "code"}}, the shape the game reads as an error.
void AddSocialNetworkService(Router& router, SocialStore& store, std::string admin_token);

// Facebook credentials are checked with the server's own network; other providers with `others`.
class SocialNetworkCheck final : public SocialCredentialCheck {
public:
    SocialNetworkCheck(const SocialStore& store, const SocialCredentialCheck& others) : store_(store), others_(others) {}
    std::optional<std::string> AccountOf(const std::string& provider, const std::string& access_token,
                                         const std::string& id_token) const override;

private:
    const SocialStore& store_;
    const SocialCredentialCheck& others_;
};

}  // namespace quabon::server
