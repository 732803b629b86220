/*
 * Starts a child redis-server in the constructor and returns only once it has answered a PING, so
 * a test can use url() at once. Each attempt picks a port, spawns the server and polls it; a
 * failed attempt is stopped before the next, five at most. The destructor kills the child and then
 * removes its folder. pid_ carries the state between these steps: above zero means there is a
 * child to stop.
 */
#pragma once

// A redis-server of the test's own on a free loopback port, in a scratch folder, keeping nothing on
// disk; for servers started with --shared-rooms.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

class RedisProcess {
public:
    RedisProcess() {
        std::random_device rd;
        dir_ = std::filesystem::temp_directory_path() / ("quabon-redis-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(dir_);
        // A port the kernel just handed out, so it is free unless another process takes it at once.
        for (int attempt = 0; attempt < 5 && pid_ <= 0; ++attempt) {
            port_ = FreePort();
            std::vector<std::string> args = {"/usr/bin/redis-server", "--port", std::to_string(port_), "--bind", "127.0.0.1",
                                             "--dir", dir_.string(), "--save", "", "--appendonly", "no",
                                             "--logfile", (dir_ / "redis.log").string()};
            // argv holds pointers into the strings of args, so args must stay alive and unchanged
            // until the spawn returns. posix_spawn finds the end of the list by the null pointer.
            std::vector<char*> argv;
            for (auto& arg : args) argv.push_back(arg.data());
            argv.push_back(nullptr);
            if (posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0) throw std::runtime_error("cannot start redis-server");
            // Stop sets pid_ back to -1, which is what lets the loop try again with another port.
            if (!Answers()) Stop();
        }
        if (pid_ <= 0) throw std::runtime_error("redis-server did not start");
    }
    ~RedisProcess() {
        Stop();
        // The error_code form reports a failed removal without throwing, since an exception
        // leaving a destructor ends the program.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // A copy would kill the same process and remove the same folder a second time.
    RedisProcess(const RedisProcess&) = delete;
    RedisProcess& operator=(const RedisProcess&) = delete;

    std::string url() const { return "redis://127.0.0.1:" + std::to_string(port_); }
    pid_t pid() const { return pid_; }

private:
    static int FreePort() {
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        // sin_port is still 0 here, which asks the kernel to choose a port; getsockname then reads
        // back which one it chose.
        if (bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            close(fd);
            throw std::runtime_error("no free port");
        }
        close(fd);
        return ntohs(address.sin_port);
    }

    // PING answered with PONG within a few seconds.
    bool Answers() const {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            // WNOHANG makes this a check without waiting: a child that has already exited, for
            // instance because its port was taken, ends the polling early.
            if (waitpid(pid_, &status, WNOHANG) == pid_) return false;
            int fd = socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            address.sin_port = htons(static_cast<uint16_t>(port_));
            // Zero-filled and read one byte short of its size, so the answer always ends in a null
            // byte.
            char answer[16] = {};
            bool pong = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                        write(fd, "PING\r\n", 6) == 6 && read(fd, answer, sizeof answer - 1) > 0 &&
                        std::string(answer).starts_with("+PONG");
            close(fd);
            if (pong) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    void Stop() {
        // Needed beyond saving work: kill with a pid of -1 would signal every process the user may
        // signal.
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        int status = 0;
        // Waiting reaps the child, so it is gone, not a zombie, before its folder is removed.
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }

    std::filesystem::path dir_;
    pid_t pid_ = -1;
    int port_ = 0;
};
