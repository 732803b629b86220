#pragma once

#include "engine/behaviour.h"
#include "engine/scene.h"
#include "engine/ui/image.h"

namespace quabon {

// The first scene's object that stays over the load of "LoadingScene" and goes 1 s after it.
class FireGame : public engine::Behaviour {
public:
    engine::Ref<ui::Image> Img;

    static constexpr float kLingerSeconds = 1;

    void Start() override;
    void OnDestroy() override;

private:
    void OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode mode);
};

}  // namespace quabon
