#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "engine/async_result.h"
#include "platform/common/result.h"
#include "platform/config/platform_options.h"

namespace platform {

// A rectangle in screen pixels, origin bottom-left.
struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ScreenRect&) const = default;
};

struct Acceleration {
    float x = 0, y = 0, z = 0;
};

// Device services as the desktop offers them. The window back end reports the screen size and safe
// area; the rest are stand-ins that behave like a phone would: vibration and tilt are recorded or
// set by tests, the gallery picker is a file chooser or a path from the command line.
class Device {
public:
    explicit Device(const PlatformOptions& options = {});

    int screen_width() const { return screen_width_; }
    int screen_height() const { return screen_height_; }
    // Also resets the safe area to the whole screen unless one was set.
    void set_screen_size(int width, int height);
    ScreenRect safe_area() const;
    void set_safe_area(std::optional<ScreenRect> area);

    // Two-letter code of the system language, from LC_ALL, LC_MESSAGES or LANG; "en" when unknown.
    std::string system_language() const;
    static std::string language_from_locale(std::string_view locale);

    // The version string of this build.
    static std::string application_version();

    // Keeps the screen from dimming (the sleep timeout set to never).
    void set_keep_screen_awake(bool awake);
    bool keep_screen_awake() const { return keep_awake_; }

    // Opens an http or https page in the browser (xdg-open, started without a shell). In headless
    // runs, or with an opener set by a test, the address goes there instead.
    Status open_url(std::string_view url);
    void set_url_opener(std::function<void(const std::string&)> opener) { url_opener_ = std::move(opener); }

    // Asks the frame loop to end the run.
    void quit() { quit_requested_ = true; }
    bool quit_requested() const { return quit_requested_; }

    void vibrate() { ++vibrations_; }
    int vibration_count() const { return vibrations_; }

    // In units of gravity; a desktop lies still, so zero unless a test tilts it.
    Acceleration acceleration() const { return acceleration_; }
    void set_acceleration(Acceleration value) { acceleration_ = value; }

    // What a gallery picker is asked to show: its title and the media type of the files it offers.
    struct GalleryRequest {
        std::string title;
        std::string type;  // "image/png", "image/jpeg" or "image/*"
    };
    // The path of a picture the player chose, or none when cancelled; completes in a later frame.
    engine::AsyncResultPtr<std::optional<std::filesystem::path>> pick_gallery_picture(GalleryRequest request = {});
    // The request of the last picker opened.
    const std::optional<GalleryRequest>& last_gallery_request() const { return last_gallery_request_; }
    // The chooser's file filter for a media type ("Pictures | *.png").
    static std::string gallery_filter(std::string_view type);
    // The picker's answer from now on, as --gallery-pick gives it (tests).
    void set_gallery_pick(std::optional<std::filesystem::path> pick) { gallery_pick_ = std::move(pick); }

private:
    bool headless_;
    std::optional<std::filesystem::path> gallery_pick_;
    std::optional<GalleryRequest> last_gallery_request_;
    int screen_width_ = 1080;
    int screen_height_ = 1920;
    std::optional<ScreenRect> safe_area_;
    bool keep_awake_ = false;
    bool quit_requested_ = false;
    int vibrations_ = 0;
    Acceleration acceleration_;
    std::function<void(const std::string&)> url_opener_;
};

}  // namespace platform
