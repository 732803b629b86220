#pragma once

// A bare cloud client for server tests: HTTP calls with cpp-httplib and the live WebSocket with
// Beast, synchronous, so a test can say exactly what goes over the wire.

#include <chrono>
#include <optional>
#include <string>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <httplib.h>
#include <nlohmann/json.hpp>

struct CloudCall {
    int status = 0;  // 0: no answer (connection refused or cut)
    nlohmann::json body;
};

class CloudClient {
public:
    explicit CloudClient(int port) : port_(port), http_("127.0.0.1", port) {
        http_.set_connection_timeout(2);
        http_.set_read_timeout(5);
    }

    CloudCall Post(const std::string& path, const nlohmann::json& body) {
        httplib::Headers headers;
        if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
        auto answer = http_.Post(path, headers, body.dump(), "application/json");
        CloudCall call;
        if (!answer) return call;
        call.status = answer->status;
        call.body = nlohmann::json::parse(answer->body, nullptr, false);
        return call;
    }

    bool SignIn() {
        auto answer = Post("/cloud/auth/anonymous", nlohmann::json::object());
        if (answer.status != 200) return false;
        uid = answer.body["uid"];
        token = answer.body["token"];
        return true;
    }

    std::string uid;
    std::string token;

private:
    int port_;
    httplib::Client http_;
};

// The live connection, read with a time limit.
class LiveClient {
public:
    LiveClient(int port, const std::string& token) : ws_(ioc_) {
        namespace beast = boost::beast;
        boost::asio::ip::tcp::resolver resolver(ioc_);
        auto results = resolver.resolve("127.0.0.1", std::to_string(port));
        beast::get_lowest_layer(ws_).connect(results);
        ws_.set_option(beast::websocket::stream_base::decorator([token](beast::websocket::request_type& req) {
            if (!token.empty()) req.set(beast::http::field::authorization, "Bearer " + token);
        }));
        ws_.handshake("127.0.0.1:" + std::to_string(port), "/cloud/live");
    }

    void Send(const nlohmann::json& message) { SendText(message.dump()); }
    // Text as it stands, for messages no JSON library would make.
    void SendText(const std::string& text) { ws_.write(boost::asio::buffer(text)); }

    // The next message, or nothing when none comes within the limit (the connection is then spent).
    std::optional<nlohmann::json> Next(std::chrono::milliseconds limit = std::chrono::milliseconds(2000)) {
        namespace beast = boost::beast;
        beast::flat_buffer buffer;
        bool done = false;
        beast::error_code result;
        ws_.async_read(buffer, [&](const beast::error_code& ec, std::size_t) {
            result = ec;
            done = true;
        });
        ioc_.restart();
        ioc_.run_for(limit);
        if (!done) {
            beast::get_lowest_layer(ws_).cancel();
            ioc_.restart();
            ioc_.run();
            return std::nullopt;
        }
        if (result) return std::nullopt;
        return nlohmann::json::parse(beast::buffers_to_string(buffer.data()), nullptr, false);
    }

private:
    boost::asio::io_context ioc_;
    boost::beast::websocket::stream<boost::beast::tcp_stream> ws_;
};
