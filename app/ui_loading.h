#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/scene.h"
#include "engine/ui/image.h"

namespace quabon {

class UI_Manageer;

// The loading overlay: animated planets and a progress bar, shown while scenes load and used by
// every subsystem as its wait indicator. Lives on the game manager's object.
class UILoading : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> LoadingPlanets;
    engine::Ref<ui::Image> loadingBar;
    engine::Ref<UI_Manageer> UIManagerScript;

    // Bar growth per frame while a scene loads under the overlay: full after 29 frames.
    static constexpr float kFillPerFrame = 0.035f;

    void Start() override;

    // Start-up only: "MainScene" under the overlay, without the return flags.
    void LoadMainScene();
    // Any scene under the overlay, then the return flags.
    void LoadSuitableScene(const std::string& sceneName);
    // The timed progress shown after the multiplayer service has loaded "Online".
    void LoadOnlineScene();
    void PlayPlanets(bool state, float value);

protected:
    void RegisterOperations(engine::OperationTable& table) override;

private:
    engine::Routine LoadSuitableRoutine(std::string sceneName);
    engine::Routine InitLevel();
    void OnMainSceneLoaded(engine::Scene scene, engine::LoadSceneMode mode);
    void ApplyReturnFlags();
    void SetBar(float value);
    void ShowPlanets(bool shown);
};

}  // namespace quabon
