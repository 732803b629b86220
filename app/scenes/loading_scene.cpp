#include "app/audio_manager_script.h"
#include "app/game_manager_script.h"
#include "app/http_requester.h"
#include "app/load_main_scene_after_splash.h"
#include "app/scenes/game_scenes.h"
#include "app/scenes/scene_parts.h"
#include "app/ui_loading.h"
#include "career/career_levels_manager.h"
#include "daily/daily_challenge_manager.h"
#include "engine/ui/image.h"
#include "online/online_levels_manager.h"
#include "rewards/ad_manager.h"
#include "social/analytic_manager.h"
#include "social/connection_retry_popup_builder.h"
#include "social/facebook_manager_script.h"
#include "social/social_login_dialog.h"
#include "social/firebase_script.h"
#include "social/local_notification_sender.h"
#include "social/previous_data_popup_builder.h"
#include "social/sign_in_with_apple_manager.h"

namespace quabon {

namespace {

// The overlay's planets and bar, under the game manager's object so they last for the whole run.
engine::Ref<UILoading> BuildLoadingOverlay(engine::GameObject& manager) {
    auto overlay = MakeStretchedChild(manager, "LoadingOverlay");
    auto planets = MakeStretchedChild(*overlay, "LoadingPlanets");
    planets->AddComponent<ui::Image>()->SetSprite("LoadingPlanets");
    auto bar_object = MakeStretchedChild(*overlay, "LoadingBar");
    engine::Transform* bar_transform = bar_object->transform();
    bar_transform->SetAnchorMin({0.1f, 0.08f});
    bar_transform->SetAnchorMax({0.9f, 0.1f});
    auto bar = bar_object->AddComponent<ui::Image>();
    bar->SetSprite("ProgressFill");
    bar->SetType(ui::Image::Type::Filled);
    bar->SetFillMethod(ui::FillMethod::Horizontal);
    bar->SetFillAmount(0);

    auto loading = manager.AddComponent<UILoading>();
    loading->LoadingPlanets = planets;
    loading->loadingBar = bar;
    return loading;
}

}  // namespace

// "LoadingScene": the game manager's object, which survives every later load and carries the
// components that last for the whole run, and the start-up gate.
void BuildLoadingScene() {
    auto manager = MakeCanvasObject("GameManager", 100);
    // The social-network component wakes before the game manager, which asks it about friends.
    auto facebook = manager->AddComponent<FacebookManagerScript>();
    auto firebase = manager->AddComponent<FirebaseScript>();
    manager->AddComponent<AnalyticManager>();
    // Starts before the game manager, so the reminder that opened the game is known to the
    // analytics start; on this object focus changes reach it in every scene.
    manager->AddComponent<LocalNotificationSender>();
    auto game = manager->AddComponent<GameManagerScript>();
    manager->AddComponent<AudioManagerScript>()->AssignFromPlatform();
    manager->AddComponent<HTTPRequester>();
    manager->AddComponent<ADManager>();
    game->Loader = BuildLoadingOverlay(*manager);
    manager->AddComponent<DailyChallengeManager>();
    manager->AddComponent<CareerLevelsManager>();
    manager->AddComponent<OnlineLevelsManager>();
    BuildConnectionRetryPopup(*firebase, *manager);
    BuildPreviousDataPopup(*firebase, *manager);
    BuildSocialLoginDialog(*facebook, *manager);
    // Switches itself off at once: this platform has no Apple sign-in.
    engine::GameObject::Create("SignInWithApple")->AddComponent<SignInWithAppleManager>();

    engine::GameObject::Create("LoadMainSceneAfterSplash")->AddComponent<LoadMainSceneAfterSplash>();
}

}  // namespace quabon
