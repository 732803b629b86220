#pragma once

#include <array>
#include <string>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/math/vector.h"
#include "engine/ref.h"
#include "engine/routine/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace quabon {

struct CustomGird;
class PagingController;

// The custom challenge builder: a full-screen panel of the home screen. The player fills one of four
// letter wheels (5 to 8 letters) from an A to Z keyboard and presses Play; the level generator is
// asked for a crossword of exactly those letters, and an answer with enough words is played as a
// custom level.
class CustomGridUI : public engine::Behaviour {
public:
    // Keyboard.
    std::array<engine::Ref<ui::Button>, 26> Letters;  // A .. Z
    engine::Ref<ui::Button> Del;
    // Wheels and their letter slots, 5 to 8 letters.
    engine::Ref<ui::Image> Five, Six, Seven, Eight;
    engine::Ref<engine::GameObject> WheelsParent, Parent;
    std::array<engine::Ref<ui::Text>, 5> FiveTextsOnCircle;
    std::array<engine::Ref<ui::Text>, 6> SixTextsOnCircle;
    std::array<engine::Ref<ui::Text>, 7> SevenTextsOnCircle;
    std::array<engine::Ref<ui::Text>, 8> EightTextsOnCircle;
    // Controls.
    engine::Ref<ui::Button> PlayBtn, LeftBtn, RightBtn, BackBtn;
    engine::Ref<ui::Image> PlayImg;
    std::string AbleToPlay, UnAbleToPlay;  // sprite names
    engine::Ref<ui::Text> PlayBtnTxt, LevelType, BlueCoinsTxt;
    // No-internet popup.
    engine::Ref<ui::Image> NoNet;
    engine::Ref<ui::Button> BackNoNet;
    engine::Ref<ui::Text> NoNetUp, NoNetMsg, BackTxtNoNet;
    // Cannot-build popup.
    engine::Ref<ui::Image> CanNotBuildGridBG;
    engine::Ref<ui::Button> BackUnAble;
    engine::Ref<ui::Text> RetryUp, RetryMsg, RetryDown, BackTxt;
    // Home-screen parts hidden and restored.
    engine::Ref<ui::Image> TopBarImg;
    engine::Ref<engine::GameObject> NavBar, TopBar, BackParent, Settings, CoinsPurple;
    engine::Ref<PagingController> Swiper;

    int insertedLettersCount5 = 0, insertedLettersCount6 = 0, insertedLettersCount7 = 0, insertedLettersCount8 = 0;
    std::string insertedString5, insertedString6, insertedString7, insertedString8;
    int wheelCount = 0;
    int wheels = 5;
    bool isSwiping = false;
    float screenHeight = 0;
    float maxHeight = 0;
    engine::Vector2 startTouch, swipeDelta;
    bool isDragging = false, tapRequested = false;
    int requestsSent = 0;  // requests started, for the log and for tests

    void AddLetterOntoKeyboard(char c);
    void EraseALetter();
    void EraseAllLetters();
    void SlideDifficulty(bool isRight);
    void SetupLayout(int count);
    void CheckPlayAbility();
    void EnablePlay();
    void DisablePlay();
    static int GetWordCount(const std::string& input);
    engine::Routine CanBuildTheChallenge(std::string input);
    void PlayButtonOnClick(std::string choosenLetters);
    static bool CanPlayTheReceivedGrid(int wordsCount, int charactersCount);
    void NoInternetConnection();
    void UnableToBuildChallenge();
    void HideNoNotConnection();
    void HideCanNotBuildACustomChallenge();
    void ExitOnClick();
    // The back key: closes an open popup of the builder, else the builder.
    void BackKey();
    void RefreshTheCoinsText();
    void FillTexts();

    // Lifecycle.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    int& Count(int wheel);
    std::string& Typed(int wheel);
    std::vector<ui::Text*> Slots(int wheel);
    ui::Image* Wheel(int wheel);
    void ResetWheels();
    void ShowPopup(ui::Image* layer, ui::Button* back, void (CustomGridUI::*hide)());
    void HidePopup(ui::Image* layer);
    void Accept(const CustomGird& grid, int letters);

    bool wired_ = false;
    int languageSubscription_ = 0;
};

}  // namespace quabon
