#include "social/analytic_manager.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "social/firebase_script.h"

namespace quabon {

void AnalyticManager::Awake() {
    if (Instance && Instance.get() != this) return;
    Instance = this;
}

void AnalyticManager::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

void AnalyticManager::InitAnalyticPlatforms() {
    // Analytics start only for a ready profile; for a new player that is later than this call.
    if (!FirebaseScript::IsFirebaseInitialized) return;
    started_ = true;
}

void AnalyticManager::LogEvent(const std::string& eventName, const std::map<std::string, std::string>* strings,
                               const std::map<std::string, int>* ints, const std::map<std::string, float>* floats) {
    std::string line = "analytics event " + eventName;
    if (strings)
        for (const auto& [key, value] : *strings) line += " " + key + "=\"" + value + "\"";
    if (ints)
        for (const auto& [key, value] : *ints) line += " " + key + "=" + std::to_string(value);
    if (floats)
        for (const auto& [key, value] : *floats) line += " " + key + "=" + std::to_string(value);
    engine::Log::debug(line);
}

}  // namespace quabon
