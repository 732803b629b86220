#pragma once

// A real quabon-server process on a free loopback port with its own data folder, for tests and
// benchmarks. The server picks the port (--port 0) and prints it; its log goes to a file beside the
// data folder so a test can read what was logged.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

class ServerProcess {
public:
    // The token and keys the fixture's server accepts, set in its data folder rather than shipped.
    static constexpr const char* kTestToken = "test-token-7Hq2Xk9Lm4Pw8Rz1Vb6Nc3Ty5Ud0Fg";
    static constexpr const char* kTestDictionaryKey = "testdictionarykey4k9p2x7v1w8z3b6q0t5n2j7h4c9f1d6";
    static constexpr const char* kTestTranslationKey = "test-translation-Key9Lp2Vd4Rk8Nz3Hc6Wb1F";

    struct Options {
        std::vector<std::string> extra_args;  // e.g. {"--cert", file, "--key", file}
        bool write_config = true;             // server.json with kTestToken before the start
        std::vector<std::pair<std::string, std::string>> files;  // more data folder files, name and text
        std::string scheme = "http";
        std::filesystem::path data_from;  // a stopped server's data folder, copied before the start
    };

    ServerProcess() : ServerProcess(Options{}) {}
    explicit ServerProcess(const Options& options) : scheme_(options.scheme) {
        std::random_device rd;
        root_ = std::filesystem::temp_directory_path() / ("quabon-server-test-" + std::to_string(rd()) + std::to_string(rd()));
        data_dir_ = root_ / "data";
        std::filesystem::create_directories(data_dir_);
        if (!options.data_from.empty())
            std::filesystem::copy(options.data_from, data_dir_, std::filesystem::copy_options::recursive);
        log_file_ = root_ / "server.log";
        if (options.write_config) {
            std::ofstream(data_dir_ / "server.json")
                << "{\"level_generator_token\": \"" << kTestToken << "\", \"dictionary_api_key\": \"" << kTestDictionaryKey
                << "\", \"translation_api_key\": \"" << kTestTranslationKey << "\"}\n";
        }
        for (const auto& [name, text] : options.files) std::ofstream(data_dir_ / name) << text;
        extra_args_ = options.extra_args;
        Start(extra_args_);
    }

    ~ServerProcess() {
        Stop();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    int port() const { return port_; }
    pid_t pid() const { return pid_; }
    std::string url(const std::string& path = "") const {
        return scheme_ + "://127.0.0.1:" + std::to_string(port_) + path;
    }
    const std::filesystem::path& data_dir() const { return data_dir_; }

    bool Running() const {
        if (pid_ <= 0) return false;
        int status = 0;
        return waitpid(pid_, &status, WNOHANG) == 0;
    }

    // Sends the signal and waits up to `limit` for the exit; the exit status as waitpid gives it, or
    // -1 when the process did not exit in time (it is then killed).
    int Signal(int signal, std::chrono::seconds limit = std::chrono::seconds(10)) {
        if (pid_ <= 0) return exit_status_;
        kill(pid_, signal);
        auto deadline = std::chrono::steady_clock::now() + limit;
        int status = 0;
        while (std::chrono::steady_clock::now() < deadline) {
            pid_t done = waitpid(pid_, &status, WNOHANG);
            if (done == pid_) {
                pid_ = -1;
                exit_status_ = status;
                return status;
            }
            usleep(10000);
        }
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
        pid_ = -1;
        exit_status_ = -1;
        return -1;
    }
    int Stop() { return Signal(SIGTERM); }
    int Kill() { return Signal(SIGKILL); }

    // Starts the server again on the same port and data folder, after it was stopped or killed.
    void Restart() {
        if (Running()) Stop();
        std::vector<std::string> args = extra_args_;
        args.push_back("--port");
        args.push_back(std::to_string(port_));
        Start(args);
    }

    // Everything the server logged so far. The server writes its log from a thread of its own, at
    // most 100 ms after each line: this reads once no line has come for a while longer (or after 5 s
    // of lines without a pause).
    std::string Log() const {
        using namespace std::chrono_literals;
        auto start = std::chrono::steady_clock::now(), quiet_since = start;
        std::string text = ReadLog();
        while (std::chrono::steady_clock::now() - quiet_since < 300ms && std::chrono::steady_clock::now() - start < 5s) {
            std::this_thread::sleep_for(20ms);
            std::string again = ReadLog();
            if (again.size() != text.size()) {
                text = std::move(again);
                quiet_since = std::chrono::steady_clock::now();
            }
        }
        return text;
    }

    // The social network's admin token, which the server keeps in its server.json.
    std::string AdminToken() const {
        std::ifstream in(data_dir_ / "server.json");
        std::stringstream text;
        text << in.rdbuf();
        std::string json = text.str();
        const std::string key = "\"social_admin_token\": \"";
        std::size_t at = json.find(key);
        if (at == std::string::npos) return "";
        at += key.size();
        return json.substr(at, json.find('"', at) - at);
    }

    // Resident memory in kB, from /proc.
    long RssKb() const {
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
        return -1;
    }

    // The processor time the server has used so far, in its own code and in the kernel for it.
    struct CpuTime {
        double user_seconds = 0;
        double kernel_seconds = 0;
    };
    CpuTime Cpu() const {
        std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        // The fields after the command name, which may hold spaces, in parentheses.
        std::istringstream fields(text.substr(text.rfind(')') + 2));
        std::string field;
        for (int k = 3; k < 14 && fields >> field; ++k) {
        }
        double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
        long user = 0, kernel = 0;
        fields >> user >> kernel;
        return {static_cast<double>(user) / ticks, static_cast<double>(kernel) / ticks};
    }

private:
    std::string ReadLog() const {
        std::ifstream in(log_file_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    void Start(const std::vector<std::string>& extra) {
        // A benchmark may compare another build of the server.
        const char* binary = std::getenv("QUABON_SERVER_BINARY");
        std::vector<std::string> args = {binary && *binary ? binary : QUABON_SERVER_BINARY, "--port", "0", "--data-dir",
                                         data_dir_.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);

        int out[2];
        if (pipe(out) != 0) throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log_file_.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        if (spawned != 0) {
            close(out[0]);
            throw std::runtime_error("cannot start " + args[0]);
        }
        // The first stdout line names the address; loading the word lists comes before it.
        std::string line;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            pollfd fd{out[0], POLLIN, 0};
            if (poll(&fd, 1, 100) <= 0) continue;
            char buffer[256];
            ssize_t n = read(out[0], buffer, sizeof buffer);
            if (n <= 0) break;
            line.append(buffer, static_cast<std::size_t>(n));
        }
        close(out[0]);
        std::size_t colon = line.rfind(':');
        if (line.rfind("listening on ", 0) != 0 || colon == std::string::npos) {
            Stop();
            throw std::runtime_error("quabon-server did not start: " + Log());
        }
        port_ = std::stoi(line.substr(colon + 1));
    }

    std::string scheme_;
    std::vector<std::string> extra_args_;
    std::filesystem::path root_, data_dir_, log_file_;
    pid_t pid_ = -1;
    int port_ = 0;
    int exit_status_ = -1;
};
