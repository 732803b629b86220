#pragma once

#include <array>
#include <string_view>

#include "crossword/decorative_effects.h"
#include "engine/core.h"
#include "engine/ui/text.h"

namespace quabon {

// Smallest form of the streak banner's animation until the decorative effects land: it shows the
// banner raised last for a moment, then clears the parameters and hides itself.
class StreakBannerStandIn : public engine::Behaviour {
public:
    static constexpr std::array<std::string_view, 5> kParameters{"NiceStreak", "GreatStreak", "FabulousStreak",
                                                                  "OutstandingStreak", "PhenomenalStreak"};
    static constexpr std::array<std::string_view, 5> kTitles{"Nice!", "Great!", "Fabulous!", "Outstanding!",
                                                              "Phenomenal!"};
    engine::Ref<engine::Animator> animator;
    engine::Ref<ui::Text> title;
    float shownFor = 0;

    void OnEnable() override { shownFor = 0; }
    void Update() override {
        if (!animator) return;
        for (std::size_t i = 0; i < kParameters.size(); ++i)
            if (animator->GetBool(kParameters[i])) {
                if (title) title->SetText(std::string(kTitles[i]));
                animator->SetBool(kParameters[i], false);
                shownFor = 0;
            }
        shownFor += engine::Time::deltaTime();
        if (shownFor <= 1.2f) return;
        // The clip's end: the banner's own decorative component hides it.
        if (auto stop = GetComponent<PlayerStreaksAnimation>()) stop->StopAnimation();
        else gameObject()->SetActive(false);
    }
};

}  // namespace quabon
