#pragma once

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/common/result.h"
#include "platform/config/platform_options.h"
#include "platform/config/settings.h"
#include "platform/device/device.h"
#include "platform/device/network_status.h"
#include "platform/device/secure_store.h"
#include "platform/files/data_folder.h"
#include "platform/http/http_client.h"
#include "platform/image/picture_download.h"
#include "platform/log/log_setup.h"
#include "platform/storage/key_value_store.h"
#include "platform/text/localization.h"

namespace platform {

// Every platform service of one run, opened in dependency order from the app's options: settings
// and assets from the assets folder, the log, the key-value store and secure storage in the data
// folder, HTTP with the settings' time-outs, reachability with --offline applied.
class PlatformServices {
public:
    static Result<std::unique_ptr<PlatformServices>> open(const PlatformOptions& options);
    ~PlatformServices();

    Settings& settings() { return settings_; }
    const DataFolder& data_folder() const { return *data_folder_; }
    KeyValueStore& store() { return *store_; }
    SecureStore& secure_store() { return *secure_store_; }
    NetworkStatus& network() { return NetworkStatus::shared(); }
    HttpClient& http() { return *http_; }
    PictureDownloader& pictures() { return *pictures_; }
    Device& device() { return *device_; }
    Localization& localization() { return *localization_; }
    const ClipLibrary& clips() const { return *clips_; }
    AudioBackend& audio_backend() { return *audio_backend_; }
    AudioSource& music() { return *music_; }
    AudioSource& effects() { return *effects_; }

private:
    PlatformServices() = default;

    Settings settings_;
    std::optional<DataFolder> data_folder_;
    std::unique_ptr<LogSetup> log_;
    std::unique_ptr<KeyValueStore> store_;
    std::optional<SecureStore> secure_store_;
    std::unique_ptr<HttpClient> http_;
    std::unique_ptr<PictureDownloader> pictures_;
    std::unique_ptr<Device> device_;
    std::unique_ptr<Localization> localization_;
    std::optional<ClipLibrary> clips_;
    std::unique_ptr<AudioBackend> audio_backend_;
    std::unique_ptr<AudioSource> music_;
    std::unique_ptr<AudioSource> effects_;
};

}  // namespace platform
