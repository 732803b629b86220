#pragma once

namespace engine {

class Engine;

// A layer that plugs into the frame loop (the UI: pointer input and drawing). Systems run in the
// order they were added.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // First in the frame, after the clock is read: deliver input.
    virtual void OnInput(Engine& /*engine*/) {}
    // After end-of-frame destruction and any scene switch: draw what is active.
    virtual void OnDraw(Engine& /*engine*/) {}
};

}  // namespace engine
