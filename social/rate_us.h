#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace quabon {

// Whether the adaptive rate prompt comes after an experience level-up to `level`: not once the
// player has rated, from `min_level` on, every `frequency` levels (0: only at `min_level`).
bool RatePromptComesAt(int level, int min_level, int frequency);
// The player rated the game: later level-ups bring no prompt.
bool PlayerHasRated();
void MarkPlayerRated();

// Opens the store listing (a setting) in the browser when the internet is reachable, after the
// click; without it nothing happens. True when the listing was asked for.
bool OpenStoreListing();

// The simple rate popup of the side menus (home screen and play screen), on the object whose image
// is its dark layer.
class RateUsScript : public engine::Behaviour {
public:
    engine::Ref<ui::Button> RateUs, ExitBtn;
    engine::Ref<engine::GameObject> Popup;
    engine::Ref<ui::Image> Layer;
    std::string GameLink;

    // What the side menus do to open it: the layer fades in while the panel grows.
    void Open();
    void RateUs_Onclick();
    void ExitBton_Onclick();

    void Start() override;
};

// The rate prompt that takes the place of a level result popup after some experience level-ups.
class AdaptiveRateUS : public engine::Behaviour {
public:
    engine::Ref<ui::Button> RateUs, NotNow;
    engine::Ref<engine::GameObject> Popup;
    engine::Ref<ui::Text> Title, UpText, BottomText, RateText, NotNowText;
    std::array<engine::Ref<ui::Image>, 5> Stars;  // Star1 to Star5
    std::vector<engine::Ref<engine::GameObject>> OnEffects;
    std::string GameLink;
    std::string GameName;
    engine::Sequence starSeq;
    engine::Ref<engine::GameObject> GamePopup;
    // Runs once the not-now button has brought the result popup back: its buttons, blocked during
    // the level up, take taps again.
    std::function<void()> OnClosed;

    void FillTexts();
    void Show(engine::GameObject* popup);
    void RateUs_Onclick();
    void NotNowBtn_Onclick();
    void ResetStars();
    void ResetTheShiny();
    void AnimateShiny();
    void PlayStarsAnimation();

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void StopStars();
    int language_listener_ = 0;
};

}  // namespace quabon
