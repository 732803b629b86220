#include "app/scenes/main_scene_parts.h"

#include <string>
#include <utility>

#include "app/app_language.h"
#include "career/planet.h"
#include "daily/first_daily_challenge_arrows.h"
#include "engine/ui/canvas.h"

namespace quabon::main_scene {

// The guides of the menu tutorials, over the career page and the bars.
void BuildTutorials(Home& h, Transform* canvas) {
    UI_Manageer& m = *h.menu;
    LocalizationInMain& t = *h.texts;
    auto layer = Stretched(canvas, "PopupLayer");
    m.PopupLayer = AddImage(*layer, "DarkLayer", false, {0, 0, 0, 0});
    layer->SetActive(false);
    auto guide = [&](const std::string& name, Ref<GameObject>& alien, Ref<ui::Text>& text, float y) {
        auto panel = Stretched(canvas, name);
        alien = Rect(panel->transform(), "Aliobi", {0, y}, {1500, 520});
        AddImage(*alien, "Popup");
        AddImage(*Rect(alien->transform(), "Alien", {-560, 0}, {300, 300}), "Alien");
        text = Label(alien->transform(), "Msg", {170, 0}, {1050, 460}, 70);
        alien->transform()->SetLocalScale({0, 0, 1});
        panel->SetActive(false);
        return panel;
    };
    Ref<GameObject> campaign_alien;
    m.MilkyTutorial = guide("MilkyTutorial", m.MilkyAliobi, t.MilkyTutorial, -900);
    m.CampignTutorial = guide("CampignTutorial", campaign_alien, t.CampaignTutorial, -900);
    m.CampignAliobi = campaign_alien;
    m.CampignAliobiMsg = Ref<GameObject>(campaign_alien->transform()->GetChild(1)->gameObject());
    m.FirstDailyTutorial = guide("FirstDailyTutorial", m.AlioDaily, t.FirstDailyTutorial, -700);
    // The arrows point down at the Daily tab of the navigation bar (its third slot), just above the bar.
    auto arrows = m.FirstDailyTutorial->AddComponent<FirstDailyChallengeArrows>();
    for (auto [field, dx] : {std::pair{&arrows->Arrow1, -120.0f}, std::pair{&arrows->Arrow2, 0.0f}, std::pair{&arrows->Arrow3, 120.0f}}) {
        auto arrow = Rect(m.FirstDailyTutorial->transform(), "Arrow", {kDailySlotX + dx, kNavBarHeight + 80}, {110, 110}, {0.5f, 0});
        arrow->transform()->SetLocalRotationZ(180);
        *field = AddImage(*arrow, "UpArrow", false, {1, 1, 1, 0.5f});
    }
    auto hand = [&](Transform* parent, const std::string& name, Vector2 at) {
        auto go = Rect(parent, name, at, {200, 200});
        auto image = AddImage(*go, "Pointer", false, {1, 1, 1, 0});
        go->SetActive(false);
        return image;
    };
    // The first planet's guide comes on the Mercury map, in place of the campaign guide.
    Ref<GameObject> mercury_alien;
    Ref<ui::Text> mercury_text;
    auto mercury_guide = guide("MercuryTutorial", mercury_alien, mercury_text, -900);
    SetLocalizedText(mercury_text, "TutorialMercury");
    // It comes over the open map, whose level buttons draw on their own sorting order (2).
    auto mercury_canvas = mercury_guide->AddComponent<ui::Canvas>();
    mercury_canvas->SetOverrideSorting(true);
    mercury_canvas->SetSortingOrder(3);
    if (auto planet = m.mercury->GetComponent<Planet>()) {
        planet->MercuryTutorial = mercury_guide;
        planet->AlioboiTutorial = mercury_alien;
        planet->CampignTutorial = m.CampignTutorial;
        planet->PopupLayer = m.PopupLayer;
    }
    m.MilkyHand = hand(m.MilkyTutorial->transform(), "MilkyHand", {200, 0});
    m.CampignHand = hand(m.CampignTutorial->transform(), "CampignHand", {-250, 300});
    auto online = Stretched(canvas, "OnlineTutorial");
    online->SetActive(false);
    m.OnlineTutorial = online;
    m.OnlineHand = hand(online->transform(), "OnlineHand", {0, 0});
}

}  // namespace quabon::main_scene
