/*
 * Turns a tap on a map button into a level launch, taking the level id from the button object's
 * name. Start styles the label and hooks up the tap; GoToLevel compares the id with Current_Level,
 * records the popup choice in static fields, and only then asks GameManagerScript to load. Buttons
 * under one Planet_Map_Manager share its launching flag.
 */
#include "engine/core.h"
#include "career/level_button.h"

#include <charconv>
#include <string>

#include "app/audio_manager_script.h"
#include "app/game_manager_script.h"
#include "career/career_level_reward_pop_up.h"
#include "career/career_levels_manager.h"
#include "career/planet_map_manager.h"
#include "career/planet_position.h"
#include "crossword/reward_popups_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace quabon {

namespace {

struct ButtonLook {
    const char* sprite;
    engine::Color colour;
    float size;
};
// Sprite names are compared exactly, and they mix hyphens and underscores. A sprite not listed
// leaves the label's colour and size as they were.
constexpr ButtonLook kLooks[] = {
    {"earth-single-level-gray", engine::Color::FromBytes(91, 91, 91, 255), 71},
    {"earth-10s-level-gray", engine::Color::FromBytes(202, 202, 202, 255), 70},
    {"earth-single-level-solved", engine::Color::FromBytes(171, 80, 0, 255), 70},
    {"earth_10s_level_solved", engine::Color::FromBytes(211, 177, 255, 255), 71},
};

bool IsGray(const ui::Sprite& sprite) {
    return sprite.name == "earth-single-level-gray" || sprite.name == "earth-10s-level-gray";
}

}  // namespace

bool Level_Button::IsTenLevel(int lvlID, int classID) { return quabon::IsTenLevel(lvlID, classID); }

void Level_Button::Start() {
    SetTextColors();
    if (!btn) btn = GetComponent<ui::Button>();
    if (btn) {
        // Removing first keeps a single listener if Start runs again; two would handle one tap
        // twice.
        btn->onClick().RemoveListener(this, &Level_Button::GoToLevel);
        btn->onClick().AddListener(this, &Level_Button::GoToLevel);
    }
}

void Level_Button::SetTextColors() {
    auto image = GetComponent<ui::Image>();
    if (!image) return;
    btnSprite = image->sprite();
    auto text = GetComponentInChildren<ui::Text>();
    if (!text) return;
    for (const ButtonLook& look : kLooks) {
        if (btnSprite.name != look.sprite) continue;
        text->SetColor(look.colour);
        text->SetFontSize(look.size);
    }
}

void Level_Button::GoToLevel() {
    const std::string& name = gameObject()->name();
    int levelSelected = 0;
    // The whole name must be a number: "12" gives 12, while "12a" stops early and is dropped
    // before the click sounds.
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), levelSelected);
    if (error != std::errc() || end != name.data() + name.size()) return;
    if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayClick();
    auto game = GameManagerScript::Instance;
    if (!game) return;
    const auto* record =
        CareerLevelsManager::Instance ? CareerLevelsManager::Instance->GetCareerLevelByID(levelSelected) : nullptr;
    // With Current_Level at 20, a tap on 12 is a replay: index 1, LevelNumber 12. A tap on 20
    // itself counts as a first win.
    if (levelSelected < game->Current_Level) {
        Reward_Popups_Manager::Popup_Index = 1;
        CareerLevelRewardPopUp::LevelNumber = levelSelected;
        game->IsPlayedBefore = true;
    } else {
        game->IsPlayedBefore = false;
        if (record) {
            Reward_Popups_Manager::Popup_Index = quabon::IsTenLevel(record->LevelID, record->ClassID) ? 3 : 2;
            // These tests come after the tenth-level choice so that they overwrite it; the galaxy
            // level is tested before the planet levels and wins over them.
            if (levelSelected == kGalaxyLevel) Reward_Popups_Manager::Popup_Index = 5;
            else if (IsPlanetLevel(levelSelected)) Reward_Popups_Manager::Popup_Index = 4;
        }
    }
    // Read again at tap time, so a picture swapped since Start is the one judged.
    if (auto image = GetComponent<ui::Image>()) btnSprite = image->sprite();
    if (IsGray(btnSprite) || !record) return;
    // The picture is not the whole guard: a level beyond the current one is never launched, and
    // one launch per map is enough, however many buttons are tapped while the level loads.
    if (levelSelected > game->Current_Level) return;
    auto maps = GetComponentInParent<Planet_Map_Manager>();
    if (maps) {
        if (maps->launching) return;
        // Set before LoadLevel, so a second tap during loading returns above. A button with no map
        // manager among its parents launches without this guard.
        maps->launching = true;
    }
    game->LoadLevel(levelSelected, GameMode::Career, nullptr);
}

}  // namespace quabon
