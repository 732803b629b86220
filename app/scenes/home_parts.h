#pragma once

#include <string>

#include "engine/game_object.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace quabon::home {

// The engine names every home builder speaks; `using namespace home` brings them along.
using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector2;

// The home screen's text colours: a soft white for names and a pale gold for counts and prices.
inline const engine::Color kSoftWhite = engine::Color::FromBytes(235, 230, 255);
inline const engine::Color kLabelGold = engine::Color::FromBytes(255, 214, 120);
// The home screen's top bar, over every page and panel.
constexpr float kTopBarHeight = 300;

// Small builders for the home screen's objects. Positions are anchored positions from the given
// anchor of the parent (centre unless told), in canvas units.
engine::Ref<engine::GameObject> Rect(engine::Transform* parent, const std::string& name, engine::Vector2 at,
                                     engine::Vector2 size, engine::Vector2 anchor = {0.5f, 0.5f});
engine::Ref<engine::GameObject> Stretched(engine::Transform* parent, const std::string& name);
engine::Ref<ui::Image> AddImage(engine::GameObject& go, const std::string& sprite, bool hit = false,
                                engine::Color color = engine::Color::white());
engine::Ref<ui::Text> AddText(engine::Transform* parent, const std::string& name, float size,
                              engine::Color color = engine::Color::white(),
                              ui::TextAnchor anchor = ui::TextAnchor::MiddleCenter);
engine::Ref<ui::Button> AddButton(engine::Transform* parent, const std::string& name, const std::string& sprite,
                                  engine::Vector2 at, engine::Vector2 size, engine::Vector2 anchor = {0.5f, 0.5f});
// A text of its own rect: a child "Text" that fills a box at `at` of the given size.
engine::Ref<ui::Text> Label(engine::Transform* parent, const std::string& name, engine::Vector2 at, engine::Vector2 size,
                            float font, engine::Color color = engine::Color::white(),
                            ui::TextAnchor anchor = ui::TextAnchor::MiddleCenter);
// A full-screen layer whose own image is the dark layer, taking touches.
engine::Ref<engine::GameObject> DarkLayer(engine::Transform* parent, const std::string& name,
                                          engine::Color color = engine::Color::white());
// A popup panel in the middle of its layer, at scale 0 until its opening grows it.
engine::Ref<engine::GameObject> GrowingPanel(engine::Transform* layer, const std::string& name, engine::Vector2 size);
// A filled image (a bar or a ring) that starts at the given amount.
engine::Ref<ui::Image> AddFilledImage(engine::GameObject& go, const std::string& sprite, ui::FillMethod method,
                                      float amount);
// A hidden full-screen popup: a dark layer that takes touches, a panel and its title.
struct Popup {
    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::GameObject> panel;
    engine::Ref<ui::Text> title;
};
Popup MakePopup(engine::Transform* parent, const std::string& name, engine::Vector2 panel_size = {1500, 1100});
// Turns a MakePopup into one that opens by fading its root's own dark layer in and growing its panel from 0.
void ScaledPopup(const Popup& popup);

}  // namespace quabon::home
