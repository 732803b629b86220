#pragma once

#include <cstdint>

namespace engine {

// Frame time of the running engine, read the way the original engine's Time is. Game time is scaled
// by timeScale; unscaled time is not; real time follows the clock even across long frames, while a
// single frame's delta is clamped to maximumDeltaTime. Inside FixedUpdate, deltaTime is the fixed step.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static double unscaledTimeAsDouble();
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    static float fixedTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float step);
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    static std::int64_t frameCount();
    // Seconds on the engine's network clock (Engine::networkClock), for time-outs on answers.
    static double networkSeconds();
};

// The engine's time state; Time reads it.
struct TimeState {
    double time = 0;
    double unscaled_time = 0;
    double realtime = 0;
    double fixed_time = 0;
    float delta = 0;
    float unscaled_delta = 0;
    float time_scale = 1;
    float fixed_delta = 0.02f;
    float maximum_delta = 1.f / 3.f;
    double fixed_accumulator = 0;
    std::int64_t frame_count = 0;
    bool in_fixed_step = false;
};

}  // namespace engine
