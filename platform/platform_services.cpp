/*
 * Builds the services of one run in a fixed order and takes them down in another. Settings come
 * first because the log, HTTP and picture limits are made from them; the data folder follows, as
 * the log and both stores live under its root. The first step that fails ends open() with its
 * error, and the destructor then runs on the half-built object, where resetting a null pointer
 * does nothing.
 */
#include "platform/platform_services.h"

#include "platform/config/paths.h"

namespace platform {

Result<std::unique_ptr<PlatformServices>> PlatformServices::open(const PlatformOptions& options) {
    std::unique_ptr<PlatformServices> services(new PlatformServices);
    std::filesystem::path assets = options.assets_dir.empty() ? assets_dir() : options.assets_dir;
    std::filesystem::path data = options.data_dir.empty() ? default_data_dir() : options.data_dir;

    auto settings = Settings::load(assets / "settings.json");
    if (!settings) return settings.error();
    services->settings_ = std::move(*settings);

    auto folder = DataFolder::open(data);
    if (!folder) return folder.error();
    services->data_folder_.emplace(std::move(*folder));

    // Installed before the stores open, so a warning about a damaged prefs.db reaches the log file
    // too.
    auto log = LogSetup::install(services->data_folder_->root(), services->settings_);
    if (!log) return log.error();
    services->log_ = std::move(*log);

    // Network state is one object shared by the process; the offline flag is set before the HTTP
    // client receives its address.
    NetworkStatus::shared().set_offline(options.offline);

    auto store = KeyValueStore::open(services->data_folder_->root() / "prefs.db");
    if (!store) return store.error();
    services->store_ = std::move(*store);

    auto secure = SecureStore::open(services->data_folder_->root() / "secure.json");
    if (!secure) return secure.error();
    services->secure_store_.emplace(std::move(*secure));

    services->http_ = std::make_unique<HttpClient>(HttpClientConfig::from(services->settings_), &NetworkStatus::shared());
    services->pictures_ =
        std::make_unique<PictureDownloader>(*services->http_, PictureDownloader::limits_from(services->settings_));
    services->device_ = std::make_unique<Device>(options);

    auto localization = Localization::load(assets / "localization");
    if (!localization) return localization.error();
    services->localization_ = std::move(*localization);

    auto clips = ClipLibrary::load(assets / "audio");
    if (!clips) return clips.error();
    services->clips_.emplace(std::move(*clips));
    // Both sources are built on this one back end, so it has to exist before them.
    services->audio_backend_ = make_audio_backend(options.headless);
    services->music_ = std::make_unique<AudioSource>(*services->audio_backend_, "music");
    services->effects_ = std::make_unique<AudioSource>(*services->audio_backend_, "effects");
    return services;
}

PlatformServices::~PlatformServices() {
    // Sources before their back end, the store's last save before the log goes.
    music_.reset();
    effects_.reset();
    audio_backend_.reset();
    http_.reset();
    // This runs ~KeyValueStore, which saves pending changes and reports a failure through
    // engine::Log; the log's sink must still be installed then.
    store_.reset();
    log_.reset();
}

}  // namespace platform
