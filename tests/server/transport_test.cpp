/*
 * Sends hand-written bytes to a running server process and checks its answers, its log and its
 * exit status. RawExchange carries the text unaltered and ParseRaw reads an answer out of what
 * came back, so requests that a proper HTTP client would refuse to send can be tried. Bad requests
 * go through one table-driven test, which follows each refusal with an ordinary request to show
 * that the server still works. The other tests each start a ServerProcess of their own, because
 * they read its log, stop it, or leave connections unfinished. The httplib client is used only
 * where a connection has to stay open.
 */
#include <gtest/gtest.h>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "raw_http.h"
#include "shared_server.h"

namespace {

// Extra headers are pasted in right after the Host line, so each must bring its own line ending;
// without one it would run into `Connection: close`. That last header asks the server to end the
// connection after its answer.
std::string SettingsRequest(const std::string& extra_headers = "") {
    return "GET /api/settings/get.abstract.php?Types=notification_1&OS=android&Game=quabon HTTP/1.1\r\nHost: x\r\n" +
           extra_headers + "Connection: close\r\n\r\n";
}

// The bytes are a std::string and not a C string because one case has a zero byte in the middle.
struct BadRequestCase {
    const char* name;
    std::string bytes;
    int status;
};

class BadRequest : public WithSharedServer<::testing::TestWithParam<BadRequestCase>> {};

// A refusal must be a complete answer: the expected status, a JSON body with an `error` member,
// and a closed connection, since after broken framing nobody can tell where a next request would
// begin.
TEST_P(BadRequest, IsRefusedWholeAndTheServerGoesOn) {
    RawResponse refused = ParseRaw(RawExchange(server().port(), GetParam().bytes));
    EXPECT_EQ(refused.status, GetParam().status) << refused.head;
    EXPECT_TRUE(refused.complete) << refused.head << "\n" << refused.body;
    // With exceptions turned off, a body that is not JSON parses to a discarded value, for which
    // `contains` is false. The check then fails with the body printed instead of throwing.
    EXPECT_TRUE(nlohmann::json::parse(refused.body, nullptr, false).contains("error")) << refused.body;
    EXPECT_NE(refused.head.find("Connection: close"), std::string::npos) << refused.head;

    // The ordinary request goes out in an exchange of its own, and its body is compared in full.
    RawResponse after = ParseRaw(RawExchange(server().port(), SettingsRequest()));
    EXPECT_EQ(after.status, 200);
    EXPECT_EQ(after.body, R"({"StringValues":["notification_1|5"]})");
    EXPECT_TRUE(server().Running());
}

// The expected status tells which part was too big: 414 the request target, 431 the headers, 413
// the body, including chunk lines and trailers. Chunk sizes are hexadecimal, so the `30000` in
// LargeChunkedBody announces 196608 bytes, just what the 0x30000 letters after it supply; keep the
// two equal when changing either. The function at the end names each test after its case, so names
// must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Requests, BadRequest,
    ::testing::Values(
        BadRequestCase{"NotHttp", "hello there\r\n\r\n", 400},
        BadRequestCase{"BinaryNoise", [] {
                           // The length is given explicitly because the array contains a zero
                           // byte, at which a plain conversion to std::string would stop. The 1
                           // taken off is the literal's closing zero.
                           static const char noise[] = "\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03\r\n\r\n";
                           return std::string(noise, sizeof noise - 1);
                       }(), 400},
        BadRequestCase{"BadVersion", "GET / HTTP/9.9\r\nHost: x\r\n\r\n", 400},
        BadRequestCase{"HeaderWithoutColon", "GET / HTTP/1.1\r\nHost x\r\n\r\n", 400},
        BadRequestCase{"BadContentLength", "POST /api/levels HTTP/1.1\r\nHost: x\r\nContent-Length: ten\r\n\r\n", 400},
        BadRequestCase{"TwoContentLengths",
                       "POST /api/levels HTTP/1.1\r\nHost: x\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nab", 400},
        BadRequestCase{"AbsoluteTarget", "GET http://example.org/api/levels HTTP/1.1\r\nHost: x\r\n\r\n", 400},
        BadRequestCase{"LongQuery",
                       "GET /api/settings/get.abstract.php?Types=" + std::string(5000, 'a') + " HTTP/1.1\r\nHost: x\r\n\r\n",
                       414},
        BadRequestCase{"HugeHeader", SettingsRequest("X-Filler: " + std::string(20000, 'b') + "\r\n"), 431},
        BadRequestCase{"ManyHeaders",
                       [] {
                           // No line here is longer than 11 bytes, but 2000 of them come to about
                           // 20,900, so it is the sum or the number of headers that has to be
                           // refused.
                           std::string headers;
                           for (int i = 0; i < 2000; ++i) headers += "X-" + std::to_string(i) + ": v\r\n";
                           return SettingsRequest(headers);
                       }(),
                       431},
        BadRequestCase{"LargeBody",
                       "POST /api/levels HTTP/1.1\r\nHost: x\r\nContent-Length: 200000\r\n\r\n" + std::string(200000, 'c'),
                       413},
        BadRequestCase{"LargeChunkedBody",
                       "POST /api/levels HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n30000\r\n" +
                           std::string(0x30000, 'd') + "\r\n0\r\n\r\n",
                       413},
        // A chunk line or a trailer that never ends is held to the header limit, not read forever.
        BadRequestCase{"EndlessChunkExtension",
                       "POST /api/levels HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n1;e=" +
                           std::string(200000, 'e'),
                       413},
        BadRequestCase{"EndlessTrailer",
                       "POST /api/levels HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n1\r\na\r\n0\r\nX-T: " +
                           std::string(200000, 'f'),
                       413},
        BadRequestCase{"EndlessHeaderLine", "GET / HTTP/1.1\r\nHost: x\r\nX-Long: " + std::string(200000, 'g'), 431},
        // Framing two readers could take two ways.
        BadRequestCase{"FoldedHeader", SettingsRequest("X-Folded: one\r\n two\r\n"), 400},
        BadRequestCase{"FoldedWithTab", SettingsRequest("X-Folded: one\r\n\ttwo\r\n"), 400},
        BadRequestCase{"UnknownCodingWithLength",
                       "POST /api/levels HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: xchunked\r\nContent-Length: 2\r\n\r\nab",
                       400},
        BadRequestCase{"ChunkedNotLast",
                       "POST /api/levels HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked, gzip\r\n\r\n0\r\n\r\n", 400},
        BadRequestCase{"UnknownCodingAlone",
                       "POST /api/levels HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: xchunked\r\n\r\n", 400},
        BadRequestCase{"LengthThenChunked",
                       "POST /api/levels HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n",
                       400}),
    [](const auto& info) { return std::string(info.param.name); });

// The target is 4037 characters, less than the 5000-letter query refused above, and still far more
// than one log line may hold.
TEST(Transport, ALongRequestLogsOneBoundedLine) {
    ServerProcess server;
    std::string target = "/api/settings/get.abstract.php?Types=" + std::string(4000, 'a');
    RawExchange(server.port(), "GET " + target + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    std::string log = server.Log();
    std::size_t line = log.find("GET /api/settings/get.abstract.php?Types=aaa");
    ASSERT_NE(line, std::string::npos) << log;
    std::size_t end = log.find('\n', line);
    // The length is measured from `GET`, so whatever the log puts before it on the line is not
    // counted. The closing dots show that the line was cut and did not merely come out short.
    EXPECT_LT(end - line, 2100u);
    EXPECT_EQ(log.substr(end - 4, 4), " ...");
}

TEST(Transport, ARequestCutOffOrNeverFinishedLeavesTheServerServing) {
    ServerProcess server;
    // Half a request line, then the client goes; and one that sends nothing at all.
    RawExchange(server.port(), "GET /api/settings/get.abs", std::chrono::milliseconds(100));
    RawExchange(server.port(), "", std::chrono::milliseconds(100));
    // Half a body.
    RawExchange(server.port(), "POST /api/levels HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\nabc",
                std::chrono::milliseconds(100));
    // Asked after all three broken exchanges, the last of which sent 3 of its 100 announced bytes.
    RawResponse after = ParseRaw(RawExchange(server.port(), SettingsRequest()));
    EXPECT_EQ(after.status, 200);
    EXPECT_TRUE(server.Running());
}

TEST(Transport, KeepAliveServesSeveralRequestsOnOneConnection) {
    ServerProcess server;
    // Both requests go out together. The first has no Connection header, which in HTTP/1.1 means
    // the connection stays open; the second asks for it to be closed.
    std::string two = "GET /api/settings/get.abstract.php?Types=notification_1 HTTP/1.1\r\nHost: x\r\n\r\n" + SettingsRequest();
    std::string raw = RawExchange(server.port(), two);
    RawResponse first = ParseRaw(raw);
    EXPECT_EQ(first.status, 200);
    // The search starts at 1 to pass over the first answer's own status line at position 0.
    std::size_t second = raw.find("HTTP/1.1 ", 1);
    ASSERT_NE(second, std::string::npos) << raw;
    EXPECT_EQ(ParseRaw(raw.substr(second)).status, 200);
}

TEST(Transport, SigtermStopsCleanlyEvenWithAnIdleConnectionOpen) {
    ServerProcess server;
    httplib::Client client("127.0.0.1", server.port());
    client.set_keep_alive(true);
    ASSERT_TRUE(client.Get("/api/settings/get.abstract.php?Types=notification_1"));  // the connection stays open
    auto start = std::chrono::steady_clock::now();
    // `Stop` gives a wait status, not an exit code. WIFEXITED must be checked first, as a process
    // killed by a signal has no exit code to read.
    int status = server.Stop();
    auto took = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(WIFEXITED(status)) << "the server did not exit by itself";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_LT(took, std::chrono::seconds(3)) << "an idle connection must not hold the stop up";
    std::string log = server.Log();
    EXPECT_NE(log.find("stopping on SIGTERM"), std::string::npos) << log;
    EXPECT_NE(log.find("[info] stopped"), std::string::npos) << log;
}

TEST(Transport, SigintStopsToo) {
    ServerProcess server;
    int status = server.Signal(SIGINT);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// The second server is started through a shell on the first one's port. popen reads standard
// output only, so `2>&1` is needed to catch an error message written to standard error.
TEST(Transport, TwoServersCannotShareAPort) {
    ServerProcess first;
    std::string command = std::string(QUABON_SERVER_BINARY) + " --port " + std::to_string(first.port()) +
                          " --data-dir " + first.data_dir().string() + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_TRUE(pipe);
    std::string output;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
    // Called after the output has been read to its end; it waits for the command and returns its
    // wait status.
    int status = pclose(pipe);
    EXPECT_NE(WEXITSTATUS(status), 0);
    EXPECT_NE(output.find("cannot listen"), std::string::npos) << output;
}

}  // namespace
