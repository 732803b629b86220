#pragma once

// Speaks bytes to a server without an HTTP library, for requests no library would send.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>

struct RawResponse {
    int status = 0;
    std::string head;
    std::string body;
    bool complete = false;  // a status line, and as many body bytes as Content-Length says
};

// Sends `request` and reads until the server closes the connection or `limit` passes.
inline std::string RawExchange(int port, const std::string& request, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    std::string received;
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return received;
    }
    for (std::size_t sent = 0; sent < request.size();) {
        ssize_t n = send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;  // the server may refuse before reading everything
        sent += static_cast<std::size_t>(n);
    }
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 50) <= 0) continue;
        char buffer[4096];
        ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        received.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
    return received;
}

inline RawResponse ParseRaw(const std::string& raw) {
    RawResponse response;
    std::size_t end = raw.find("\r\n\r\n");
    if (raw.rfind("HTTP/1.1 ", 0) != 0 || end == std::string::npos) return response;
    response.status = std::stoi(raw.substr(9, 3));
    response.head = raw.substr(0, end);
    response.body = raw.substr(end + 4);
    std::size_t length = response.head.find("Content-Length: ");
    if (length == std::string::npos) return response;
    response.complete = std::stoul(response.head.substr(length + 16)) == response.body.size();
    return response;
}
