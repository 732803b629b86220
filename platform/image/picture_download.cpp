/*
 * Fetches a picture over HTTP and decodes it. download sends the request under the byte limit and
 * returns a pending result at once; the HTTP completion later fills it with an error or with the
 * picture.
 */
#include "platform/image/picture_download.h"

#include "platform/config/settings.h"
#include "platform/http/http_client.h"

namespace platform {

DecodeLimits PictureDownloader::limits_from(const Settings& settings) {
    DecodeLimits limits;
    // The built-in limits serve as fallbacks, and a zero or negative setting leaves them in place
    // instead of turning into a huge size_t.
    int bytes = settings.integer(setting::picture_max_bytes, static_cast<int>(limits.max_bytes));
    int pixels = settings.integer(setting::picture_max_pixels, static_cast<int>(limits.max_pixels));
    if (bytes > 0) limits.max_bytes = static_cast<std::size_t>(bytes);
    if (pixels > 0) limits.max_pixels = static_cast<std::size_t>(pixels);
    return limits;
}

engine::AsyncResultPtr<Result<DownloadedPicture>> PictureDownloader::download(const std::string& url,
                                                                              CancellationToken token) {
    auto result = engine::make_async_result<Result<DownloadedPicture>>();
    HttpRequest request;
    request.url = url;
    request.max_body_bytes = limits_.max_bytes;
    // Copied so that the callback does not capture this and needs nothing from the downloader when
    // it runs.
    DecodeLimits limits = limits_;
    // The HTTP completion already runs on the main thread in a later frame, and only when the token
    // holds; completing from it keeps both promises.
    http_.send(std::move(request), token)->then([result, limits](const HttpResponse& response) {
        if (response.transport_failed()) {
            result->complete(Error{"picture download failed: " + response.error});
            return;
        }
        if (response.http_error()) {
            result->complete(Error{"picture download failed with status " + std::to_string(response.status)});
            return;
        }
        // Any status below 400 gets this far, so it is the decoder that refuses a body that is no
        // picture.
        Bytes bytes(response.body.begin(), response.body.end());
        auto image = decode_image(bytes, limits);
        if (!image) {
            result->complete(image.error());
            return;
        }
        result->complete(DownloadedPicture{std::move(bytes), std::make_shared<const Image>(std::move(*image))});
    });
    return result;
}

}  // namespace platform
