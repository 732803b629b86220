/*
 * Answers time queries from the current engine's TimeState, looked up afresh on each call, and
 * clamps the values that can be set. Inside a fixed step some getters switch to the fixed clock,
 * so the same code can run in either kind of update.
 */
#include "engine/game_time.h"

#include <algorithm>

#include "engine/engine.h"

namespace engine {

namespace {
TimeState& state() { return Engine::Current().time(); }
}  // namespace

float Time::deltaTime() { return state().in_fixed_step ? state().fixed_delta : state().delta; }
// The fixed step replaces the unscaled delta too: with fixed_delta 0.02 and a 0.016 s frame this
// gives 0.02 inside a fixed step and 0.016 outside it.
float Time::unscaledDeltaTime() { return state().in_fixed_step ? state().fixed_delta : state().unscaled_delta; }
float Time::time() { return static_cast<float>(state().in_fixed_step ? state().fixed_time : state().time); }
double Time::timeAsDouble() { return state().in_fixed_step ? state().fixed_time : state().time; }
float Time::unscaledTime() { return static_cast<float>(state().unscaled_time); }
double Time::unscaledTimeAsDouble() { return state().unscaled_time; }
float Time::realtimeSinceStartup() { return static_cast<float>(state().realtime); }
double Time::realtimeSinceStartupAsDouble() { return state().realtime; }
float Time::fixedTime() { return static_cast<float>(state().fixed_time); }
float Time::timeScale() { return state().time_scale; }
void Time::SetTimeScale(float scale) { state().time_scale = std::max(0.f, scale); }
float Time::fixedDeltaTime() { return state().fixed_delta; }
// The floor keeps the step above zero: 0 or a negative value becomes 0.0001 s.
void Time::SetFixedDeltaTime(float step) { state().fixed_delta = std::max(1e-4f, step); }
float Time::maximumDeltaTime() { return state().maximum_delta; }
void Time::SetMaximumDeltaTime(float seconds) { state().maximum_delta = std::max(1e-3f, seconds); }
std::int64_t Time::frameCount() { return state().frame_count; }
double Time::networkSeconds() { return Engine::Current().networkClock().MonotonicSeconds(); }

}  // namespace engine
