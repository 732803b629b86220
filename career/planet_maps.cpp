/*
 * Builds the scrolling maps of the eight planets in code and registers each one as a prefab.
 * Registration stores a builder per planet; the builder works out the level range, lays the
 * buttons along a winding path from bottom to top and hands the finished parts to the navigation
 * component. Other code finds the buttons by child index, name and tag, so those are part of the
 * contract and not just labels.
 */
#include "career/planet_maps.h"

#include <array>
#include <cmath>
#include <string>

#include "career/campign_navigation.h"
#include "career/level_button.h"
#include "career/planet_names.h"
#include "career/planet_position.h"
#include "engine/game_object.h"
#include "engine/particles/particle_system.h"
#include "engine/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"

namespace quabon {

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Transform;

// The first and last level of each planet, by ClassID.
constexpr std::array<int, 8> kFirstLevel{1, 56, 131, 241, 361, 486, 636, 836};
// Each last level plus one is the next planet's first level. The same bounds stand in
// planet_position.cpp, so a change here must be made there too.
constexpr std::array<int, 8> kLastLevel{55, 130, 240, 360, 485, 635, 835, 1035};

// Buttons climb the map 300 units apart on a winding path; half a screen of room above and below
// lets the first and the last button come to the middle of the screen.
constexpr float kStep = 300;
constexpr float kMargin = 1708;
constexpr float kButtonSize = 230;
constexpr float kTenButtonSize = 290;

Ref<GameObject> Child(Transform* parent, const std::string& name) {
    auto go = GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    return go;
}

// Anchors in opposite corners with no extra size make the rectangle fill its parent and follow its
// size.
void Stretch(Transform* t) {
    t->SetAnchorMin({0, 0});
    t->SetAnchorMax({1, 1});
    t->SetSizeDelta({0, 0});
    t->SetAnchoredPosition({0, 0});
}

// The object name is the bare level number, which Planet_Map_Manager parses back, and the tag
// chooses between its two open pictures. The anchor is the parent's bottom middle, so y counts
// upwards from the map's foot.
void BuildLevelButton(Transform* parent, int level, int classID, float x, float y) {
    bool tenth = IsTenLevel(level, classID);
    auto go = Child(parent, std::to_string(level));
    go->SetTag(tenth ? "10Level_Button" : "Level_Button");
    Transform* t = go->transform();
    t->SetAnchorMin({0.5f, 0});
    t->SetAnchorMax({0.5f, 0});
    t->SetAnchoredPosition({x, y});
    float size = tenth ? kTenButtonSize : kButtonSize;
    t->SetSizeDelta({size, size});
    go->AddComponent<ui::Image>()->SetSprite(tenth ? "earth-10s-level-gray" : "earth-single-level-gray");
    auto button = go->AddComponent<ui::Button>();
    auto level_button = go->AddComponent<Level_Button>();
    level_button->btn = button;
    auto label = Child(t, "Number");
    Stretch(label->transform());
    auto text = label->AddComponent<ui::Text>();
    text->SetText(std::to_string(level));
    text->SetFontSize(71);
    text->SetFontStyle(ui::FontStyle::Bold);
    text->SetAlignment(ui::TextAnchor::MiddleCenter);
    // The label takes no hits, so a tap on the digits is left to the button's image.
    text->SetRaycastTarget(false);
}

Ref<GameObject> BuildHighlight(Transform* parent, const char* name, float size) {
    auto go = Child(parent, name);
    go->transform()->SetAnchorMin({0.5f, 0});
    go->transform()->SetAnchorMax({0.5f, 0});
    go->transform()->SetSizeDelta({size, size});
    auto glow = go->AddComponent<ui::Image>();
    glow->SetSprite("Highlight");
    glow->SetRaycastTarget(false);
    go->AddComponent<engine::ParticleSystem>();
    go->SetActive(false);
    return go;
}

// One planet's map: the root carries the navigation; child 0 scrolls and holds the picture, the
// planet, its title, a decoration and (child 4) the level buttons in level order.
void BuildPlanetMap(GameObject& root, int classID) {
    const int first = kFirstLevel[classID - 1];
    const int last = kLastLevel[classID - 1];
    const int count = last - first + 1;
    // Mercury has 55 buttons: 2 * 1708 + 54 * 300 = 19616. Its last button stands at 1708 + 54 *
    // 300 = 17908, again 1708 below the top.
    const float height = 2 * kMargin + (count - 1) * kStep;
    const std::string planet(PlanetName(classID));

    Transform* r = root.transform();
    Stretch(r);
    root.AddComponent<ui::Image>()->SetSprite("CareerBackground");
    root.AddComponent<ui::RectMask2D>();
    auto navigation = root.AddComponent<CampignNavigation>();
    auto scroll = root.AddComponent<ui::ScrollRect>();

    auto map = Child(r, "Map");
    Transform* m = map->transform();
    m->SetAnchorMin({0.5f, 0.5f});
    m->SetAnchorMax({0.5f, 0.5f});
    // The map hangs from its bottom edge at the screen's middle. With y at -kMargin, the
    // initialYAmount set below, the first button lies exactly in the middle.
    m->SetPivot({0.5f, 0});
    m->SetSizeDelta({1920, height});
    scroll->content = engine::Ref<Transform>(m);
    scroll->horizontal = false;
    scroll->vertical = true;

    auto picture = Child(m, "Picture");
    Stretch(picture->transform());
    // The star field stays with the screen; the tall picture only takes the drags that scroll it.
    picture->AddComponent<ui::Image>()->SetColor(engine::Color::clear());
    auto art = Child(m, "PlanetArt");
    art->transform()->SetAnchorMin({0.5f, 0});
    art->transform()->SetAnchorMax({0.5f, 0});
    art->transform()->SetAnchoredPosition({0, kMargin - 900});
    art->transform()->SetSizeDelta({1500, 1500});
    auto art_image = art->AddComponent<ui::Image>();
    art_image->SetSprite(planet);
    art_image->SetColor({1, 1, 1, 0.55f});
    art_image->SetRaycastTarget(false);
    art->AddComponent<PlanetsRotator>()->speed = 2;
    auto title = Child(m, "Title");
    title->transform()->SetAnchorMin({0.5f, 1});
    title->transform()->SetAnchorMax({0.5f, 1});
    title->transform()->SetAnchoredPosition({0, -kMargin + 500});
    title->transform()->SetSizeDelta({900, 900});
    auto title_image = title->AddComponent<ui::Image>();
    title_image->SetSprite(planet);
    title_image->SetRaycastTarget(false);
    title->AddComponent<PlanetTitleRotator>();
    // Path has no picture here, but it holds index 3 among the map's children. Without it Buttons
    // would move to 3 and LevelButtonsOf, which asks for child 4, would miss them.
    auto path = Child(m, "Path");
    Stretch(path->transform());

    auto buttons = Child(m, "Buttons");
    Stretch(buttons->transform());
    buttons->transform()->SetPivot({0.5f, 0});
    buttons->AddComponent<ui::Canvas>();
    for (int i = 0; i < count; ++i) {
        // Swings up to 430 units to either side, about nine buttons to a full wave: x is 0 for the
        // first, about 277 for the second and 424 for the third.
        float x = 430 * std::sin(i * 0.7f);
        BuildLevelButton(buttons->transform(), first + i, classID, x, kMargin + i * kStep);
    }

    navigation->scrollablePlanet = map;
    navigation->levelButtonsParent = buttons;
    // Comes after the buttons are built and levelButtonsParent is set, so the list has something
    // to be filled from.
    navigation->FillList();
    navigation->maxLevelIDAtThisPlanet = last;
    navigation->initialYAmount = -kMargin;
    // The highlights are added after Buttons, so they take later indices and leave child 4 in
    // place. Both start inactive.
    navigation->normalLvl = BuildHighlight(m, "normalLvl", 380);
    navigation->tenLvl = BuildHighlight(m, "tenLvl", 460);
}

}  // namespace

void RegisterPlanetMaps() {
    for (int classID = 1; classID <= 8; ++classID) {
        std::string path = "Planets_Maps/" + std::string(PlanetName(classID));
        if (engine::Resources::Load<engine::Prefab>(path)) continue;
        // classID is captured by value, so each builder keeps its own planet after the loop has
        // moved on.
        engine::Resources::RegisterPrefab(path, [classID](GameObject& root) { BuildPlanetMap(root, classID); });
    }
}

}  // namespace quabon
