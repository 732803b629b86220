/*
 * Runs the server binary's social subcommand as a child process on a test server's data folder,
 * waits for it to exit and returns its status and stdout. PrintedPassword then cuts a password out
 * of such text. The output passes through one file that each run truncates, so calls for the same
 * server must not overlap.
 */
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "server_process.h"

// quabon-server social ... on the server's data folder; its exit status and stdout.
inline std::pair<int, std::string> SocialCommand(const ServerProcess& server, std::vector<std::string> words) {
    std::vector<std::string> args = {QUABON_SERVER_BINARY, "social"};
    args.insert(args.end(), words.begin(), words.end());
    args.push_back("--data-dir");
    args.push_back(server.data_dir().string());
    std::string out_file = server.data_dir().string() + "/../command.out";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> argv;
    // The pointers borrow the strings' own buffers, so args must not change from here until the
    // spawn.
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    waitpid(pid, &status, 0);
    std::ifstream in(out_file);
    return {WEXITSTATUS(status), std::string(std::istreambuf_iterator<char>(in), {})};
}

// The password an `add-user` printed, empty when it printed none.
inline std::string PrintedPassword(const std::string& out) {
    auto line = out.find("password ");
    if (line == std::string::npos) return {};
    // "password " is 9 characters: with the line at 0 and its newline at 12, 12 - 0 - 9 leaves a
    // 3-character password.
    return out.substr(line + 9, out.find('\n', line) - line - 9);
}
