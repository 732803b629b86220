/*
 * Builds the services for one run and publishes them to game code as plain pointers, while the
 * session keeps ownership. Open starts with the platform, because its settings choose the cloud
 * backend and its folders and HTTP feed the rest. The destructor withdraws the pointers, and Start
 * registers the scenes before loading the first.
 */
#include "app/game_session.h"

#include <random>

#include "app/game_platform.h"
#include "app/scenes/game_scenes.h"
#include "engine/log.h"
#include "engine/math/random.h"
#include "engine/scene_manager.h"
#include "services/social/remote_social_network.h"
#include "online/multiplayer_service.h"
#include "services/multiplayer/local_multiplayer.h"
#include "services/multiplayer/remote_multiplayer.h"
#include "social/cloud_services.h"

namespace quabon {

namespace {

// Read as text first to tell an unset seed from a seed of 0: "0" is not empty, so it fixes the
// sequence and repeats the same numbers on every run.
void SeedRandom(const platform::Settings& settings) {
    const std::string fixed = settings.string(platform::setting::random_seed);
    if (!fixed.empty()) {
        engine::Random::InitState(static_cast<std::uint32_t>(settings.integer(platform::setting::random_seed)));
        engine::Log::info("random numbers from the fixed seed " + fixed);
        return;
    }
    std::random_device entropy;
    engine::Random::InitState(entropy());
}

}  // namespace

platform::Result<std::unique_ptr<GameSession>> GameSession::Open(const Options& options) {
    platform::PlatformOptions platform_options;
    platform_options.data_dir = options.data_dir;
    platform_options.offline = options.offline;
    platform_options.headless = options.headless;
    auto opened = platform::PlatformServices::open(platform_options);
    if (!opened) return opened.error();
    // The constructor is private, which std::make_unique could not reach.
    std::unique_ptr<GameSession> session(new GameSession);
    session->platform_ = std::move(*opened);
    if (const auto& aside = session->platform_->store().set_aside())
        engine::Log::warning("the saved profile was damaged and is kept as " + aside->filename().string() +
                             ": the game starts from the cloud record, or as a new player when there is none");
    platform::PlatformServices& p = *session->platform_;
    // The option overrides the setting, and "server" is the default when neither names a backend.
    std::string backend = options.cloud_backend.empty() ? p.settings().string("cloud_backend", "server") : options.cloud_backend;
    if (backend == "server") {
        std::string host = p.settings().string("cloud_host");
        session->cloud_ = services::CloudBackend::open_remote(host, p.http(), p.secure_store(), p.network());
        // The server hosts the social network beside the cloud.
        session->social_ = std::make_unique<services::RemoteSocialNetwork>(host, p.http(), p.secure_store());
        // Speaks over the cloud's connection, so cloud_ must be filled before this line.
        session->multiplayer_ = std::make_unique<services::RemoteMultiplayer>(*session->cloud_.connection);
    } else if (backend == "local") {
        // This branch leaves social_ empty, so SetSocial below receives null for the network.
        auto cloud = services::CloudBackend::open_local(p.data_folder(), p.secure_store(), p.network());
        if (!cloud) return cloud.error();
        session->cloud_ = std::move(*cloud);
        // Nobody else plays on this device: a search falls back to the computer opponent.
        session->multiplayer_ = std::make_unique<services::LocalMultiplayer>("local");
    } else {
        // Any other name ends here, before a global pointer has been set.
        return platform::Error{"the setting cloud_backend must be \"local\" or \"server\""};
    }
    GamePlatform::Set(session->platform_.get());
    auto reminders = p.data_folder().resolve("notifications.json");
    // The platform is already published at this point; returning destroys the session, and its
    // destructor takes that pointer back.
    if (!reminders) return reminders.error();
    session->notifications_ = std::make_unique<services::DesktopNotifications>(*reminders, options.opened_from_reminder);
    // These are borrowed pointers, valid only while the session lives.
    CloudServices::Set(session->cloud_.auth.get(), session->cloud_.database.get());
    CloudServices::SetOthers(session->cloud_.files.get(), session->cloud_.push.get(), session->cloud_.analytics.get(),
                             session->notifications_.get());
    CloudServices::SetSocial(session->cloud_.friends.get(), session->social_.get());
    MultiplayerService::Set(session->multiplayer_.get());
    if (options.seed_random) SeedRandom(p.settings());
    return session;
}

// Each pointer is cleared only if it is still this session's own, so closing an old session does
// not cut off one published after it. The body runs before the members are destroyed, so game code
// is not left with dangling pointers.
GameSession::~GameSession() {
    if (GamePlatform::GetOrNull() == platform_.get()) GamePlatform::Set(nullptr);
    if (MultiplayerService::Get() == multiplayer_.get()) MultiplayerService::Set(nullptr);
    // Open sets the three groups of cloud pointers together, so the check on auth stands for all
    // of them.
    if (CloudServices::Auth() == cloud_.auth.get()) {
        CloudServices::Set(nullptr, nullptr);
        CloudServices::SetOthers(nullptr, nullptr, nullptr, nullptr);
        CloudServices::SetSocial(nullptr, nullptr);
    }
}

void GameSession::Start() {
    // Registration goes first, so that scene 0 is known when it is asked for.
    RegisterGameScenes();
    engine::SceneManager::LoadScene(0);
}

}  // namespace quabon
