/*
 * Gives the level buttons of an open planet map their closed or open pictures. The buttons are
 * found by position in the map's tree, and opening goes by each button's object name, parsed as a
 * level number and compared with current_Level. That level is read from the game manager once, by
 * Start or by the first Set_Open_Image, whichever runs first.
 */
#include "engine/core.h"
#include "career/planet_map_manager.h"

#include <charconv>
#include <string>

#include "app/game_manager_script.h"
#include "engine/ui/image.h"

namespace quabon {

namespace {

// The whole name must be a number: "12" gives 12, while "12a", an empty name or a number too big
// for int is refused.
bool ReadLevelId(const std::string& name, int& id) {
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), id);
    return error == std::errc() && end == name.data() + name.size();
}

}  // namespace

engine::Transform* LevelButtonsOf(engine::GameObject* map) {
    if (!map) return nullptr;
    engine::Transform* scrolled = map->transform()->GetChild(0);
    return scrolled ? scrolled->GetChild(4) : nullptr;
}

void Planet_Map_Manager::Start() {
    if (!took_level_) current_Level = GameManagerScript::Instance ? GameManagerScript::Instance->Current_Level : 1;
    took_level_ = true;
}

void Planet_Map_Manager::Set_Close_Image() {
    engine::Transform* buttons = LevelButtonsOf(planet.get());
    if (!buttons) return;
    for (int i = 0; i < buttons->childCount(); ++i) {
        auto image = buttons->GetChild(i)->gameObject()->GetComponent<ui::Image>();
        // Goes by child index and not by name, so index 9 is the planet's tenth level.
        if (image) image->SetSprite(i == 0 || (i + 1) % 10 == 0 ? closed10 : closed);
    }
}

void Planet_Map_Manager::Set_Open_Image() {
    // A map opened by a return flag comes before this component's first frame; it reads the level
    // then, so the colours never follow a default.
    if (!took_level_) Start();
    engine::Transform* buttons = LevelButtonsOf(planet.get());
    if (!buttons) return;
    for (int i = 0; i < buttons->childCount(); ++i) {
        engine::GameObject* button = buttons->GetChild(i)->gameObject();
        int id = 0;
        // The current level itself opens. With current_Level 57, buttons 56 and 57 change and 58
        // keeps the picture it had.
        if (!ReadLevelId(button->name(), id) || id > current_Level) continue;
        auto image = button->GetComponent<ui::Image>();
        if (!image) continue;
        if (button->CompareTag("10Level_Button")) image->SetSprite(open10);
        else if (button->CompareTag("Level_Button")) image->SetSprite(open);
    }
}

void Planet_Map_Manager::DeletePlanet() {
    if (planet) engine::Destroy(planet.get());
    planet = nullptr;
}

}  // namespace quabon
