// The streak banner of the play boards: one clip per streak, each ending in StopAnimation.
#include <array>
#include <memory>
#include <string>

#include "crossword/board_builder.h"
#include "crossword/builder_parts.h"
#include "crossword/decorative_effects.h"
#include "engine/animation/animator.h"

namespace quabon {
namespace {

using namespace building;

struct Banner {
    const char* parameter;
    const char* title;
};
constexpr std::array<Banner, 5> kBanners{{{"NiceStreak", "Nice!"},
                                          {"GreatStreak", "Great!"},
                                          {"FabulousStreak", "Fabulous!"},
                                          {"OutstandingStreak", "Outstanding!"},
                                          {"PhenomenalStreak", "Phenomenal!"}}};
constexpr float kClipSeconds = 1.2f;
constexpr float kRibbonAlpha = 0.92f;

// The title pops in on its ribbon, holds, and fades out with it.
engine::AnimationClipRef BannerClip(const Banner& banner, const engine::Ref<ui::Text>& title,
                                    const engine::Ref<ui::Image>& ribbon) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = banner.parameter;
    clip->length = kClipSeconds;
    clip->events = {{kClipSeconds, "StopAnimation", {}}};
    std::string text = banner.title;
    clip->sample = [title, ribbon, text](GameObject& go, float t) {
        if (!title) return;
        if (title->text() != text) title->SetText(text);
        const float pop = t < 0.15f ? 0.6f + 3.6f * t : t < 0.25f ? 1.14f - 1.4f * (t - 0.15f) : 1.0f;
        go.transform()->SetLocalScale({pop, pop, 1});
        const float alpha = t < kClipSeconds - 0.3f ? 1.0f : (kClipSeconds - t) / 0.3f;
        engine::Color c = title->color();
        c.a = alpha;
        title->SetColor(c);
        if (ribbon) {
            engine::Color r = ribbon->color();
            r.a = alpha * kRibbonAlpha;
            ribbon->SetColor(r);
        }
    };
    return clip;
}

}  // namespace

Ref<engine::Animator> BuildStreakBanner(Transform* canvas, float y) {
    // A ribbon across the middle of the board: the words stand on it, inside the board's frame.
    auto streaks = MakeRect("PlayerStreaks", canvas, {0, y}, {1500, 300});
    auto ribbon = AddImage(*streaks, "Panel", false, Color{1, 1, 1, kRibbonAlpha});
    auto animator = streaks->AddComponent<engine::Animator>();
    animator->resetOnDisable = true;  // each showing starts from Idle with no streak set
    auto title = AddText(streaks->transform(), "Title", "", 150, Color::FromBytes(255, 215, 80));
    animator->AddState("Idle", nullptr);
    animator->SetDefaultState("Idle");
    for (const Banner& banner : kBanners) {
        animator->AddParameter(banner.parameter, engine::Animator::ParameterType::Bool);
        animator->AddState(banner.parameter, BannerClip(banner, title, ribbon));
    }
    // The highest streak set wins: a longer streak found while a banner shows replaces it.
    for (std::size_t i = 0; i < kBanners.size(); ++i) {
        engine::Animator::Transition to{"", kBanners[i].parameter, {{kBanners[i].parameter, engine::Animator::Compare::If}}};
        for (std::size_t higher = i + 1; higher < kBanners.size(); ++higher)
            to.conditions.push_back({kBanners[higher].parameter, engine::Animator::Compare::IfNot});
        animator->AddTransition(std::move(to));
    }
    streaks->AddComponent<PlayerStreaksAnimation>();
    streaks->SetActive(false);
    return animator;
}

}  // namespace quabon
