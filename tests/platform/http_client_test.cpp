/*
 * Runs the HTTP client against a local test server and checks how answers, failures and
 * cancellation reach the caller. A request is sent off at once, but its result is completed from
 * the main-thread queue, so tests either run frames until it is done or drain the queue by hand to
 * control the moment. Server answers such as 404 are kept apart from transport failures, which
 * have no status. The last tests cover requesters and clients that go away early, and a network
 * switched offline.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <netinet/in.h>

#include "platform/device/network_status.h"
#include "platform/http/http_client.h"
#include "http_test_server.h"

namespace platform {
namespace {

HttpRequest request_for(std::string url) {
    HttpRequest request;
    request.url = std::move(url);
    return request;
}

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The queue is shared by the whole process, so anything left by an earlier test is run off
        // before this one starts.
        engine::MainThreadQueue::instance().drain();
        server.server.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            // A 204 carries no body; one sent anyway would corrupt the next answer on the connection.
            if (res.status != 204) res.set_content("status " + std::string(req.matches[1]), "text/plain");
        });
        // Returns the request target as it was sent, still encoded, so the test can compare the
        // exact bytes of the query. The authorization header comes back under another name.
        server.server.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_header("X-Seen-Auth", req.get_header_value("Authorization"));
            res.set_content(req.target, "text/plain");
        });
        server.server.Post("/form", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
        });
        server.server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            // Longer than the 150 ms limit used in the time-out case, and long enough for a client
            // to be destroyed while the request is running.
            std::this_thread::sleep_for(std::chrono::milliseconds(600));
            res.set_content("late", "text/plain");
        });
        server.server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(100000, 'x'), "application/octet-stream");
        });
    }

    // Keeps running frames, because a result cannot complete without the queue being drained. If
    // it does not arrive in time, the check fails and an empty response is returned, so the test
    // goes on without reading a missing value.
    HttpResponse wait(const engine::AsyncResultPtr<HttpResponse>& result) {
        EXPECT_TRUE(run_frames_until([&] { return result->done(); }));
        return result->done() ? result->value() : HttpResponse{};
    }

    // Declared before the client, so the client is destroyed first and the server is still there
    // when its requests end.
    HttpTestServer server;
    HttpClient http;
};

TEST_F(HttpClientTest, StatusAndBodyAreToldApart) {
    struct Case {
        int status;
        bool http_error;
    } cases[] = {{200, false}, {204, false}, {401, true}, {404, true}, {500, true}};
    // A 404 or 500 is a complete answer with a body: http_error is true while transport_failed
    // stays false.
    for (const auto& c : cases) {
        HttpResponse response = wait(http.get(server.url("/status/" + std::to_string(c.status))));
        EXPECT_FALSE(response.transport_failed()) << c.status << ": " << response.error;
        EXPECT_EQ(response.status, c.status);
        EXPECT_EQ(response.http_error(), c.http_error) << c.status;
        EXPECT_EQ(response.body, c.status == 204 ? "" : "status " + std::to_string(c.status));
    }
}

TEST_F(HttpClientTest, QueryValuesArePercentEncodedInOrderAndHeadersArrive) {
    HttpResponse response = wait(http.get(server.url("/echo"),
                                          {{"gameMode", "self-challenge"},
                                           {"characters", "a b&c=d"},
                                           {"Types", "x#y?z/\xC3\xA9+"}},
                                          {{"Authorization", "Bearer abc+def"}}));
    ASSERT_TRUE(response.succeeded()) << response.error;
    // Spaces become %20, not a plus sign, and a real plus becomes %2B, so the two cannot be
    // confused. The accented letter is encoded byte by byte as %C3%A9. The parameters keep the
    // order in which they were given.
    EXPECT_EQ(response.body, "/echo?gameMode=self-challenge&characters=a%20b%26c%3Dd&Types=x%23y%3Fz%2F%C3%A9%2B");
    // Header names are matched without regard to case: it was sent as X-Seen-Auth.
    EXPECT_EQ(response.header("x-seen-auth"), "Bearer abc+def");
    EXPECT_EQ(response.header("Content-Type"), "text/plain");
}

TEST_F(HttpClientTest, QueryJoinsAnAddressThatAlreadyHasOne) {
    // An address that already has a question mark is continued with an ampersand, and an empty
    // list adds nothing, not even the question mark.
    EXPECT_EQ(HttpClient::build_url("https://h/p?Types=a", {{"OS", "android"}}), "https://h/p?Types=a&OS=android");
    EXPECT_EQ(HttpClient::build_url("https://h/p", {}), "https://h/p");
}

TEST_F(HttpClientTest, FormFieldsArePostedEncoded) {
    HttpResponse response = wait(http.post_form(server.url("/form"), {{"parameters", "online_unlock_level"}, {"a&b", "c d"}}));
    ASSERT_TRUE(response.succeeded()) << response.error;
    // Field names are encoded as well as values: "a&b" has to become "a%26b", or the server would
    // see two fields.
    EXPECT_EQ(response.body, "application/x-www-form-urlencoded|parameters=online_unlock_level&a%26b=c%20d");
}

TEST_F(HttpClientTest, TransportFailuresAreNotStatuses) {
    // A port that was just free and has nobody listening.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    // The port is left at zero, so bind picks a free one and getsockname tells which. Closing the
    // socket leaves nobody listening there, and a connection is refused at once.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    int port = ntohs(address.sin_port);
    close(fd);

    HttpRequest slow;
    slow.url = server.url("/slow");
    slow.total_timeout = std::chrono::milliseconds(150);
    HttpRequest big;
    big.url = server.url("/big");
    // The body is 100000 bytes, a hundred times this limit.
    big.max_body_bytes = 1000;

    struct Case {
        const char* what;
        HttpRequest request;
        HttpFailure failure;
    } cases[] = {
        {"refused", request_for("http://127.0.0.1:" + std::to_string(port) + "/"), HttpFailure::Connect},
        {"time-out", slow, HttpFailure::Timeout},
        {"over the byte limit", big, HttpFailure::TooLarge},
        {"file scheme", request_for("file:///etc/passwd"), HttpFailure::InvalidUrl},
        {"ftp scheme", request_for("ftp://127.0.0.1/"), HttpFailure::InvalidUrl},
        {"no host", request_for("http://"), HttpFailure::InvalidUrl},
    };
    for (auto& c : cases) {
        // Refused addresses go through the same wait as the others, since they are also answered
        // through the result and not by the call itself.
        HttpResponse response = wait(http.send(c.request));
        EXPECT_EQ(response.failure, c.failure) << c.what << ": " << response.error;
        EXPECT_TRUE(response.transport_failed()) << c.what;
        EXPECT_FALSE(response.http_error()) << c.what;
        // Zero marks that no status was received, so a caller looking at the status alone cannot
        // mistake a failure for an answer.
        EXPECT_EQ(response.status, 0) << c.what;
        EXPECT_FALSE(response.error.empty()) << c.what;
    }
}

TEST_F(HttpClientTest, CompletionRunsInALaterFrameNeverInsideTheCall) {
    bool ran = false;
    auto result = http.get(server.url("/status/200"));
    result->then([&](const HttpResponse&) { ran = true; });
    // The handler is attached after the request has started, which works because completion waits
    // for a later frame.
    EXPECT_FALSE(ran);
    // Once the answer is in, it still waits for the frame loop to drain the queue.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Sleeps without draining, so the request finishes in the background while its completion
    // stays in the queue. The deadline keeps a stuck request from hanging the test.
    while (http.in_flight() > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_FALSE(ran);
    EXPECT_FALSE(result->done());
    engine::MainThreadQueue::instance().drain();
    EXPECT_TRUE(ran);
    EXPECT_EQ(result->value().status, 200);

    // A refused address also answers in a later frame.
    bool refused = false;
    // No connection is made for this address, so an answer inside the call would be easy to give;
    // the checks make sure it still waits for the drain.
    http.get("ftp://x/")->then([&](const HttpResponse&) { refused = true; });
    EXPECT_FALSE(refused);
    engine::MainThreadQueue::instance().drain();
    EXPECT_TRUE(refused);
}

TEST_F(HttpClientTest, ACancelledRequesterGetsNoCompletion) {
    bool ran = false;
    // Declared outside the inner block so it can be inspected after the owner is gone.
    engine::AsyncResultPtr<HttpResponse> result;
    {
        // Destroying the source cancels its token, so leaving the block withdraws the request
        // without an explicit call.
        CancellationSource owner;
        result = http.get(server.url("/status/200"), {}, {}, owner.token());
        result->then([&](const HttpResponse&) { ran = true; });
    }  // the owner is destroyed, as a component would be
    // The request still has to leave the in-flight count, otherwise a cancelled one would be
    // counted forever. The drain that follows would run a completion if one had been queued.
    EXPECT_TRUE(run_frames_until([&] { return http.in_flight() == 0; }));
    engine::MainThreadQueue::instance().drain();
    EXPECT_FALSE(ran);
    EXPECT_FALSE(result->done());
}

TEST_F(HttpClientTest, DestroyingTheClientAbandonsRequestsInFlight) {
    auto client = std::make_unique<HttpClient>();
    auto result = client->get(server.url("/slow"));
    // The server needs 600 ms to answer, so the request is still open when the client goes away.
    // The result object is shared and can be read afterwards.
    client.reset();
    engine::MainThreadQueue::instance().drain();
    EXPECT_FALSE(result->done());
}

TEST(HttpClientOfflineTest, OfflineFailsEveryRequestWithoutTouchingTheNetwork) {
    NetworkStatus network;
    network.set_offline(true);
    // The client is handed the network's address, so the network is declared first and outlives
    // it.
    HttpClient http({}, &network);
    auto result = http.get("https://settings.quabon.example/api");
    // A single drain is enough, with no waiting for frames, because the failure is queued without
    // a connection attempt.
    engine::MainThreadQueue::instance().drain();
    ASSERT_TRUE(result->done());
    EXPECT_EQ(result->value().failure, HttpFailure::Offline);
}

}  // namespace
}  // namespace platform
