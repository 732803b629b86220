#pragma once

#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "rewards/spinner_tray.h"

namespace quabon {

class RewardedADGift;

// The play both prize wheels share: eight trays that keep their prizes while the wheel turns, a
// shuffle that costs one spin (caps close, the wheel ramps up and down), then one pick that pays
// the picked tray's prize. With no spin left the shuffle button asks for an ad that grants one.
class PrizeWheel : public engine::Behaviour {
public:
    static constexpr int kTrays = 8;
    static constexpr float kIdleSpeed = 0.3f;

    engine::Ref<engine::Transform> Wheel;
    std::vector<engine::Ref<Spinner_Tray>> Trays;  // in tray order, clockwise from the top at rest
    engine::Ref<ui::Button> Shuffle_Button;
    engine::Ref<ui::Text> ShuffleText, counterText, HitText, SelectText, CongratulationsText;
    engine::Ref<engine::GameObject> Counter, ParticlesParent, SpinnerEffect, ADPopup;
    engine::Ref<ui::Image> counterBG;
    engine::Ref<RewardedADGift> ADRewardPopup;
    std::string shuffleIsAvailable = "YellowBtn", shuffleIsNotAvailable = "PurpleBtn";

    float Wheel_Rotate_Speed = 0;  // degrees per frame
    bool rotate = false;
    bool isShuffleIsAvailable = false;

    void Update() override;
    void OnDestroy() override;

    void RefreshShufleStatus();
    // Gives the shuffle button its handler back (once).
    void ReactivateSpinner();
    void Speed_Rotation();
    void PickTray(Spinner_Tray& tray);
    void Fade_Out_Caps();

    // The tray whose slice holds a direction from the wheel's centre (degrees clockwise from the
    // top, on screen), at the wheel's angle now.
    int TrayAt(float screen_degrees) const;
    // The tray under the pointer at the top of the wheel.
    int TrayUnderPointer() const { return TrayAt(0); }
    bool Spinning() const { return spinning_; }

    // The prize paid by the last pick, as "<kind>,<amount>"; and how many picks paid.
    std::string lastPaid;
    int picksPaid = 0;

protected:
    void Awake() override;
    void RegisterOperations(engine::OperationTable& table) override;
    // What each wheel does around a shuffle.
    virtual void ShuffleStarts() {}
    virtual void PickPromptShown() {}
    virtual void CongratulationEnds() {}
    virtual bool CapsOpenAfterPick() const { return true; }
    virtual bool HasInternet() const;
    void WireTrays();
    void FadeCaps(float alpha, float seconds);
    // Rewrites the wheel's own texts in the app language.
    void FillTexts();
    int languageSubscription_ = 0;

private:
    engine::Routine Ramp();
    // The picked prize to the centre, doubled, in the spotlight over the dimmed wheel; then back.
    engine::Routine PresentPick(engine::Ref<Spinner_Tray> tray);
    engine::Routine Congratulate();
    void EndCongratulating();
    bool handlerOn_ = false;
    bool spinning_ = false;
    // Where the picked prize sat in its tray.
    engine::Vector3 prizeAt_;
    int prizeSibling_ = 1;
};

}  // namespace quabon

namespace quabon {

// Eight trays on the wheel, clockwise from the top, with their prizes and caps, and the dimming layer
// and spotlight of a pick beside the wheel; the wheel's prize tables (which tray rolls what) are ours.
void BuildPrizeWheelTrays(PrizeWheel& wheel, Spinner_Tray::SpinnerType type, float radius, float tray_size);
void BuildPickPresentation(PrizeWheel& wheel);

}  // namespace quabon
