#pragma once

#include <filesystem>

#include "services/cloud/analytics.h"

namespace services {

// Analytics on one machine: each event appended as one JSON line to a file in the data folder
// ("analytics.jsonl"), so a test or the player can read what was reported.
class LocalAnalytics final : public Analytics {
public:
    explicit LocalAnalytics(std::filesystem::path file) : file_(std::move(file)) {}

    void set_collection_enabled(bool enabled) override { collecting_ = enabled; }
    void log_event(const AnalyticsEvent& event) override;
    bool collecting() const { return collecting_; }

private:
    std::filesystem::path file_;
    bool collecting_ = false;
};

// The event as the JSON object both the local file and the server keep:
// {"name":..., "strings":[[k,v]...], "ints":[[k,v]...], "floats":[[k,v]...]}.
std::string analytics_event_json(const AnalyticsEvent& event);

}  // namespace services
