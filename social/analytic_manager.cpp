/*
 * Fans each game event out to a static list of platform adapters and implements the one that
 * forwards to the cloud analytics service. The first manager to wake claims Instance and fills the
 * list; InitAnalyticPlatforms then switches collection on, and LogEvent writes a debug line before
 * calling the adapters.
 */
#include "social/analytic_manager.h"

#include "engine/log.h"

#include "engine/first_instance.h"
#include "engine/game_object.h"
#include "social/cloud_services.h"
#include "social/firebase_script.h"
#include "social/local_notification_sender.h"

namespace quabon {

void AnalyticManager::Awake() {
    if (!engine::ClaimFirstInstance(Instance, this)) {
        duplicate_ = true;
        return;
    }
    // The list is static and outlives a manager, so without clearing it a later first instance
    // would add a second adapter and each event would be sent twice.
    AnalyticPlatforms.clear();
    AnalyticPlatforms.push_back(std::make_unique<FirebaseAnalyticScript>());
}

void AnalyticManager::OnDestroy() {
    // A duplicate never owned Instance and must leave the first manager's claim alone.
    if (duplicate_) return;
    if (Instance.get() == this) Instance = nullptr;
}

void AnalyticManager::InitAnalyticPlatforms() {
    for (auto& platform : AnalyticPlatforms) platform->InitializeAnalytic();
}

// Null lists are skipped. Finishing career level 12 logs: analytics event finish_career_level
// Mode="Career" Level_ID=12.
void AnalyticManager::LogEvent(const std::string& eventName, const StringParameters* stringParameters,
                               const IntParameters* intParameters, const FloatParameters* floatParameters) {
    // One debug line per event, so a run's log shows what was sent.
    std::string line = "analytics event " + eventName;
    if (stringParameters)
        for (const auto& [key, value] : *stringParameters) line += " " + key + "=\"" + value + "\"";
    if (intParameters)
        for (const auto& [key, value] : *intParameters) line += " " + key + "=" + std::to_string(value);
    if (floatParameters)
        for (const auto& [key, value] : *floatParameters) line += " " + key + "=" + std::to_string(value);
    engine::Log::debug(line);
    for (auto& platform : AnalyticPlatforms) platform->LogEvent(eventName, stringParameters, intParameters, floatParameters);
}

void FirebaseAnalyticScript::InitializeAnalytic() {
    // For a new player the sign-in is still running here, so nothing starts in that run.
    if (!FirebaseScript::IsFirebaseInitialized) return;
    if (auto* analytics = CloudServices::Analytics()) analytics->set_collection_enabled(true);
    // Comes after collection is enabled, so an event reported from here does not meet a service
    // still switched off.
    LocalNotificationSender::SendEventAfterFirebaseInitialization();
}

void FirebaseAnalyticScript::LogEvent(const std::string& eventName, const StringParameters* stringParameters,
                                      const IntParameters* intParameters, const FloatParameters* floatParameters) {
    auto* analytics = CloudServices::Analytics();
    if (!analytics) return;
    // Copies the parameters into the service's own types, in order. Widening a float keeps its
    // rounding: 0.1f arrives as about 0.1000000015.
    services::AnalyticsEvent event{eventName, {}, {}, {}};
    if (stringParameters) event.strings.assign(stringParameters->begin(), stringParameters->end());
    if (intParameters)
        for (const auto& [key, value] : *intParameters) event.ints.emplace_back(key, static_cast<long long>(value));
    if (floatParameters)
        for (const auto& [key, value] : *floatParameters) event.floats.emplace_back(key, static_cast<double>(value));
    analytics->log_event(event);
}

}  // namespace quabon
