#pragma once

#include "daily/badge_sizing.h"
#include "daily/rewards.h"
#include "engine/core.h"
#include "engine/particles/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace quabon {

// The milestone prize panel's gift: a tap reveals the current milestone's prize in three bursts
// (coins, spins, abilities), then a summary and the Continue button. It only shows the prize; the
// Continue of the daily page credits it.
class PrizeScript : public engine::Behaviour {
public:
    int currentMilestoneIndex = 0;
    Rewards currentMilestoneReward;
    int coinsCount = 0, spinCount = 0, hintCount = 0, pointerCount = 0, rocketCount = 0, beeCount = 0;

    engine::Ref<ui::Image> prizeImg, hightlightImage;
    engine::Ref<engine::GameObject> Coins, Spins, Abilities, UpperAbilities, LowerAbilities, Bee, Rocket, Hint, Pointer;
    engine::Ref<ui::Image> coinsImage, coinsBG, spinsImage, spinsBG, beesImage, beesBG, rocketsImage, rocketsBG,
        pointersImage, pointersBG, hintsImage, hintsBG;
    engine::Ref<ui::Text> coinsText, spinText, beesText, rocketText, pointerText, hintText;
    engine::Ref<engine::GameObject> Summary, UpperAbilitiesInSummary, LowerAbilitiesInSummary, BeeInSummary,
        RocketInSummary, HintInSummary, PointerInSummary;
    engine::Ref<ui::Image> coinsBGSummary, beesBGSummary, rocketsBGSummary, pointersBGSummary, hintsBGSummary;
    engine::Ref<ui::Text> coinsTextSummary, spinTextSummary, beesTextSummary, rocketTextSummary, pointerTextSummary,
        hintTextSummary;
    engine::Ref<engine::GameObject> Continue, PrizeParticles, ParticlesHighlight, Highlight;
    engine::Ref<engine::ParticleSystem> particles;
    BadgeSprites badges{"G0", "G1", "G2", "G3"};

    void OnEnable() override;

    void GivePrize();
    void ScalePrizeAndHighlight();
    void PlaySoundEffect();
    void StartSummaryAndContinue(engine::Sequence prev);

    bool revealing() const { return revealing_; }

private:
    void SetUp();
    void Restore();  // the panel as before a reveal
    bool set_up_ = false;
    bool revealing_ = false;
};

}  // namespace quabon
