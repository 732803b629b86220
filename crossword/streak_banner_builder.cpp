// The streak banner of the play boards: one clip per streak, each ending in StopAnimation.
#include <array>
#include <memory>
#include <vector>

#include "app/app_language.h"
#include "crossword/board_builder.h"
#include "crossword/builder_parts.h"
#include "crossword/decorative_effects.h"
#include "engine/animation/animator.h"

namespace quabon {
namespace {

using namespace building;

struct Banner {
    const char* parameter;
    Ref<ui::Text> title;
};
constexpr float kClipSeconds = 1.2f;
constexpr float kRibbonAlpha = 0.92f;

// The streak's title pops in on its ribbon, holds, and fades out with it and the stars beside it;
// the other titles stay hidden.
engine::AnimationClipRef BannerClip(const Banner& banner, const std::vector<Ref<ui::Text>>& titles,
                                    const std::vector<Ref<ui::Image>>& stars, const Ref<ui::Image>& ribbon) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = banner.parameter;
    clip->length = kClipSeconds;
    clip->events = {{kClipSeconds, "StopAnimation", {}}};
    clip->sample = [own = banner.title, titles, stars, ribbon](GameObject& go, float t) {
        for (const auto& title : titles)
            if (title) title->gameObject()->SetActive(title == own);
        const float pop = t < 0.15f ? 0.6f + 3.6f * t : t < 0.25f ? 1.14f - 1.4f * (t - 0.15f) : 1.0f;
        go.transform()->SetLocalScale({pop, pop, 1});
        const float alpha = t < kClipSeconds - 0.3f ? 1.0f : (kClipSeconds - t) / 0.3f;
        auto fade = [](auto& graphic, float a) {
            engine::Color c = graphic->color();
            c.a = a;
            graphic->SetColor(c);
        };
        if (own) fade(own, alpha);
        for (const auto& star : stars)
            if (star) fade(star, alpha);
        if (ribbon) fade(ribbon, alpha * kRibbonAlpha);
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
    // One title per streak, bound to its key: a change of the app language writes it again, shown or not.
    auto title = [&](const char* name) {
        auto text = AddText(streaks->transform(), name, "", 150, Color::FromBytes(255, 215, 80));
        text->gameObject()->SetActive(false);
        return text;
    };
    const std::array<Banner, 5> banners{{{"NiceStreak", title("Nice")},
                                         {"GreatStreak", title("Great")},
                                         {"FabulousStreak", title("Fabulous")},
                                         {"OutstandingStreak", title("Outstanding")},
                                         {"PhenomenalStreak", title("Phenomenal")}}};
    SetLocalizedText(banners[0].title, "NiceStreak");
    SetLocalizedText(banners[1].title, "GreatStreak");
    SetLocalizedText(banners[2].title, "FabulousStreak");
    SetLocalizedText(banners[3].title, "OutstandingStreak");
    SetLocalizedText(banners[4].title, "PhenomenalStreak");
    std::vector<Ref<ui::Text>> titles;
    for (const Banner& banner : banners) titles.push_back(banner.title);
    // A star at each end of the ribbon, turning about its vertical axis like a coin.
    std::vector<Ref<ui::Image>> stars;
    for (float x : {-640.0f, 640.0f}) {
        auto star = MakeRect(x < 0 ? "LeftStar" : "RightStar", streaks->transform(), {x, 0}, {160, 160});
        stars.push_back(AddImage(*star, "Star"));
        star->AddComponent<Rotate>();
    }

    animator->AddState("Idle", nullptr);
    animator->SetDefaultState("Idle");
    for (const Banner& banner : banners) {
        animator->AddParameter(banner.parameter, engine::Animator::ParameterType::Bool);
        animator->AddState(banner.parameter, BannerClip(banner, titles, stars, ribbon));
    }
    // The highest streak set wins: a longer streak found while a banner shows replaces it.
    for (std::size_t i = 0; i < banners.size(); ++i) {
        engine::Animator::Transition to{"", banners[i].parameter, {{banners[i].parameter, engine::Animator::Compare::If}}};
        for (std::size_t higher = i + 1; higher < banners.size(); ++higher)
            to.conditions.push_back({banners[higher].parameter, engine::Animator::Compare::IfNot});
        animator->AddTransition(std::move(to));
    }
    streaks->AddComponent<PlayerStreaksAnimation>();
    streaks->SetActive(false);
    return animator;
}

}  // namespace quabon
