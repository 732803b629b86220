/*
 * Runs picture downloads against a local HTTP server and checks which ones are accepted. A tiny
 * PNG is encoded in memory and served as it is, padded beyond the byte limit, and beside a plain
 * text and a path with no route. Each download is started, frames are run until its result is
 * done, and only then is the value read.
 */
#include <gtest/gtest.h>

#include "platform/http/http_client.h"
#include "platform/image/picture_download.h"
#include "http_test_server.h"

namespace platform {
namespace {

std::string small_png() {
    Image image;
    image.width = 3;
    image.height = 2;
    // Four bytes a pixel: 3 * 2 * 4 = 24 bytes, all set to 200.
    image.rgba.assign(3 * 2 * 4, 200);
    auto bytes = encode_png(image);
    return std::string(bytes->begin(), bytes->end());
}

TEST(PictureDownloadTest, DownloadsDecodesAndRefusesWhatBreaksTheLimits) {
    HttpTestServer server;
    std::string png = small_png();
    server.server.Get("/avatar.png", [&](const httplib::Request&, httplib::Response& res) { res.set_content(png, "image/png"); });
    server.server.Get("/huge.png", [&](const httplib::Request&, httplib::Response& res) {
        // The body still begins with the valid PNG; the 5000 added bytes alone take it over
        // max_bytes (4096).
        res.set_content(png + std::string(5000, '\0'), "image/png");
    });
    server.server.Get("/text", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });

    HttpClient http;
    // The good picture has 3 * 2 = 6 pixels, well below 100.
    PictureDownloader downloader(http, DecodeLimits{.max_bytes = 4096, .max_pixels = 100});
    struct Case {
        const char* path;
        bool ok;
    } cases[] = {{"/avatar.png", true}, {"/huge.png", false}, {"/text", false}, {"/missing", false}};
    for (const auto& c : cases) {
        auto result = downloader.download(server.url(c.path));
        ASSERT_TRUE(run_frames_until([&] { return result->done(); })) << c.path;
        EXPECT_EQ(result->value().ok(), c.ok) << c.path;
        if (c.ok) {
            EXPECT_EQ(result->value()->image->width, 3);
            EXPECT_EQ(result->value()->bytes.size(), png.size());
        }
    }
}

}  // namespace
}  // namespace platform
