#pragma once

// A PostgreSQL server of the test's own: initdb and pg_ctl in a scratch folder, on a free loopback
// port, its socket in that folder, stopped and removed at the end. Debian keeps the binaries in
// /usr/lib/postgresql/<version>/bin; initdb refuses root, so as root they run as the postgres user.
// One per test binary (shared_postgres.h): the start takes a few seconds, a fresh database per test
// a fraction of one. Tests run it without syncing its files (a killed quabon-server is what they
// test, never a killed machine); a benchmark asks for a durable one.

#include <fcntl.h>
#include <netinet/in.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <libpq-fe.h>

extern char** environ;

class PostgresProcess {
public:
    // The folder of initdb and pg_ctl, or empty when PostgreSQL is not installed.
    static std::filesystem::path BinaryFolder() {
        std::vector<std::filesystem::path> found;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", ec))
            if (std::filesystem::exists(entry.path() / "bin" / "initdb")) found.push_back(entry.path() / "bin");
        std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
            return std::stoi(a.parent_path().filename().string()) < std::stoi(b.parent_path().filename().string());
        });
        return found.empty() ? std::filesystem::path() : found.back();
    }

    explicit PostgresProcess(bool durable = false) : bin_(BinaryFolder()) {
        if (bin_.empty()) throw std::runtime_error("PostgreSQL is not installed (scripts/setup installs it)");
        std::random_device rd;
        root_ = std::filesystem::temp_directory_path() / ("quabon-postgres-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(root_);
        if (getuid() == 0) {
            const passwd* user = getpwnam("postgres");
            if (!user) throw std::runtime_error("running as root, and there is no postgres user to run PostgreSQL as");
            as_user_ = {"/usr/bin/setpriv", "--reuid=postgres", "--regid=postgres", "--init-groups"};
            if (chown(root_.c_str(), user->pw_uid, user->pw_gid) != 0) throw std::runtime_error("cannot hand the scratch folder over");
        }
        Run({(bin_ / "initdb").string(), "-D", (root_ / "data").string(), "-A", "trust", "-U", "quabon", "-E", "UTF8",
             "--locale=C", "--no-sync"});
        // A taken port fails the start; another one is tried.
        for (int attempt = 0;; ++attempt) {
            port_ = FreePort();
            try {
                Run({(bin_ / "pg_ctl").string(), "-D", (root_ / "data").string(), "-l", (root_ / "log").string(), "-w", "-o",
                     "-k " + root_.string() + " -p " + std::to_string(port_) +
                         " -c listen_addresses=127.0.0.1 -c max_connections=300" + (durable ? "" : " -c fsync=off"),
                     "start"});
                break;
            } catch (const std::exception&) {
                if (attempt == 4) throw std::runtime_error("PostgreSQL did not start: " + Log());
            }
        }
    }

    ~PostgresProcess() {
        try {
            Run({(bin_ / "pg_ctl").string(), "-D", (root_ / "data").string(), "-m", "immediate", "-w", "stop"});
        } catch (const std::exception&) {
        }
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    PostgresProcess(const PostgresProcess&) = delete;
    PostgresProcess& operator=(const PostgresProcess&) = delete;

    int port() const { return port_; }
    std::string url(const std::string& database = "postgres") const {
        return "postgresql://quabon@127.0.0.1:" + std::to_string(port_) + "/" + database;
    }

    // A new empty database; its URL.
    std::string NewDatabase() {
        std::string name = "test" + std::to_string(++databases_);
        PGconn* conn = PQconnectdb(url().c_str());
        if (PQstatus(conn) != CONNECTION_OK) {
            std::string message = PQerrorMessage(conn);
            PQfinish(conn);
            throw std::runtime_error("cannot reach the test's PostgreSQL: " + message);
        }
        PGresult* result = PQexec(conn, ("CREATE DATABASE " + name).c_str());
        bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
        std::string message = PQerrorMessage(conn);
        PQclear(result);
        PQfinish(conn);
        if (!ok) throw std::runtime_error("CREATE DATABASE failed: " + message);
        return url(name);
    }

    std::string Log() const {
        std::ifstream in(root_ / "log");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    static int FreePort() {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            close(fd);
            throw std::runtime_error("no free port");
        }
        int port = ntohs(address.sin_port);
        close(fd);
        return port;
    }

    void Run(std::vector<std::string> args) const {
        args.insert(args.begin(), as_user_.begin(), as_user_.end());
        std::vector<char*> argv;
        for (auto& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t pid = -1;
        int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) throw std::runtime_error("cannot start " + args[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error(args[as_user_.size()] + " failed");
    }

    std::filesystem::path bin_, root_;
    std::vector<std::string> as_user_;
    int port_ = 0;
    int databases_ = 0;
};

