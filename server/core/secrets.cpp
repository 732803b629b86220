/*
 * Picks a bearer token out of a header, compares secrets, and blanks secret values in a query. The
 * functions share no state: the view BearerToken returns can go straight into SecretEquals, and
 * MaskQuery asks IsSecretName which values to hide.
 */
#include "server/core/secrets.h"

#include <algorithm>
#include <cctype>

namespace quabon::server {

bool SecretEquals(std::string_view presented, std::string_view expected) {
    if (expected.empty()) return false;
    // Every byte of the expected secret is looked at, whatever the presented one holds.
    unsigned char difference = presented.size() == expected.size() ? 0 : 1;
    // Missing presented bytes count as 0. OR never clears a bit, so the length mismatch noted
    // above still refuses "abc" against "abc" plus a zero byte, where each XOR gives 0.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        unsigned char p = i < presented.size() ? static_cast<unsigned char>(presented[i]) : 0;
        difference |= static_cast<unsigned char>(p ^ static_cast<unsigned char>(expected[i]));
    }
    volatile unsigned char result = difference;
    return result == 0;
}

bool IsSecretName(std::string_view name) {
    // Lowercased because the words match anywhere in the name: "X-Api-Key" is caught by "key".
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* word : {"token", "key", "secret", "password", "passwd", "auth", "signature", "sig", "session"})
        if (lower.find(word) != std::string::npos) return true;
    return false;
}

std::string MaskQuery(std::string_view raw_query) {
    std::string masked;
    std::size_t start = 0;
    // With <=, a trailing '&' still yields its last, empty pair, so "a=1&" comes back unchanged.
    while (start <= raw_query.size()) {
        std::size_t end = raw_query.find('&', start);
        if (end == std::string_view::npos) end = raw_query.size();
        std::string_view pair = raw_query.substr(start, end - start);
        std::size_t equals = pair.find('=');
        std::string_view name = pair.substr(0, equals);
        if (start > 0) masked += '&';
        if (equals != std::string_view::npos && IsSecretName(name)) {
            masked.append(name).append("=***");
        } else {
            masked.append(pair);
        }
        start = end + 1;
    }
    return masked;
}

std::string_view BearerToken(std::string_view authorization) {
    constexpr std::string_view scheme = "bearer ";
    if (authorization.size() <= scheme.size()) return {};
    for (std::size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(authorization[i])) != scheme[i]) return {};
    // Still a view into the caller's header text, so it must not outlive that text.
    std::string_view token = authorization.substr(scheme.size());
    while (!token.empty() && token.front() == ' ') token.remove_prefix(1);
    while (!token.empty() && token.back() == ' ') token.remove_suffix(1);
    return token;
}

}  // namespace quabon::server
