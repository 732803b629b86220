#pragma once

#include <vector>

#include "crossword/wheel_builder.h"
#include "engine/core.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace quabon {

class GridUIScript;
class DictionaryTranslationPopUI;
class Reward_Popups_Manager;
class In_Game_Effects;
class TutorialScript;
class Game_Mode_Manager;
class Solar_Ray;

// The play screen's board objects, as BuildInGameBoard made them.
struct InGameBoardObjects {
    engine::Ref<ui::Canvas> canvas;              // the root canvas ("Parent")
    engine::Ref<engine::GameObject> gridCanvas;  // "GridCanvas"; child 1 is the board
    engine::Ref<GridUIScript> board;             // "Grid", tagged "Container"
    LetterWheelObjects wheel;
    engine::Ref<DictionaryTranslationPopUI> lookUp;
    engine::Ref<Reward_Popups_Manager> rewardPopups;
    engine::Ref<In_Game_Effects> effects;        // hint and meteor shower
    engine::Ref<In_Game_Effects> rocketEffects;  // rockets
    engine::Ref<In_Game_Effects> solarEffects;   // pointer
    engine::Ref<Solar_Ray> solarRay;
    engine::Ref<Game_Mode_Manager> modeManager;
    engine::Ref<engine::GameObject> timerTopBar;  // the custom mode's clock, in place of the coin bar
    engine::Ref<engine::GameObject> noGemsPopup;
    engine::Ref<engine::GameObject> alienCountBar;
    engine::Ref<engine::Transform> rocketsParent;
    engine::Ref<TutorialScript> tutorial;
    engine::Ref<engine::GameObject> coinsText;
    engine::Ref<class InGameUIScript> inGameUI;
    engine::Ref<ui::Canvas> dictionaryBtn;             // the look-up button's canvas
    engine::Ref<engine::Transform> careerPopupsParent;  // where the career popups go
    struct XpBadge {
        engine::Ref<engine::GameObject> root;  // "XPTop" in the top bar
        engine::Ref<ui::Image> rank, progress;
        engine::Ref<ui::Text> level;
    } xpTop;
};

// Parts of the play screens that the match screen builds the same way.
struct AbilityButtonParts;
AbilityButtonParts MakeAbilityButton(engine::Transform* parent, const char* name, const char* sprite,
                                     engine::Vector2 at);
engine::Ref<DictionaryTranslationPopUI> BuildLookUpPopupObject(engine::Transform* canvas);
engine::Ref<ui::Image> AddFrost(engine::Transform* holder, engine::Vector2 size);
std::vector<engine::Ref<ui::Text>> BuildFlyingLetters(engine::Transform* parent);
engine::Ref<engine::Animator> BuildStreakBanner(engine::Transform* canvas, float y);
// The projectile templates, registered under "Meteor" and "Rocket".
engine::PrefabRef MeteorPrefab();
engine::PrefabRef RocketPrefab();

// The grid cell template, registered under the resource path "Button": an image with a button and a
// `Grid_Button`; child 0 the letter, child 1 the bonus coin, children 2 and 3 the frames.
engine::PrefabRef GridCellPrefab();

// The abilities' objects (the three ability instances, the projectile templates, the pointer's ray
// and dim layer, the no-coins popup, the shower's banner) and the daily alien counter; called by
// BuildInGameBoard before the screen wakes.
void BuildAbilities(InGameBoardObjects& o, engine::Transform* canvas);

// Builds the board, the wheel, the ability and extras buttons, the coin counter, the streak banner,
// the tutorial overlay and the look-up popup in the active scene, drawn in the space theme.
InGameBoardObjects BuildInGameBoard();

}  // namespace quabon
