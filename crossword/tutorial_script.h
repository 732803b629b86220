#pragma once

#include <string>

#include "engine/core.h"
#include "engine/ui/selectable.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace quabon {

// The tutorial overlay of the play scene: guided steps over the play screen and the level-complete
// popups. Each step is started by the component that sees its condition; the overlay decides
// nothing itself. Its tweens carry the overlay as their target, and its closes stop only those:
// a word's flight, a coin payment or a reveal running meanwhile always finishes.
class TutorialScript : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Matcher, DailyAbility, DailySpinnerSide, SpinnerDown;
    engine::Ref<ui::Text> MatcherTxt, DailyAbilityTxt, DailySpinnerSideTxt, SpinnerDownTxt, GetYourRevealTxt;
    engine::Ref<engine::GameObject> GetYourReveal;  // the card of GetYourRevealTxt
    engine::Ref<ui::Image> AbilityImg;
    engine::Ref<engine::Transform> abilityRect;
    engine::Ref<engine::GameObject> ActDashes, CatDashes;
    engine::Ref<ui::Canvas> ActCanvas, CatCanvas;
    engine::Ref<ui::Image> PopupLayer;
    engine::Ref<engine::GameObject> Hand;
    engine::Vector2 handSize;
    engine::Ref<engine::GameObject> Gift;
    engine::Ref<engine::GameObject> Hint, Pointer, Rocket;
    engine::Ref<ui::Canvas> HintCanvas, PointCanvas, RocketCanvas;
    engine::Ref<engine::GameObject> SpinnerCard;
    engine::Ref<ui::Canvas> LettersCanvas;
    engine::Ref<engine::Transform> Letters;
    ui::Sprite alioRocket, alioOtherAbilities;
    engine::Ref<ui::Button> TapScreen;
    engine::Ref<engine::GameObject> ShuffleButton;
    engine::Ref<engine::GameObject> PreventDealing;

    std::string step;  // the step started last, for the screen's tests and reports ("CatConnect", ...)

    engine::Vector3 cPos, aPos, tPos, giftPos;
    float yPos = 0;

    std::string actMatch, catMatch, hint, point, rocket, afterBee, dailyTry, dailyCan, dailyPopUp, spinnerSide,
        spinnerDown;

    void MatchTutorial(const std::string& progress);
    void CatConnect();
    void ActConnect();
    void ShowAbilityTutorial(const std::string& type);
    void CanYouGatherDailyChallenge();
    void TryCollectDailyChallenge();
    void DailyPopUpTutorial();
    void DiscoverSpinner();
    void ShuffleTheSpinner();
    void HideTutorial();
    void CloseTutorialForHint();
    void HandMatchLettersAnimation(const std::string& word);
    void HandEffect();
    void FillTexts();
    // The steps' texts in the new language, and the step on screen shows its own in it.
    void ChangeAppLanguageHandler();

    // Wires the overlay to its scene objects; the scene's builder calls it once they are set, as
    // the component's creation does in a loaded scene.
    void Create();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void WordConnect(const std::string& text, const engine::Ref<engine::GameObject>& dashes,
                     const engine::Ref<ui::Canvas>& dashes_canvas, const std::string& word);
    engine::Sequence ShowPattern(const engine::Ref<engine::GameObject>& card);
    void ListenToLanguage();
    void ResetToRest();
    void TakeTouches(bool on);  // whether the dark layer stops touches below it
    void RandomAlienVoice();
    int language_listener_ = 0;
    bool created_ = false;
};

}  // namespace quabon
