#pragma once

#include <memory>
#include <string>

#include "engine/async_result.h"
#include "platform/common/cancellation.h"
#include "platform/common/result.h"
#include "platform/files/file_io.h"
#include "platform/image/image.h"

namespace platform {

class HttpClient;
class Settings;

// A downloaded picture: the bytes as received (to store or upload) and the decoded image.
struct DownloadedPicture {
    Bytes bytes;
    std::shared_ptr<const Image> image;
};

// Picture download by URL: GET with the picture byte limit, then decoding under the pixel limit.
// Completes in a later frame on the main thread, like every HTTP request.
class PictureDownloader {
public:
    PictureDownloader(HttpClient& http, DecodeLimits limits) : http_(http), limits_(limits) {}
    static DecodeLimits limits_from(const Settings& settings);

    engine::AsyncResultPtr<Result<DownloadedPicture>> download(const std::string& url, CancellationToken token = {});

private:
    HttpClient& http_;
    DecodeLimits limits_;
};

}  // namespace platform
