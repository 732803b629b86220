#pragma once

#include <map>
#include <string>

#include "engine/behaviour.h"
#include "engine/ref.h"

namespace quabon {

// The smallest analytics layer the start-up calls: events go to the engine log at debug level until
// the analytics service and its platforms arrive.
class AnalyticManager : public engine::Behaviour {
public:
    static inline engine::Ref<AnalyticManager> Instance;

    // Starts the platforms once the cloud profile is ready; without one nothing starts.
    void InitAnalyticPlatforms();
    bool PlatformsStarted() const { return started_; }
    void LogEvent(const std::string& eventName, const std::map<std::string, std::string>* strings = nullptr,
                  const std::map<std::string, int>* ints = nullptr, const std::map<std::string, float>* floats = nullptr);

    void Awake() override;
    void OnDestroy() override;

private:
    bool started_ = false;
};

}  // namespace quabon
