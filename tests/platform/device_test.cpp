#include <gtest/gtest.h>

#include "engine/main_thread_queue.h"
#include "platform/device/device.h"

namespace platform {
namespace {

TEST(DeviceTest, SystemLanguageComesFromTheLocale) {
    struct Case {
        const char* locale;
        const char* code;
    } cases[] = {{"ar_EG.UTF-8", "ar"}, {"tr_TR", "tr"}, {"pt_BR.utf8", "pt"}, {"de", "de"},
                 {"C", "en"},           {"POSIX", "en"}, {"", "en"},          {"C.UTF-8", "en"}};
    // The language is the part before the underscore or dot: "pt_BR.utf8" gives "pt". The neutral
    // locales C and POSIX, with or without an encoding, and an empty one fall back to "en".
    for (const auto& c : cases) EXPECT_EQ(Device::language_from_locale(c.locale), c.code) << c.locale;
}

TEST(DeviceTest, OnlyWebPagesAreOpened) {
    Device device;
    std::vector<std::string> opened;
    // Records the addresses instead of starting a browser, so a refusal is also seen as a call
    // that did not happen.
    device.set_url_opener([&](const std::string& url) { opened.push_back(url); });
    EXPECT_TRUE(device.open_url("https://quabon.example/terms.html").ok());
    // The https address with a space and an option after it is refused too, so a permitted scheme
    // alone is not enough.
    for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "https://x/ --new-window", "mailto:a@b", ""})
        EXPECT_FALSE(device.open_url(refused).ok()) << refused;
    EXPECT_EQ(opened, std::vector<std::string>{"https://quabon.example/terms.html"});
}

TEST(DeviceTest, SafeAreaDefaultsToTheWholeScreen) {
    Device device;
    device.set_screen_size(1080, 2400);
    EXPECT_EQ(device.safe_area(), (ScreenRect{0, 0, 1080, 2400}));
    // An explicit area replaces the default: here 80 are cut off at the top and bottom, 2400 - 160
    // = 2240.
    device.set_safe_area(ScreenRect{0, 80, 1080, 2240});
    EXPECT_EQ(device.safe_area().y, 80);
}

TEST(DeviceTest, GalleryPickFromTheCommandLineArrivesInALaterFrame) {
    PlatformOptions options;
    options.gallery_pick = "/tmp/picture.png";
    Device device(options);
    auto pick = device.pick_gallery_picture();
    // The result must be pending even though the path is already known, so callers can attach
    // their handlers first.
    EXPECT_FALSE(pick->done());
    engine::MainThreadQueue::instance().drain();
    ASSERT_TRUE(pick->done());
    EXPECT_EQ(pick->value(), std::filesystem::path("/tmp/picture.png"));

    // With no pick given, a headless device completes with an empty value. A caller waiting for
    // the result therefore gets an answer instead of hanging.
    options.gallery_pick.reset();
    options.headless = true;
    Device headless(options);
    auto none = headless.pick_gallery_picture();
    engine::MainThreadQueue::instance().drain();
    ASSERT_TRUE(none->done());
    EXPECT_FALSE(none->value().has_value());
}

TEST(DeviceTest, TheChoosersFilterOffersTheAskedTypeOnly) {
    // Patterns are listed in lower and upper case, so a file named in capitals is offered as well.
    EXPECT_EQ(Device::gallery_filter("image/png"), "PNG pictures | *.png *.PNG");
    EXPECT_EQ(Device::gallery_filter("image/jpeg"), "JPEG pictures | *.jpg *.jpeg *.JPG *.JPEG");
    EXPECT_EQ(Device::gallery_filter("image/*"), "Pictures | *.png *.jpg *.jpeg *.PNG *.JPG *.JPEG");
}

}  // namespace
}  // namespace platform
