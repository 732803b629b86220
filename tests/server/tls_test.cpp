/*
 * Starts a server with a certificate made on the spot by the openssl command and fetches a
 * settings answer through the platform's HTTP client. A client given the test CA must get the
 * answer; one without it must fail in transport. Plain HTTP is then sent to the same port, after
 * which the server must still run and answer over HTTPS.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "../platform/http_test_server.h"
#include "../platform/temp_dir.h"
#include "platform/http/http_client.h"
#include "raw_http.h"
#include "server_process.h"

namespace {

// A throwaway certificate authority and a server certificate for 127.0.0.1 signed by it.
class TestCertificates {
public:
    // The client connects by IP address, so the certificate needs the address as a subjectAltName
    // entry. -nodes leaves the keys unencrypted, so no passphrase is asked for.
    TestCertificates() {
        std::string d = dir.path().string();
        std::string script =
            "cd " + d + " && "
            "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout ca.key -out ca.pem "
            "-days 2 -subj '/CN=quabon test CA' && "
            "openssl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout server.key -out server.csr "
            "-subj '/CN=127.0.0.1' && "
            "printf 'subjectAltName=IP:127.0.0.1\\n' > ext && "
            "openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out server.pem -days 2 "
            "-extfile ext";
        // The parentheses make the redirection cover the whole chain, and && makes one failed step
        // fail it all.
        ok = std::system(("(" + script + ") >/dev/null 2>&1").c_str()) == 0;
    }
    std::string file(const char* name) const { return (dir.path() / name).string(); }

    TempDir dir;
    bool ok = false;
};

// The request completes while frames are run. If it never does, the expectation fails and a
// default response is returned, not an unfinished value.
platform::HttpResponse Fetch(platform::HttpClient& http, const std::string& url) {
    auto pending = http.get(url);
    EXPECT_TRUE(run_frames_until([&] { return pending->done(); }));
    return pending->done() ? pending->value() : platform::HttpResponse{};
}

TEST(Tls, WithACertificateTheServerSpeaksHttpsToAClientTrustingItsCa) {
    TestCertificates certificates;
    ASSERT_TRUE(certificates.ok) << "openssl could not make the test certificates";
    ServerProcess::Options options;
    options.extra_args = {"--cert", certificates.file("server.pem"), "--key", certificates.file("server.key")};
    options.scheme = "https";
    ServerProcess server(options);
    const std::string url = server.url("/api/settings/get.abstract.php?Types=notification_1&OS=android&Game=quabon");
    ASSERT_EQ(url.rfind("https://", 0), 0u);

    platform::HttpClientConfig trusting;
    trusting.ca_file = certificates.file("ca.pem");
    platform::HttpClient http(trusting);
    platform::HttpResponse answer = Fetch(http, url);
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body, R"({"StringValues":["notification_1|5"]})");

    // Without the CA the certificate is not trusted.
    platform::HttpClient plain_trust;
    // The handshake fails before any HTTP exchange, so there is a transport failure to check and
    // no status.
    EXPECT_TRUE(Fetch(plain_trust, url).transport_failed());

    // Plain HTTP to the TLS port is not served, and does not stop the server.
    RawExchange(server.port(), "GET /api/settings/get.abstract.php?Types=notification_1 HTTP/1.1\r\nHost: x\r\n\r\n",
                std::chrono::milliseconds(500));
    EXPECT_TRUE(server.Running());
    EXPECT_EQ(Fetch(http, url).status, 200);
}

}  // namespace
