/*
 * Covers scene changes with planets and a progress bar, then sends the player to the place a
 * finished game asked for. LoadSuitableScene runs a routine that waits for the load, clears the
 * overlay and applies the return flags; LoadMainScene waits for the scene event instead and
 * applies none. LoadOnlineScene loads nothing and only plays a timed bar.
 */
#include "app/ui_loading.h"

#include "app/house_ad_destination.h"

#include <algorithm>

#include "app/game_manager_script.h"
#include "app/ui_manageer.h"
#include "engine/scene_manager.h"
#include "engine/ui/ui_tweens.h"

namespace quabon {

// LoadOnlineScene starts InitLevel by its name, so the routine has to be registered here under
// that name.
void UILoading::RegisterOperations(engine::OperationTable& table) { ENGINE_ROUTINE(table, InitLevel); }

void UILoading::Start() {
    SetBar(0);
    ShowPlanets(false);
}

void UILoading::SetBar(float value) {
    if (loadingBar) loadingBar->SetFillAmount(value);
}

void UILoading::ShowPlanets(bool shown) {
    if (LoadingPlanets) LoadingPlanets->SetActive(shown);
}

void UILoading::LoadMainScene() {
    ShowPlanets(true);
    auto operation = engine::SceneManager::LoadSceneAsync("MainScene");
    if (operation) SetBar(operation->progress());
    engine::SceneManager::sceneLoaded.Add(this, &UILoading::OnMainSceneLoaded);
}

void UILoading::OnMainSceneLoaded(engine::Scene scene, engine::LoadSceneMode) {
    // Other scenes may finish loading first; the listener stays until the right one arrives and
    // then removes itself.
    if (scene.name() != "MainScene") return;
    engine::SceneManager::sceneLoaded.Remove(this, &UILoading::OnMainSceneLoaded);
    ShowPlanets(false);
    SetBar(0);
}

void UILoading::LoadSuitableScene(const std::string& sceneName) {
    ShowPlanets(true);
    StartRoutine(LoadSuitableRoutine(sceneName));
}

engine::Routine UILoading::LoadSuitableRoutine(std::string sceneName) {
    auto operation = engine::SceneManager::LoadSceneAsync(sceneName);
    float fill = 0;
    SetBar(0);
    // The bar grows by frame count, not by real progress, and may stand full while the load goes
    // on. A null operation skips the wait, yet the steps below still run.
    while (operation && !operation->isDone()) {
        co_await engine::NextFrame{};
        fill += kFillPerFrame;
        SetBar(std::min(fill, 1.0f));
    }
    ShowPlanets(false);
    SetBar(0);
    // Has to follow the wait, because the flags act on the UI_Manager object of the loaded scene.
    ApplyReturnFlags();
    if (GameManagerScript::Instance)
        GameManagerScript::Instance->IsGameSceneLoaded = sceneName == "InGame" || sceneName == "Online";
}

void UILoading::ApplyReturnFlags() {
    auto game = GameManagerScript::Instance;
    if (!game) return;
    // A flag waits for its screen: when the loaded scene has no main menu, its action is skipped and
    // the flag stays for the next load of "MainScene".
    auto menu = [this]() -> UI_Manageer* {
        // Looked up anew on each call, so a menu from an earlier scene is not reused.
        auto object = engine::GameObject::Find("UI_Manager");
        UIManagerScript = object ? object->GetComponent<UI_Manageer>() : nullptr;
        return UIManagerScript.get();
    };
    if (game->returnFromIngameToCampign) {
        if (auto* m = menu()) {
            // Cleared before the call, so this return is acted on once.
            game->returnFromIngameToCampign = false;
            m->Play(false, false);
        }
    }
    if (game->returnFromIngameToOnline) {
        if (auto* m = menu()) {
            game->returnFromIngameToOnline = false;
            m->Competitive(false);
        }
    }
    if (game->returnFromIngameToDailyChallenge)
        if (auto* m = menu()) m->Play(false, true);
    if (game->returnFromIngameToPlanet)
        if (auto* m = menu()) m->Play(false, false);
    if (game->returnFromIngameForTutorial)
        if (auto* m = menu()) m->ShowMilkyTutorial();
    if (game->returnFromIngameForOnlineTutorial)
        if (auto* m = menu()) m->StartOnlineTutorial();
    if (game->returnFromIngameForDailyTutorial)
        if (auto* m = menu()) m->ShowAlioForDailyTutorial();
    if (auto* m = menu()) OpenWaitingHouseAdDestination(*m);
}

void UILoading::LoadOnlineScene() { StartRoutine("InitLevel"); }

engine::Routine UILoading::InitLevel() {
    // Four steps of one second each, then one more for the full bar: five seconds in all.
    for (float value : {0.2f, 0.4f, 0.6f, 0.8f}) {
        PlayPlanets(true, value);
        co_await engine::WaitForSeconds{1};
    }
    PlayPlanets(false, 1);
    co_await engine::WaitForSeconds{1};
}

void UILoading::PlayPlanets(bool state, float value) {
    ShowPlanets(state);
    if (!loadingBar) return;
    // The callback holds its own reference and tests it, since the bar may be gone when the 0.2
    // second tween ends.
    engine::Ref<ui::Image> bar = loadingBar;
    ui::UITweens::FillAmount(loadingBar.get(), value, 0.2f).OnComplete([bar, state] {
        if (!state && bar) bar->SetFillAmount(0);
    });
}

}  // namespace quabon
