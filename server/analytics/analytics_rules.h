#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace quabon::server {

// An event {"name", "strings": [[k, text]...], "ints": [[k, n]...], "floats": [[k, x]...]}: a name of
// 1 to 40 letters, digits, "_" or spaces, at most 25 parameters in all, keys like names, texts at most
// 100 bytes. Why not, or empty.
std::string AnalyticsEventProblem(const nlohmann::json& body);

}  // namespace quabon::server
