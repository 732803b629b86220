/*
 * Scrolls a planet's map to the player's level when it opens and plays an effect at that level's
 * button, and turns planets and their titles. Buttons are matched to levels by object name, which
 * must be the plain level number. Awake fetches the particle systems that Start plays. Tweens are
 * tagged with the component that began them, so it can stop its own.
 */
#include "engine/core.h"
#include "career/campign_navigation.h"

#include <charconv>
#include <string>

#include "app/game_manager_script.h"
#include "career/planet_map_manager.h"
#include "engine/game_time.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"

namespace quabon {

namespace {

// The whole name must be a number that fits an int: "12" is accepted, "12a" and an empty name are
// not.
bool ReadId(const std::string& name, int& id) {
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), id);
    return error == std::errc() && end == name.data() + name.size();
}

}  // namespace

// Clears first, so a second call does not double the list. Child order is kept, and Start takes
// the last entry as the planet's last level.
void CampignNavigation::FillList() {
    levelButtons.clear();
    if (!levelButtonsParent) return;
    engine::Transform* parent = levelButtonsParent->transform();
    for (int i = 0; i < parent->childCount(); ++i) levelButtons.emplace_back(parent->GetChild(i)->gameObject());
}

void CampignNavigation::Awake() {
    if (normalLvl) normal = normalLvl->GetComponent<engine::ParticleSystem>();
    if (tenLvl) ten = tenLvl->GetComponent<engine::ParticleSystem>();
    if (levelButtonsParent) ButtonsCanvas = levelButtonsParent->GetComponent<ui::Canvas>();
    if (ButtonsCanvas) {
        ButtonsCanvas->SetOverrideSorting(true);
        ButtonsCanvas->SetSortingOrder(2);
    }
}

void CampignNavigation::Start() {
    int current = GameManagerScript::Instance ? GameManagerScript::Instance->Current_Level : 1;
    currentLevelID = current;
    initilaPos = {0, initialYAmount, 0};
    int target = 1;
    // With a maximum of 50, level 30 scrolls to the button named "30", while level 50 or beyond
    // scrolls to the last button. If no button bears the current number, the target stays 1.
    if (current < maxLevelIDAtThisPlanet) {
        for (auto& button : levelButtons)
            if (button && button->name() == std::to_string(current)) {
                target = current;
                break;
            }
    } else if (!levelButtons.empty() && levelButtons.back()) {
        ReadId(levelButtons.back()->name(), target);
    }
    lastReachedLevelIndex = target;
    engine::GameObject* target_button = nullptr;
    for (auto& button : levelButtons) {
        int id = 0;
        if (button && ReadId(button->name(), id) && id == target) {
            target_button = button.get();
            break;
        }
    }
    if (!target_button || !scrollablePlanet) return;
    ySlidingAmount = target_button->transform()->localPosition().y;
    engine::Transform* scrolled = scrollablePlanet->transform();
    scrolled->SetLocalPosition(initilaPos);
    // The content moves opposite to the button's offset: a button at y = 1200 brings the map to y
    // = -1200.
    engine::Tweens::LocalMoveY(scrolled, -ySlidingAmount, kScrollSeconds).SetTarget(this);

    engine::Transform* buttons = LevelButtonsOf(gameObject());
    if (!buttons) return;
    engine::GameObject* current_button = nullptr;
    // Searches for the current level, not the scroll target, so a player past this planet's last
    // button gets the scroll but no effect.
    for (int i = 0; i < buttons->childCount() && !current_button; ++i)
        if (buttons->GetChild(i)->gameObject()->name() == std::to_string(current))
            current_button = buttons->GetChild(i)->gameObject();
    if (!current_button) return;
    auto image = current_button->GetComponent<ui::Image>();
    if (!image) return;
    engine::Ref<engine::GameObject> effect;
    engine::Ref<engine::ParticleSystem> particles;
    // The sprite on the button decides which effect plays; with any other sprite there is none.
    if (image->sprite().name == "earth-single-level-solved") {
        effect = normalLvl;
        particles = normal;
    } else if (image->sprite().name == "earth_10s_level_solved") {
        effect = tenLvl;
        particles = ten;
    } else {
        return;
    }
    if (!effect) return;
    effect->SetActive(true);
    engine::Vector3 at = current_button->transform()->localPosition();
    effect->transform()->SetLocalPosition({at.x, at.y - 20, 0});
    if (particles) particles->Play();
}

// The scroll may still be running when the map is destroyed, and its tween must not outlive this
// component.
void CampignNavigation::OnDestroy() { engine::Tweens::Kill(this); }

void PlanetTitleRotator::OnEnable() {
    engine::Transform* t = transform();
    // Two turns of 20 seconds each, repeated without end until OnDisable kills them.
    engine::Tweens::Sequence()
        .Append(engine::Tweens::LocalRotate(t, firstDegree, 20))
        .Append(engine::Tweens::LocalRotate(t, secondDegree, 20))
        .SetLoops(-1, engine::LoopType::Restart)
        .SetTarget(this);
}

void PlanetTitleRotator::OnDisable() {
    // The angle at which a full swing ends, so the next OnEnable starts from the same place as a
    // repeat of the loop.
    transform()->SetLocalRotationZ(secondDegree);
    // Only the swing's own tweens: a map closing must not stop a page move or a fade elsewhere.
    engine::Tweens::Kill(this);
}

void PlanetsRotator::Update() {
    engine::Transform* t = transform();
    // Scaled by frame time, so the turn does not depend on frame rate: speed 6 adds 0.1 in a frame
    // of 1/60 second.
    t->SetLocalRotationZ(t->localEulerAngles().z + speed * engine::Time::deltaTime());
}

}  // namespace quabon
