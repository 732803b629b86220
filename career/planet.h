#pragma once

#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"

namespace quabon {

class UI_Manageer;
class Planet_Map_Manager;

// A planet icon of the career page's solar system, named by its planet and tagged "Planet". A tap
// on an open planet loads its map ("Planets_Maps/" + name) under Planet_Map.
class Planet : public engine::Behaviour {
public:
    enum class Type { Open = 0, Locked = 1 };

    ui::Sprite Open, Locked, Child_Open, Child_Lock;
    Type Planet_Type = Type::Locked;
    int minNumberToOpenPlanet = 1;
    engine::Ref<engine::GameObject> Planet_Map;
    engine::Ref<engine::GameObject> instntiatedPlanet;
    std::string name;  // the planet's name while its map is open
    engine::Ref<UI_Manageer> Manager;
    engine::Ref<engine::GameObject> MercuryTutorial, AlioboiTutorial, CampignTutorial;
    engine::Ref<ui::Image> PopupLayer;
    engine::Ref<ui::Image> mercuryImg;

    void OnPlanetClick();
    void Close_The_Map(std::string planetName, bool state);
    void Set_Planet_Type();
    void ShowMercuryTutorial();

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool subscribed_ = false;
    std::vector<engine::Ref<engine::GameObject>> hidden_for_guide_;  // the icon's parts the guide hid
};

}  // namespace quabon
