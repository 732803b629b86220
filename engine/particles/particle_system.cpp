/*
 * Runs a particle emitter by tracking the age of each live particle. Play starts a run, Update
 * ages, expires and emits, and Stop ends emission. Emission and playing are separate flags, so a
 * system that no longer emits keeps playing until its last particle expires.
 */
#include "engine/particles/particle_system.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/game_time.h"

namespace engine {

template <typename F>
void ParticleSystem::ForEach(bool with_children, F&& f) {
    if (!with_children) {
        f(*this);
        return;
    }
    for (auto& p : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
        if (ParticleSystem* s = p.get()) f(*s);
}

void ParticleSystem::Play(bool with_children) {
    ForEach(with_children, [](ParticleSystem& s) {
        // Resuming from a pause keeps the clock, the particles and the emission state; only a
        // fresh start resets the counters.
        if (s.paused_) {
            s.paused_ = false;
            return;
        }
        if (s.emitting_) return;
        s.playing_ = s.emitting_ = true;
        s.time_ = 0;
        s.pending_ = 0;
        s.emitted_ = 0;
    });
}

void ParticleSystem::Stop(bool with_children, bool clear) {
    ForEach(with_children, [clear](ParticleSystem& s) {
        s.emitting_ = false;
        s.paused_ = false;
        // Without clear, living particles age out in Update, which then ends playing; with none
        // left it ends here.
        if (clear || s.ages_.empty()) {
            s.ages_.clear();
            s.playing_ = false;
        }
    });
}

void ParticleSystem::Pause(bool with_children) {
    ForEach(with_children, [](ParticleSystem& s) {
        if (s.playing_) s.paused_ = true;
    });
}

void ParticleSystem::Clear(bool with_children) {
    ForEach(with_children, [](ParticleSystem& s) { s.ages_.clear(); });
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && static_cast<int>(ages_.size()) < maxParticles; ++i) {
        ages_.push_back(0);
        ++emitted_;
    }
    // Lets Update age a manual burst even when Play was not called.
    if (count > 0) playing_ = true;
}

void ParticleSystem::Awake() {
    if (playOnAwake) Play(false);
}

void ParticleSystem::Update() {
    if (paused_ || !playing_) return;
    float dt = Time::deltaTime();
    for (float& age : ages_) age += dt;
    // Expiry comes before emission, so it frees room under maxParticles and new particles start at
    // age 0.
    std::erase_if(ages_, [&](float age) { return age >= startLifetime; });
    if (emitting_) {
        time_ += dt;
        pending_ += emissionRate * dt;
        // The fraction is carried over: at rate 10 and dt 0.25, 2.5 emits 2 and keeps 0.5, and the
        // next update emits 3. Particles over maxParticles are dropped, not carried.
        int n = static_cast<int>(pending_);
        pending_ -= static_cast<float>(n);
        Emit(n);
        if (!loop && time_ >= duration) emitting_ = false;
    }
    if (!emitting_ && ages_.empty()) playing_ = false;
}

}  // namespace engine
