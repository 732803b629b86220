#pragma once

#include <string>
#include <utility>
#include <vector>

namespace services {

// One analytics event: its name and three parameter lists, each in the order given.
struct AnalyticsEvent {
    std::string name;
    std::vector<std::pair<std::string, std::string>> strings;
    std::vector<std::pair<std::string, long long>> ints;
    std::vector<std::pair<std::string, double>> floats;
    bool operator==(const AnalyticsEvent&) const = default;
};

// The analytics service. Logging never fails as far as the game can see: an event that cannot be
// delivered is dropped and logged. Events logged before collection is switched on are kept.
class Analytics {
public:
    virtual ~Analytics() = default;

    virtual void set_collection_enabled(bool enabled) = 0;
    virtual void log_event(const AnalyticsEvent& event) = 0;
};

}  // namespace services
