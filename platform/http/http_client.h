#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/async_result.h"
#include "engine/main_thread_queue.h"
#include "platform/common/cancellation.h"
#include "platform/http/http_types.h"

namespace platform {

class NetworkStatus;
class Settings;

struct HttpClientConfig {
    std::chrono::milliseconds connect_timeout{10000};
    std::chrono::milliseconds total_timeout{30000};
    std::size_t max_body_bytes = 8 * 1024 * 1024;
    std::string ca_file;  // PEM certificates trusted for HTTPS in place of the system's; empty: the system's

    static HttpClientConfig from(const Settings& settings);
};

// HTTP on libcurl. Requests run on one worker thread; each completion is posted to the main-thread
// queue and so runs in a later frame, never inside send(). A completion whose cancellation token was
// cancelled by then is dropped (the result stays pending). Destroying the client abandons the
// requests in flight the same way. URLs and queries are never logged: they can carry API keys.
class HttpClient {
public:
    explicit HttpClient(HttpClientConfig config = {}, NetworkStatus* network = nullptr,
                        engine::MainThreadQueue& queue = engine::MainThreadQueue::instance());
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    engine::AsyncResultPtr<HttpResponse> send(HttpRequest request, CancellationToken token = {});
    engine::AsyncResultPtr<HttpResponse> get(std::string url, KeyValues query = {}, KeyValues headers = {},
                                             CancellationToken token = {});
    engine::AsyncResultPtr<HttpResponse> post_form(std::string url, KeyValues fields, KeyValues headers = {},
                                                   CancellationToken token = {});

    const HttpClientConfig& config() const { return config_; }
    std::size_t in_flight() const;

    // The URL with the query appended ("?" or "&"), keys and values percent-encoded.
    static std::string build_url(const std::string& url, const KeyValues& query);

    struct Transfer;  // one request on the worker; defined in the .cpp

private:
    void run();
    void finish(Transfer& transfer);
    void post_completion(engine::AsyncResultPtr<HttpResponse> result, CancellationToken token, HttpResponse response);

    HttpClientConfig config_;
    NetworkStatus* network_;
    engine::MainThreadQueue& queue_;
    void* multi_ = nullptr;

    mutable std::mutex mutex_;
    std::vector<std::unique_ptr<Transfer>> incoming_;
    std::size_t in_flight_ = 0;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace platform
