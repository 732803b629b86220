#pragma once

#include <memory>
#include <vector>

#include "engine/tween/tween_target.h"

namespace engine {

class Engine;
class Tween;

// The running tweens of an engine, advanced in the frame's tween step. A tween first moves in the
// frame after the one it was made in, so its time counts from the frame it was made.
class TweenManager {
public:
    explicit TweenManager(Engine& engine) : engine_(engine) {}
    ~TweenManager();

    void Add(std::shared_ptr<Tween> tween);
    void Remove(const Tween& tween);
    void Update(float delta, float unscaled_delta);

    int KillAll(bool complete);
    int Kill(const TweenTarget& target, bool complete);
    int KillById(const TweenId& id, bool complete);
    int Complete(const TweenTarget& target);
    bool IsTweening(const TweenTarget& target) const;
    int TotalPlaying() const;
    int TotalActive() const;

private:
    Engine& engine_;
    std::vector<std::shared_ptr<Tween>> tweens_;
    int depth_ = 0;
};

}  // namespace engine
