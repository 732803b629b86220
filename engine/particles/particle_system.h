#pragma once

#include <vector>

#include "engine/behaviour.h"

namespace engine {

// A stand-in for particle effects: it keeps time, emits at its rate (plus bursts from Emit) and ages
// its particles, so the game can play, stop and ask about it; drawing is up to the UI layer.
class ParticleSystem final : public Behaviour {
public:
    bool playOnAwake = true;
    bool loop = true;
    float duration = 5;
    float emissionRate = 10;  // particles a second while emitting
    float startLifetime = 1;
    int maxParticles = 1000;

    // With children: the particle systems below this object too.
    void Play(bool with_children = true);
    void Stop(bool with_children = true, bool clear = false);
    void Pause(bool with_children = true);
    void Clear(bool with_children = true);
    void Emit(int count);

    bool isPlaying() const { return playing_ && !paused_; }
    bool isEmitting() const { return emitting_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && !paused_; }
    int particleCount() const { return static_cast<int>(ages_.size()); }
    int emittedCount() const { return emitted_; }  // since the last Play
    float time() const { return time_; }

    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem&) = default;
    void Awake() override;
    void Update() override;

private:
    template <typename F>
    void ForEach(bool with_children, F&& f);
    std::vector<float> ages_;
    float time_ = 0;
    float pending_ = 0;
    int emitted_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
    bool paused_ = false;
};

}  // namespace engine
