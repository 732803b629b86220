/*
 * Fills the career page with its two views, the scrolled solar system and the galaxy panel over
 * it, and stores the created objects in the menu and its texts. Eight planet icons are made in one
 * loop from tables indexed by planet number, each with a button that calls its own Planet. The
 * planet map is created before the icons because they hold a reference to it, and is moved to the
 * top later. The menu and texts of the Home passed in must be set beforehand.
 */
#include "app/scenes/main_scene_parts.h"

#include <array>

#include "app/ignore_dragging.h"
#include "career/planet.h"
#include "career/planet_map_manager.h"
#include "career/planet_names.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_rect.h"

namespace quabon::main_scene {

namespace {

// Planet icons of the solar system, by ClassID: where they stand in the career page's scrolled
// content and their size. The content scrolls by 5000 units between the three groups.
struct IconPlace {
    Vector2 at;
    float size;
};
// The entries are in planet order, so entry 0 belongs to ClassID 1. The heights run from 6050 down
// to 4250 for the first four, then 750 and -750, then -4650 and -5650, spread over a content 15000
// tall.
constexpr std::array<IconPlace, 8> kIcons{{{{-350, 6050}, 175},
                                           {{350, 5550}, 200},
                                           {{-250, 4900}, 375},
                                           {{300, 4250}, 275},
                                           {{-200, 750}, 760},
                                           {{250, -750}, 610},
                                           {{-250, 4350 - 9000}, 520},
                                           {{250, 5750 - 11400}, 350}}};
// In step with kIcons and rising: the second planet needs level 56, the third 131. A change of one
// table's order must be made in the other and in the list of menu fields too.
constexpr std::array<int, 8> kFirstLevels{1, 56, 131, 241, 361, 486, 636, 836};

}  // namespace

void BuildCareerPage(Home& h, Transform* page) {
    UI_Manageer& m = *h.menu;
    auto scroll_view = Stretched(page, "CareerScroll");
    auto scroll = scroll_view->AddComponent<ui::ScrollRect>();
    scroll->horizontal = false;
    auto content = Rect(scroll_view->transform(), "ScrollableInCareer", {0, 0}, {kW, 15000});
    scroll->content = Ref<Transform>(content->transform());
    m.ScrollableInCareer = content;

    // Pointers to the menu's own references, in ClassID order, let the loop store each icon in its
    // named field. A swapped pair here would give the menu the wrong planet without any error.
    std::array<Ref<GameObject>*, 8> fields{&m.mercury, &m.venus, &m.earth,  &m.mars,
                                           &m.jupiter, &m.saturn, &m.uranus, &m.neptune};
    auto planet_map = Stretched(page, "Planet_Map");
    planet_map->AddComponent<Planet_Map_Manager>();
    for (int c = 1; c <= 8; ++c) {
        const IconPlace& place = kIcons[c - 1];
        std::string name(PlanetName(c));
        auto icon = Rect(content->transform(), name, place.at, {place.size, place.size});
        icon->SetTag("Planet");
        // The icon's own image is clear, and what the player sees is the Picture child below. The
        // button and the Planet component sit on the icon, so they don't depend on the picture.
        AddImage(*icon, "", true, Color::clear());
        icon->AddComponent<ui::Button>();
        auto picture = Stretched(icon->transform(), "Picture");
        AddImage(*picture, name);
        // The lock scales with its planet: 0.45 of 760 is 342 for the largest icon, and 0.45 of
        // 175 is about 79 for the smallest.
        auto lock = Rect(icon->transform(), "Lock", {0, 0}, {place.size * 0.45f, place.size * 0.45f});
        AddImage(*lock, "PlanetLock");
        auto planet = icon->AddComponent<Planet>();
        planet->minNumberToOpenPlanet = kFirstLevels[c - 1];
        planet->Open = name;
        planet->Child_Open = "Pointer";  // a clear picture over the open planet
        planet->Locked = name;
        planet->Child_Lock = "PlanetLock";
        planet->Planet_Map = planet_map;
        planet->Manager = h.menu;
        icon->GetComponent<ui::Button>()->onClick().AddListener(planet.get(), &Planet::OnPlanetClick);
        *fields[c - 1] = icon;
    }
    auto selector = Rect(content->transform(), "PlanetSelector", {0, 0}, {200, 200});
    AddImage(*selector, "Ring", false, Color::FromBytes(255, 226, 122));
    m.PlanetSelector = selector;
    auto play = AddButton(page, "PlayCurrentLevel", "GreenBtn", {0, kNavBarHeight + 150}, {560, 200}, {0.5f, 0});
    m.PlayCurrentLevelButton = play;
    m.currentLevelTxt = AddText(play->transform(), "LevelNumber", 110);
    // The map lies over the solar system and its play button, under the back button.
    planet_map->transform()->SetAsLastSibling();

    auto back_parent = Rect(page, "BackParent", {220, -kTopBarHeight - 230}, {360, 300}, {0, 1});
    auto back = AddButton(back_parent->transform(), "CampignBackBtn", "Home", {0, 0}, {353.09f, 277});
    m.BackParent = back_parent;
    // Both stay over an open map, whose buttons draw on their own sorting order.
    for (GameObject* above_map : {back_parent.get()}) {
        auto lifted = above_map->AddComponent<ui::Canvas>();
        lifted->SetOverrideSorting(true);
        lifted->SetSortingOrder(3);
    }
    m.CampignBackBtn = back;
    m.CampignBackImg = back->GetComponent<ui::Image>();
    auto ring = Rect(back->transform(), "Ring", {0, 0}, {300, 300});
    AddImage(*ring, "Ring", false, Color::FromBytes(243, 221, 154));
    ring->SetActive(false);
    m.Ring = ring;
    // The same sprite name the back button was built with, kept beside the planet names as
    // strings.
    m.homePic = "Home";
    m.mercuryPic = "Mercury";
    m.venusPic = "Venus";
    m.earthPic = "Earth";
    m.marsPic = "Mars";
    m.jupiterPic = "Jupiter";
    m.saturnPic = "Saturn";
    m.uranusPic = "Uranus";
    m.neptunPic = "Neptune";
    auto leader_parent = Rect(page, "LeaderParent", {-220, -kTopBarHeight - 230}, {300, 300}, {1, 1});
    m.LeaderParent = leader_parent;
    auto leader_canvas = leader_parent->AddComponent<ui::Canvas>();
    leader_canvas->SetOverrideSorting(true);
    leader_canvas->SetSortingOrder(3);
    m.LeaderBoard = AddButton(leader_parent->transform(), "LeaderBoard", "Star", {0, 0}, {240, 240});
    // A swipe that starts on it does not open the leaderboard.
    auto drag_safe = m.LeaderBoard->gameObject()->AddComponent<IgnoreDragging>();
    drag_safe->MainManager = h.menu;
    drag_safe->Type = "CareerLeader";

    // Created after the planet map was made last sibling, so the galaxy panel comes later still in
    // the page's order. It starts inactive and leaves the solar system as the first view.
    auto milky = Stretched(page, "Milky_Way_Panel");
    AddImage(*milky, "CareerBackground", true);
    auto galaxy = AddButton(milky->transform(), "MilkyWayCampignButton", "Galaxy", {0, 300}, {1300, 1300});
    m.MilkyWayCampignButton = galaxy;
    // An object without an image that marks a point on the galaxy. Being the galaxy's child, it
    // keeps that point when the galaxy moves or scales, while the ring of SunSelector is a child
    // of the panel.
    auto first_sun = Rect(galaxy->transform(), "FirstSun", {120, -80}, {10, 10});
    m.FirstSun = first_sun;
    auto sun = Rect(milky->transform(), "SunSelector", {0, 0}, {260, 260});
    m.SunSelectorCanvas = sun->AddComponent<ui::Canvas>();
    AddImage(*sun, "Ring", false, Color::FromBytes(255, 226, 122));
    auto solar = Rect(milky->transform(), "Solar", {0, -600}, {1600, 160});
    h.texts->solarTxt = AddText(solar->transform(), "solarTxt", 100);
    m.SolarSun = engine::Ref<GameObject>(galaxy->gameObject());
    m.SolarTitle = solar;
    auto kelper = Rect(milky->transform(), "Kelper", {-500, 1250}, {700, 140});
    h.texts->kelperTxt = AddText(kelper->transform(), "kelperTxt", 70, kSoftWhite);
    auto hr = Rect(milky->transform(), "HR", {500, 1150}, {700, 140});
    h.texts->hrTxt = AddText(hr->transform(), "hrTxt", 70, kSoftWhite);
    milky->SetActive(false);
    m.Milky_Way_Panel = milky;
}

}  // namespace quabon::main_scene
