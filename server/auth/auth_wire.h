#pragma once

#include <functional>
#include <optional>
#include <string>

#include "server/auth/auth_store.h"
#include "server/auth/credential_check.h"
#include "server/core/router.h"

namespace quabon::server {

// Cloud sign-in. Every call but the two sign-ins carries "Authorization: Bearer <uid>.<secret>".
//   POST /cloud/auth/anonymous                     -> {"uid", "token", "anonymous": true}
//   POST /cloud/auth/credential {credential}       -> {"uid", "token", "anonymous": false}; 401 refused
//   POST /cloud/auth/link {credential}             -> {"linked": true}; 409 {"error", "code":
//        "credential-in-use"} when another account holds it; 401 for a refused credential
//   POST /cloud/auth/connect-reward {credential}   -> {"paid": true} the first time the social-network
//        account is claimed for, {"paid": false} ever after (whichever account or device asks); 409
//        {"error", "code": "not-linked"} when the caller's account does not hold the credential's link
//   POST /cloud/auth/delete                        -> {"deleted": true}; the account's data go too
//   POST /cloud/auth/renew                         -> {"expires": <seconds since the epoch>}: the
//        token's whole life again (the game renews at every start); 401 for an expired one
//   POST /cloud/auth/signout                       -> {"signed_out": true}; the token is refused from then on
// {credential} = {"provider": "facebook"|"apple", "access_token", "id_token"?}.
inline constexpr const char* kCredentialInUse = "credential-in-use";
inline constexpr const char* kNotLinked = "not-linked";

// The caller's uid from its bearer token, or nothing.
std::optional<std::string> CallerOf(const AuthStore& store, const Request& request);

// A caller about to write its own data: authenticated while its account is held for writing, so
// the write cannot land after the account's deletion (which then refuses it). Keep it for the write.
struct WritingCaller {
    std::string uid;
    std::shared_lock<std::shared_mutex> hold;
};
std::optional<WritingCaller> WriterOf(const AuthStore& store, const Request& request);
Response Unauthenticated();

// `on_delete` removes what the account owned (record, picture, push tokens, invitations) before the
// account itself goes, with the account held against its own writes: a deletion cut short by a kill
// leaves an account that can delete again, never data that no account can remove. `on_deleted`
// then ends what is left of it (its live connections).
void AddAuthService(Router& router, AuthStore& store, const SocialCredentialCheck& check,
                    std::function<void(const std::string& uid)> on_delete,
                    std::function<void(const std::string& uid)> on_deleted = nullptr);

}  // namespace quabon::server
