/*
 * Runs HTTP requests on one worker thread and hands the answers back through the main thread's
 * queue. send checks the address and the network state, builds a Transfer and puts it in
 * incoming_; the worker takes it from there, drives it with curl and passes it to finish. mutex_
 * guards incoming_, in_flight_ and stopping_, while the active transfers belong to the worker
 * alone. A cancelled request gets no completion. The destructor stops the worker, and transfers
 * still unfinished then are dropped without one.
 */
#include "platform/http/http_client.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>

#include <curl/curl.h>

#include "engine/log.h"
#include "platform/common/percent_encoding.h"
#include "platform/common/web_url.h"
#include "platform/config/settings.h"
#include "platform/device/network_status.h"

namespace platform {

// Owns what curl points at during a request. curl doesn't copy the post body, the header list or
// the error buffer, and the callbacks hold the Transfer's address, so it stays behind a unique_ptr
// and must outlive its handle's time in the multi handle.
struct HttpClient::Transfer {
    CURL* easy = nullptr;
    curl_slist* header_list = nullptr;
    std::string url;
    std::string post_body;
    std::size_t max_body_bytes = 0;
    // Set by on_body, since curl itself then reports just a write error.
    bool too_large = false;
    CancellationToken token;
    engine::AsyncResultPtr<HttpResponse> result;
    HttpResponse response;
    char error_buffer[CURL_ERROR_SIZE] = {};

    // The handle goes first because it refers to the header list. Freeing a null list is allowed.
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(header_list);
    }
};

namespace {

void global_init() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Returning less than n makes curl stop. With a limit of 100 and 90 bytes held, a chunk of 10 is
// kept and one of 20 is refused whole.
std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<HttpClient::Transfer*>(user);
    std::size_t n = size * count;
    if (transfer.response.body.size() + n > transfer.max_body_bytes) {
        transfer.too_large = true;
        return 0;
    }
    transfer.response.body.append(data, n);
    return n;
}

// Gets one header line per call and returns n even for lines it skips, as less would abort the
// transfer. "Content-Type: text/html" is stored as content-type and text/html; repeated headers
// stay separate entries.
std::size_t on_header(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<HttpClient::Transfer*>(user);
    std::size_t n = size * count;
    std::string_view line(data, n);
    // A new status line starts the headers of the next answer (after a redirect).
    if (line.starts_with("HTTP/")) {
        transfer.response.headers.clear();
        return n;
    }
    auto colon = line.find(':');
    if (colon == std::string_view::npos) return n;
    std::string name(line.substr(0, colon));
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
    while (!value.empty() && (value.back() == '\r' || value.back() == '\n' || value.back() == ' ')) value.remove_suffix(1);
    transfer.response.headers.emplace_back(std::move(name), std::string(value));
    return n;
}

// A nonzero return makes curl abort, which is how cancelling stops a request already under way.
int on_progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto& transfer = *static_cast<HttpClient::Transfer*>(user);
    return transfer.token.cancelled() ? 1 : 0;
}

HttpFailure failure_of(CURLcode code, bool too_large) {
    // The flag is tested first, as the write error it causes would otherwise count as Transport.
    if (too_large || code == CURLE_FILESIZE_EXCEEDED) return HttpFailure::TooLarge;
    switch (code) {
        case CURLE_OK: return HttpFailure::None;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_CONNECT: return HttpFailure::Connect;
        case CURLE_OPERATION_TIMEDOUT: return HttpFailure::Timeout;
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT: return HttpFailure::InvalidUrl;
        default: return HttpFailure::Transport;
    }
}

}  // namespace

HttpClientConfig HttpClientConfig::from(const Settings& settings) {
    HttpClientConfig config;
    config.connect_timeout = std::chrono::milliseconds(
        settings.integer(setting::http_connect_timeout_ms, static_cast<int>(config.connect_timeout.count())));
    config.total_timeout = std::chrono::milliseconds(
        settings.integer(setting::http_total_timeout_ms, static_cast<int>(config.total_timeout.count())));
    int max_body = settings.integer(setting::http_max_body_bytes, static_cast<int>(config.max_body_bytes));
    // Zero or a negative number keeps the default; cast to size_t, -1 would become a huge limit.
    if (max_body > 0) config.max_body_bytes = static_cast<std::size_t>(max_body);
    config.ca_file = settings.string(setting::http_ca_file);
    return config;
}

// Adding b=2 to p?a=1#x gives p?a=1&b=2, and to p? gives p?b=2. The fragment is cut because text
// after # isn't part of the query. With nothing to add, the address comes back unchanged, fragment
// included.
std::string HttpClient::build_url(const std::string& url, const KeyValues& query) {
    if (query.empty() || url.empty()) return url;
    std::string out = url;
    auto fragment = out.find('#');
    if (fragment != std::string::npos) out.erase(fragment);
    char joiner = out.find('?') == std::string::npos ? '?' : '&';
    if (out.back() == '?' || out.back() == '&') joiner = '\0';
    if (joiner) out += joiner;
    out += encode_query(query);
    return out;
}

HttpClient::HttpClient(HttpClientConfig config, NetworkStatus* network, engine::MainThreadQueue& queue)
    : config_(config), network_(network), queue_(queue) {
    global_init();
    multi_ = curl_multi_init();
    worker_ = std::thread([this] { run(); });
}

HttpClient::~HttpClient() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // Wakes the worker from curl_multi_poll so that join doesn't wait out its timeout. The multi
    // handle is freed after the join because the worker uses it to the end.
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    worker_.join();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

// Counts waiting and running transfers; requests that send refuses are not included.
std::size_t HttpClient::in_flight() const {
    std::lock_guard lock(mutex_);
    return in_flight_;
}

void HttpClient::post_completion(engine::AsyncResultPtr<HttpResponse> result, CancellationToken token,
                                 HttpResponse response) {
    // Captures are const in this lambda, so the response sits behind a pointer to let it be moved
    // out.
    auto shared = std::make_shared<HttpResponse>(std::move(response));
    queue_.post([result = std::move(result), token = std::move(token), shared] {
        // Checked again here, so a cancel between posting and running still holds the completion
        // back.
        if (!token.cancelled()) result->complete(std::move(*shared));
    });
}

engine::AsyncResultPtr<HttpResponse> HttpClient::get(std::string url, KeyValues query, KeyValues headers,
                                                     CancellationToken token) {
    HttpRequest request;
    request.url = std::move(url);
    request.query = std::move(query);
    request.headers = std::move(headers);
    return send(std::move(request), std::move(token));
}

engine::AsyncResultPtr<HttpResponse> HttpClient::post_form(std::string url, KeyValues fields, KeyValues headers,
                                                           CancellationToken token) {
    HttpRequest request;
    request.method = HttpMethod::Post;
    request.url = std::move(url);
    request.form = std::move(fields);
    request.headers = std::move(headers);
    return send(std::move(request), std::move(token));
}

// Returns without waiting for the network. Refused addresses and offline requests are answered
// through the queue too, so callers handle them like other failures. With a null network_ the
// offline check is skipped.
engine::AsyncResultPtr<HttpResponse> HttpClient::send(HttpRequest request, CancellationToken token) {
    auto result = engine::make_async_result<HttpResponse>();
    if (!is_web_url(request.url)) {
        HttpResponse response;
        response.failure = HttpFailure::InvalidUrl;
        response.error = "only http and https addresses are requested";
        post_completion(result, std::move(token), std::move(response));
        return result;
    }
    if (network_ && network_->offline()) {
        HttpResponse response;
        response.failure = HttpFailure::Offline;
        response.error = "the internet is switched off";
        post_completion(result, std::move(token), std::move(response));
        return result;
    }

    auto transfer = std::make_unique<Transfer>();
    transfer->easy = curl_easy_init();
    transfer->url = build_url(request.url, request.query);
    transfer->max_body_bytes = request.max_body_bytes.value_or(config_.max_body_bytes);
    transfer->token = std::move(token);
    transfer->result = result;
    CURL* easy = transfer->easy;
    auto connect_timeout = request.connect_timeout.value_or(config_.connect_timeout);
    auto total_timeout = request.total_timeout.value_or(config_.total_timeout);

    curl_easy_setopt(easy, CURLOPT_URL, transfer->url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // is_web_url saw just the first address, so redirects are held to the same two schemes here.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    if (!config_.ca_file.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, config_.ca_file.c_str());
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "quabon/" QUABON_VERSION);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connect_timeout.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(total_timeout.count()));
    // Refuses early when the server announces a larger size; on_body catches answers that announce
    // none.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer->max_body_bytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, on_body);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, on_header);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
    // Progress calls are off by default in curl; without this on_progress wouldn't run and a
    // cancel couldn't stop the transfer.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, on_progress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error_buffer);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    for (const auto& [name, value] : request.headers) {
        std::string line = name + ": " + value;
        transfer->header_list = curl_slist_append(transfer->header_list, line.c_str());
    }
    if (transfer->header_list) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->header_list);
    if (request.method == HttpMethod::Post) {
        // A given body wins over the form fields. Its size is passed explicitly below, so it may
        // contain zero bytes.
        transfer->post_body = request.body ? *request.body : encode_query(request.form);
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->post_body.c_str());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->post_body.size()));
    }

    {
        // From here the worker owns the transfer. Queueing and counting share one lock, so the
        // worker can't count it down before it was counted up.
        std::lock_guard lock(mutex_);
        incoming_.push_back(std::move(transfer));
        ++in_flight_;
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    return result;
}

void HttpClient::finish(Transfer& transfer) {
    if (!transfer.token.cancelled())
        post_completion(std::move(transfer.result), std::move(transfer.token), std::move(transfer.response));
    // Counted down only after the post, so a caller seeing zero finds every completion queued.
    std::lock_guard lock(mutex_);
    --in_flight_;
}

void HttpClient::run() {
    auto* multi = static_cast<CURLM*>(multi_);
    std::map<CURL*, std::unique_ptr<Transfer>> active;
    for (;;) {
        std::vector<std::unique_ptr<Transfer>> arrived;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) break;
            // Swapped out so that the lock is free while curl works and send doesn't have to wait
            // for it.
            arrived.swap(incoming_);
        }
        for (auto& transfer : arrived) {
            curl_multi_add_handle(multi, transfer->easy);
            // Read before the move on the next line empties the pointer.
            CURL* easy = transfer->easy;
            active.emplace(easy, std::move(transfer));
        }
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            CURL* easy = message->easy_handle;
            auto it = active.find(easy);
            if (it == active.end()) continue;
            Transfer& transfer = *it->second;
            // Copied now because the message is no longer valid once its handle is removed.
            CURLcode code = message->data.result;
            transfer.response.failure = failure_of(code, transfer.too_large);
            if (transfer.response.transport_failed()) {
                transfer.response.error = transfer.too_large ? "the answer is larger than the limit"
                                          : transfer.error_buffer[0] ? transfer.error_buffer
                                                                     : curl_easy_strerror(code);
                transfer.response.body.clear();
            } else {
                // An answer such as 404 lands here: curl reports success, so failure is None and
                // the caller learns of it from status.
                long status = 0;
                curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
                transfer.response.status = static_cast<int>(status);
            }
            curl_multi_remove_handle(multi, easy);
            finish(transfer);
            active.erase(it);
        }
        // Sleeps until there is network activity, a curl timer is due, send or the destructor
        // wakes it, or a second has passed.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Handles leave the multi handle before active is destroyed at the end of run, which cleans
    // them up.
    for (auto& [easy, transfer] : active) curl_multi_remove_handle(multi, easy);
}

}  // namespace platform
