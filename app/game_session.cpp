#include "app/game_session.h"

#include "app/game_platform.h"
#include "app/scenes/game_scenes.h"
#include "engine/log.h"
#include "engine/scene_manager.h"
#include "social/cloud_services.h"

namespace quabon {

platform::Result<std::unique_ptr<GameSession>> GameSession::Open(const Options& options) {
    platform::PlatformOptions platform_options;
    platform_options.data_dir = options.data_dir;
    platform_options.offline = options.offline;
    platform_options.headless = options.headless;
    auto opened = platform::PlatformServices::open(platform_options);
    if (!opened) return opened.error();
    std::unique_ptr<GameSession> session(new GameSession);
    session->platform_ = std::move(*opened);
    if (const auto& aside = session->platform_->store().set_aside())
        engine::Log::warning("the saved profile was damaged and is kept as " + aside->filename().string() +
                             ": the game starts from the cloud record, or as a new player when there is none");
    auto cloud = services::LocalCloud::open(session->platform_->data_folder(), session->platform_->secure_store(),
                                            session->platform_->network());
    if (!cloud) return cloud.error();
    session->cloud_ = std::move(*cloud);
    GamePlatform::Set(session->platform_.get());
    CloudServices::Set(session->cloud_.auth.get(), session->cloud_.database.get());
    return session;
}

GameSession::~GameSession() {
    if (GamePlatform::GetOrNull() == platform_.get()) GamePlatform::Set(nullptr);
    if (CloudServices::Auth() == cloud_.auth.get()) CloudServices::Set(nullptr, nullptr);
}

void GameSession::Start() {
    RegisterGameScenes();
    engine::SceneManager::LoadScene(0);
}

}  // namespace quabon
