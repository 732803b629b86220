#pragma once

#include <array>

#include "engine/core.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"

namespace quabon {

class OnlineUIScript;

// The word-length picker of the online page: a carousel of four cards (5 to 8 letters; 5 and 6
// blue, 7 and 8 purple), the cards held or their price under it, and the button that hands the
// stake to the online page. The card itself can be dragged into the slot (TokenDrag).
class ChooseDifficultyScript : public engine::Behaviour {
public:
    enum class OnlineLevelType { Five = 0, Six = 1, Seven = 2, Eight = 3 };
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kSwipePixels = 100;

    OnlineLevelType OnlineType = OnlineLevelType::Five;
    int wheelCount = 0;
    bool isSwiping = false;
    bool isLighting = false;
    float screenHeight = 0;
    float maxHeight = 0;
    bool isDragging = false;
    bool tapRequested = false;
    engine::Vector2 startTouch, swipeDelta;

    // Scene references.
    engine::Ref<ui::Image> Five, Six, Seven, Eight;
    engine::Ref<engine::GameObject> WheelsParent, PayTokensParent, Parent;
    engine::Ref<ui::Image> BG, Selector, Right, Left, Down1, Down2, Down3, Down4;
    engine::Ref<ui::Text> LevelType, DownText, ChoosenCount, ChoosenPriceTxt;
    engine::Ref<engine::GameObject> ChoosenPrice;
    engine::Ref<ui::Button> InsertOrBuyBtn;
    engine::Ref<ui::Image> InsertOrBuyBtnImg;
    engine::Ref<engine::GameObject> InsertParent, BuyParent;
    engine::Ref<ui::Image> ChoosenHighlight, ChoosenToken, NotChoosenHighlight, NotChoosenToken;
    engine::Ref<ui::Button> RightBtn, LeftBtn, BackBtn;
    engine::Ref<ui::Image> BackImg, TopBarImg;
    engine::Ref<engine::GameObject> BlueCoins, PurpleCoins;
    engine::Ref<ui::Text> BlueCoinsTxt, PurpleCoinsTxt;
    engine::Ref<engine::GameObject> NavBar, TopBar, Swiper, TokensBar;
    engine::Ref<OnlineUIScript> OnlineMain;
    ui::Sprite BlueBg, PurpleBg, BlueSelector, PurpleSelector, BlueArrow, PurrpleArrow, BlueToken, PurpleToken,
        BlueHighlight, PurpleHighlight, BlueBack, PurpleBack, BlueTopBar, PurpleTopBar, Insert, Buy;

    void RefreshTheCoinsText();
    void InsertOnClick();
    void SlideDifficulty(bool isRight);
    void SetupLayout(int count);
    void SetWheels();
    void SetWheelsForTutorial(int count);
    void SetParents();
    void ExitOnClick();
    engine::Routine TurnOnRows();
    void TouchSwipe();

    // Blue for 5 and 6 letters.
    static bool IsBlue(OnlineLevelType type) { return static_cast<int>(type) < 2; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::array<ui::Image*, 4> Cards() const { return {Five.get(), Six.get(), Seven.get(), Eight.get()}; }
    void PlaceCards(int centre);
    void ChooseFirstCard();
    engine::RoutineHandle lights_;
    bool closing_ = false;
};

}  // namespace quabon
