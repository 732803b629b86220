#include "daily/first_daily_challenge_arrows.h"

#include <array>

#include "engine/ui/ui_tweens.h"

namespace quabon {

using engine::Tweens;

void FirstDailyChallengeArrows::OnEnable() { Pulse(); }

void FirstDailyChallengeArrows::Pulse() {
    const std::array<ui::Image*, 3> arrows{Arrow1.get(), Arrow2.get(), Arrow3.get()};
    auto sequence = Tweens::Sequence();
    sequence.SetTarget(this);
    for (std::size_t lit = 0; lit < arrows.size(); ++lit)
        for (std::size_t i = 0; i < arrows.size(); ++i)
            if (arrows[i]) sequence.Insert(0.5f * static_cast<float>(lit), ui::UITweens::Fade(arrows[i], i == lit ? 1.0f : 0.5f, 0.5f));
    sequence.SetLoops(-1);
}

// Only the arrows stop: an animation of another screen still reaches its end.
void FirstDailyChallengeArrows::OnDisable() { Tweens::Kill(this); }

}  // namespace quabon
