#pragma once

#include "engine/core.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"

namespace quabon {

// The help popup: topic buttons opening strips of picture pages with arrows and page dots. Its
// tweens carry the popup as their target; hiding it stops only those.
class HelpPlayerScript : public engine::Behaviour {
public:
    enum class HelpWay { How = 0, Daily = 1, Other = 2, None = 3 };
    static constexpr float PageWidth = 1928;

    engine::Ref<ui::Button> HowToPlay, DailyChallenge, Other, ExitBtn;
    engine::Ref<engine::GameObject> HelpPopUp;
    engine::Ref<ui::Image> PopupLayer;
    engine::Ref<engine::GameObject> HowBG, DailyBG, OtherBG;
    engine::Ref<ui::Image> HowTitle, DailyTitle, OtherTitle;
    engine::Ref<ui::Button> Right, Left;
    engine::Ref<ui::Image> RightImg, LeftImg;
    engine::Ref<ui::Image> Dot1, Dot2, Dot3;
    engine::Ref<ui::Button> ExitHelpShot;
    engine::Ref<ui::Image> exitHelpShotImg;
    ui::Sprite RightLeftAvailable, RightLeftNotAvailable, OnLed, OffLed;
    HelpWay Help = HelpWay::None;
    int NumberOfClicks = 0;

    void HowOnClick() { OpenTopic(HelpWay::How); }
    void DailyOnClick() { OpenTopic(HelpWay::Daily); }
    void OtherOnClick() { OpenTopic(HelpWay::Other); }
    void RightOnClick();
    void LeftOnClick();
    void ExitHelpShots();
    void ExitOnClick();
    // The opening the scene's help control runs: object shown, dark layer and panel animated in.
    void Open();

    // Wires the buttons once the scene objects are set, as the component's creation does.
    void Create();

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OpenTopic(HelpWay topic);
    void InitializeHelp();
    void ShowNextImage(float amount);
    void ShowPage(int page);
    engine::Ref<engine::GameObject> Strip(HelpWay topic) const;
    engine::Ref<ui::Image> Title(HelpWay topic) const;
    bool created_ = false;
};

}  // namespace quabon
