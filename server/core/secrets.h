#pragma once

#include <string>
#include <string_view>

namespace quabon::server {

// Compares a presented secret with the expected one in time that depends only on their lengths, so
// a caller cannot find the token a character at a time. An empty expected secret matches nothing.
bool SecretEquals(std::string_view presented, std::string_view expected);

// True for query keys and header names that carry secrets (tokens, keys, passwords, signatures).
bool IsSecretName(std::string_view name);

// The raw query with the value of every secret key replaced by "***", for the log.
std::string MaskQuery(std::string_view raw_query);

// The bearer token of an Authorization header value, or empty when it is not "Bearer <token>".
std::string_view BearerToken(std::string_view authorization);

}  // namespace quabon::server
