/*
 * Takes a planet icon from its locked or open picture to an open map and back. Start picks the
 * state from the player's level and subscribes to UI_Manageer::OnMapClosed; a tap builds the map
 * under Planet_Map and stores the planet's name. Close_The_Map compares the event's name with the
 * stored one, which is how a close event finds its icon. On Mercury a tap can also start a guide
 * that hides child objects, and closing the map shows them again.
 */
#include "engine/core.h"
#include "career/planet.h"

#include "app/audio_manager_script.h"
#include "app/game_manager_script.h"
#include "app/ui_manageer.h"
#include "career/planet_map_manager.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"

namespace quabon {

namespace {

void Click() {
    if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayClick();
}

// Null stands for both a missing child and a child without an Image, so callers need one test.
ui::Image* ImageOfChild(engine::Transform* t, int index) {
    engine::Transform* child = t->GetChild(index);
    return child ? child->gameObject()->GetComponent<ui::Image>().get() : nullptr;
}

}  // namespace

void Planet::Start() {
    int level = GameManagerScript::Instance ? GameManagerScript::Instance->Current_Level : 1;
    // The threshold itself opens the planet: with a minimum of 56, level 55 is locked and 56 is
    // open. Without a game manager the level counts as 1.
    Planet_Type = level < minNumberToOpenPlanet ? Type::Locked : Type::Open;
    Set_Planet_Type();
    UI_Manageer::OnMapClosed.Remove(this, &Planet::Close_The_Map);
    UI_Manageer::OnMapClosed.Add(this, &Planet::Close_The_Map);
    subscribed_ = true;
}

// The event is static and can outlive the icon, so a handler left on it could be called on a
// destroyed object.
void Planet::OnDisable() { UI_Manageer::OnMapClosed.Remove(this, &Planet::Close_The_Map); }
void Planet::OnDestroy() { UI_Manageer::OnMapClosed.Remove(this, &Planet::Close_The_Map); }

void Planet::Set_Planet_Type() {
    engine::Transform* t = transform();
    int children = t->childCount();
    if (Planet_Type == Type::Open) {
        if (children > 0) {
            // The two pictures change as a pair: if either sprite is missing, both stay as they
            // are.
            if (Open && Child_Open) {
                if (auto* image = ImageOfChild(t, 0)) image->SetSprite(Open);
                if (auto* image = ImageOfChild(t, 1)) image->SetSprite(Child_Open);
            }
        } else if (Open) {
            if (auto image = GetComponent<ui::Image>()) image->SetSprite(Open);
        }
        return;
    }
    if (children >= 2) {
        if (Locked && Child_Lock) {
            if (auto* image = ImageOfChild(t, 0)) image->SetSprite(Locked);
            if (auto* image = ImageOfChild(t, 1)) image->SetSprite(Child_Lock);
        }
    } else if (Locked) {
        if (auto* image = ImageOfChild(t, 0)) image->SetSprite(Locked);
    }
}

void Planet::OnPlanetClick() {
    if (Planet_Type == Type::Locked) return;
    std::string planet = gameObject()->name();
    // The object's name is part of the resource path, so renaming an icon changes which map it
    // loads.
    auto prefab = engine::Resources::Load<engine::Prefab>("Planets_Maps/" + planet);
    // A map template missing from the resources opens nothing.
    if (!prefab || !Planet_Map) return;
    Click();
    // Stored only once the prefab is known to exist, because Close_The_Map answers to this name.
    name = planet;
    if (Manager) Manager->GetPlanetName(name);
    // At most one map per icon: opening the planet again keeps the map that is open.
    if (instntiatedPlanet) return;
    instntiatedPlanet = engine::Instantiate(prefab, Planet_Map->transform(), false);
    instntiatedPlanet->SetName(planet);
    instntiatedPlanet->transform()->SetAsFirstSibling();
    instntiatedPlanet->transform()->SetLocalPosition({0, 0, 0});
    if (auto maps = Planet_Map->GetComponent<Planet_Map_Manager>()) {
        maps->planet = instntiatedPlanet;
        maps->Set_Close_Image();
        maps->Set_Open_Image();
    }
    auto game = GameManagerScript::Instance;
    if (planet == "Mercury" && game && game->returnFromIngameForTutorial) {
        // Cleared before the guide is shown, so one return from play shows it once.
        game->returnFromIngameForTutorial = false;
        ShowMercuryTutorial();
    }
}

void Planet::ShowMercuryTutorial() {
    // The layer starts fully transparent so that the fade below has a range to cover, from 0 to
    // 0.6.
    if (PopupLayer) PopupLayer->SetColor({0, 0, 0, 0});
    if (MercuryTutorial) MercuryTutorial->SetActive(true);
    mercuryImg = GetComponent<ui::Image>();
    if (mercuryImg) mercuryImg->SetColor({1, 1, 1, 0});
    // Only children that are active now are hidden and remembered; Close_The_Map then brings back
    // just those and leaves already hidden ones alone.
    for (int i = 0; i < 3; ++i)
        if (auto* child = transform()->GetChild(i); child && child->gameObject()->activeSelf()) {
            child->gameObject()->SetActive(false);
            hidden_for_guide_.emplace_back(child->gameObject());
        }
    if (CampignTutorial) CampignTutorial->SetActive(false);
    auto sequence = engine::Tweens::Sequence().SetTarget(this);
    if (AlioboiTutorial) sequence.Append(engine::Tweens::Scale(AlioboiTutorial->transform(), 1, 0.5f));
    // Joined rather than appended, so the fade runs alongside the half-second scale and ends with
    // it.
    if (PopupLayer) sequence.Join(ui::UITweens::Fade(PopupLayer.get(), 0.6f, 0.5f));
    sequence.OnStart([] {
        if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayRandomAlien();
    });
}

void Planet::Close_The_Map(std::string planetName, bool state) {
    // Every subscribed icon receives the event; those holding another name ignore it.
    if (planetName != name) return;
    // The flag decides only whether the click is heard; the map closes either way.
    if (state) Click();
    if (instntiatedPlanet) engine::Destroy(instntiatedPlanet.get());
    // The reference must be dropped here, since OnPlanetClick builds a new map only when it is
    // null.
    instntiatedPlanet = nullptr;
    name = "";
    // Leaving the map without playing ends the guide and gives the icon back.
    if (MercuryTutorial && MercuryTutorial->activeSelf()) {
        MercuryTutorial->SetActive(false);
        if (PopupLayer) PopupLayer->gameObject()->SetActive(false);
        for (auto& child : hidden_for_guide_)
            if (child) child->SetActive(true);
        // Emptied so that the next guide does not bring back children remembered from this one.
        hidden_for_guide_.clear();
    }
}

}  // namespace quabon
