#pragma once

#include <vector>

#include "engine/behaviour.h"
#include "engine/math/vector.h"
#include "engine/particles/particle_system.h"
#include "engine/ref.h"
#include "engine/ui/canvas.h"

namespace quabon {

// On a planet map's root: scrolls the map to the player's current level and marks its button.
class CampignNavigation : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> scrollablePlanet;
    engine::Ref<engine::GameObject> levelButtonsParent;
    std::vector<engine::Ref<engine::GameObject>> levelButtons;
    int maxLevelIDAtThisPlanet = 0;
    float initialYAmount = 0;
    engine::Ref<engine::GameObject> normalLvl, tenLvl;
    engine::Ref<engine::ParticleSystem> normal, ten;
    engine::Ref<ui::Canvas> ButtonsCanvas;
    engine::Vector3 initilaPos{};
    int lastReachedLevelIndex = 0;
    int currentLevelID = 0;
    float ySlidingAmount = 0;

    static constexpr float kScrollSeconds = 1.5f;

    void FillList();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

// The planet title's slow swing back and forth.
class PlanetTitleRotator : public engine::Behaviour {
public:
    float firstDegree = 6;
    float secondDegree = -6;

    void OnEnable() override;
    void OnDisable() override;
};

// A planet picture turning at a steady speed.
class PlanetsRotator : public engine::Behaviour {
public:
    float speed = 4;  // degrees per second

    void Update() override;
};

}  // namespace quabon
