#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"

namespace quabon {

// Parameter maps of an analytics event, kept in the order their entries were added.
using StringParameters = std::vector<std::pair<std::string, std::string>>;
using IntParameters = std::vector<std::pair<std::string, int>>;
using FloatParameters = std::vector<std::pair<std::string, float>>;

// An adapter from the game's events to one analytics service.
class AbstractAnalyticPlatform {
public:
    virtual ~AbstractAnalyticPlatform() = default;
    virtual void InitializeAnalytic() = 0;
    virtual void LogEvent(const std::string& eventName, const StringParameters* stringParameters,
                          const IntParameters* intParameters, const FloatParameters* floatParameters) = 0;
};

// The cloud analytics service's adapter: collection is switched on only for a ready profile.
class FirebaseAnalyticScript final : public AbstractAnalyticPlatform {
public:
    void InitializeAnalytic() override;
    void LogEvent(const std::string& eventName, const StringParameters* stringParameters,
                  const IntParameters* intParameters, const FloatParameters* floatParameters) override;
};

// Hands every event to each analytics platform of its list, in order.
class AnalyticManager : public engine::Behaviour {
public:
    static inline engine::Ref<AnalyticManager> Instance;
    // Made when the first manager is created, with exactly one cloud analytics adapter.
    static inline std::vector<std::unique_ptr<AbstractAnalyticPlatform>> AnalyticPlatforms;

    void InitAnalyticPlatforms();
    void LogEvent(const std::string& eventName, const StringParameters* stringParameters = nullptr,
                  const IntParameters* intParameters = nullptr, const FloatParameters* floatParameters = nullptr);

    void Awake() override;
    void OnDestroy() override;

private:
    bool duplicate_ = false;
};

}  // namespace quabon
