/*
 * Turns each analytics event into one line of JSON and appends it to a local file.
 */
#include "services/cloud/local_analytics.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace services {

std::string analytics_event_json(const AnalyticsEvent& event) {
    nlohmann::json out = {{"name", event.name},
                          {"strings", nlohmann::json::array()},
                          {"ints", nlohmann::json::array()},
                          {"floats", nlohmann::json::array()}};
    // Each pair becomes a two-element array, so an int "level" of 3 is stored as ["level",3].
    for (const auto& [k, v] : event.strings) out["strings"].push_back({k, v});
    for (const auto& [k, v] : event.ints) out["ints"].push_back({k, v});
    for (const auto& [k, v] : event.floats) out["floats"].push_back({k, v});
    return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void LocalAnalytics::log_event(const AnalyticsEvent& event) {
    std::ofstream file(file_, std::ios::app | std::ios::binary);
    // dump escapes line breaks inside strings, so an event stays on one line. A file that could
    // not be opened fails here and is reported below.
    file << analytics_event_json(event) << '\n';
    if (!file) engine::Log::warning("analytics: the event \"" + event.name + "\" could not be kept");
}

}  // namespace services
