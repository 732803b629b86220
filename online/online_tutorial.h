#pragma once

#include "online/choose_difficulty_script.h"
#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace quabon {

class OnlineUIScript;

// The first visit's tutorial of the online page: four pages of text, then two demonstrations on the
// real word-length picker (the arrows slide the carousel, the insert button flies a blue and a
// purple card into the slot, without a stake or a search). At the end it marks itself done, leaves
// the player one card of each colour and raises OnTutorialFinished.
class OnlineTutorial : public engine::Behaviour {
public:
    static inline engine::Event<> OnTutorialFinished;

    engine::Ref<engine::GameObject> First, Second, Third, Fourth, Fifth, Sixth;
    engine::Ref<ui::Button> Next;
    engine::Ref<ui::Image> NextImg;
    engine::Ref<ui::Text> NextTxt;
    engine::Ref<ui::Button> skip;
    engine::Ref<ui::Image> Hand;
    engine::Ref<engine::GameObject> Right, Left, PayToken;
    int counter = 0;
    engine::Ref<ChooseDifficultyScript> Tokens;
    engine::Ref<OnlineUIScript> MainScreen;

    void NextOnClick();
    void DisableNext(bool anim);
    void SwitchTokensAnimation();
    void PlayPayTokensAnimation(int layout, bool blue);
    void EnableNext();

    void OnEnable() override;

private:
    // The tutorial's own tweens, the picker's and the flying card's; nothing else of the game.
    void StopDemonstration();
    void PressAt(engine::Sequence& sequence, const engine::Ref<engine::GameObject>& marker, float move, float press);
};

}  // namespace quabon
