#pragma once

#include "engine/behaviour.h"

namespace quabon {

// The first scene's loading animation: once it shows, it loads "LoadingScene".
class LoadingAnimationBar : public engine::Behaviour {
public:
    void Start() override { LoadGame(); }
    void LoadGame();

protected:
    void RegisterOperations(engine::OperationTable& table) override;
};

// Puts the first scene's planets in front of (sorting order 4) or behind (2) the other layers.
class LoadingAnimationScript : public engine::Behaviour {
public:
    void MakePlanetAbove();
    void MakePlanetBehind();

protected:
    void RegisterOperations(engine::OperationTable& table) override;
};

}  // namespace quabon
