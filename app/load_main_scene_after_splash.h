#pragma once

#include "engine/behaviour.h"

namespace quabon {

// The start-up gate of "LoadingScene": once the profile is settled it opens the first screen. It acts
// only while "LoadingScene" is shown.
class LoadMainSceneAfterSplash : public engine::Behaviour {
public:
    bool CanLoadMainScene = false;

    // How long start-up waits for the cloud to settle the profile before it goes on with the
    // profile on this device, in real seconds.
    static constexpr float kProfileTimeoutSeconds = 20;

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    void LoadGameAfterSplash(bool status);

protected:
    void RegisterOperations(engine::OperationTable& table) override;

private:
    void ProfileTimedOut();
    void GoOnWithLocalProfile();
    void OpenFirstScreen();
    bool opened_ = false;
};

}  // namespace quabon
