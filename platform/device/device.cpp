/*
 * Answers device requests on a desktop: screen metrics come from stored fields, the language from
 * the environment, and web pages and picture picking go to external programs. Those programs run
 * through run_program on detached threads, so the caller gets control back at once. A picker's
 * answer returns as an async result completed through the main thread queue, whether it was preset
 * or chosen by hand. Headless runs start no external program.
 */
#include "platform/device/device.h"

#include <array>
#include <cerrno>
#include <vector>
#include <cctype>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include <SDL.h>

#include "engine/log.h"
#include "engine/main_thread_queue.h"
#include "platform/common/web_url.h"

extern char** environ;

namespace platform {
namespace {

// Runs a program with arguments, no shell; returns its exit status and standard output.
struct ProgramRun {
    // Stays -1 when the program could not be started or was ended by a signal, so callers need
    // only compare with 0.
    int status = -1;
    std::string output;
};

ProgramRun run_program(const std::vector<std::string>& args, bool capture) {
    // The pointers borrow the strings in args, which outlive the spawn call. The list has to end
    // in a null pointer.
    std::vector<char*> argv;
    for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    int pipe_fds[2] = {-1, -1};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (capture && pipe(pipe_fds) == 0) {
        posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
    }
    pid_t pid = 0;
    ProgramRun run;
    int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its own write end before reading: while a copy stays open here, read
    // never reports end of file and the loop below would hang.
    if (pipe_fds[1] >= 0) close(pipe_fds[1]);
    if (rc == 0) {
        // Output is drained before waiting. A child that fills the pipe blocks until somebody
        // reads, so waiting first could leave both sides stuck.
        if (pipe_fds[0] >= 0) {
            std::array<char, 512> buffer;
            ssize_t n;
            while ((n = read(pipe_fds[0], buffer.data(), buffer.size())) > 0) run.output.append(buffer.data(), n);
        }
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    if (pipe_fds[0] >= 0) close(pipe_fds[0]);
    return run;
}

}  // namespace

Device::Device(const PlatformOptions& options) : headless_(options.headless), gallery_pick_(options.gallery_pick) {}

void Device::set_screen_size(int width, int height) {
    screen_width_ = width;
    screen_height_ = height;
}

// Without an explicit area the answer is computed from the current size, so it follows later
// set_screen_size calls.
ScreenRect Device::safe_area() const {
    if (safe_area_) return *safe_area_;
    return ScreenRect{0, 0, static_cast<float>(screen_width_), static_cast<float>(screen_height_)};
}

void Device::set_safe_area(std::optional<ScreenRect> area) { safe_area_ = area; }

// Keeps the leading letters in lower case and stops at the first other character: "pt_BR.UTF-8"
// gives "pt". "C" is too short and "POSIX" too long, so both give "en".
std::string Device::language_from_locale(std::string_view locale) {
    std::string code;
    for (char c : locale) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (code.size() < 2 || code.size() > 3 || code == "c" || code == "posix") return "en";
    return code;
}

std::string Device::system_language() const {
    // The first variable that is set and not empty decides; later ones are not consulted.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return language_from_locale(value);
    }
    return "en";
}

std::string Device::application_version() { return QUABON_VERSION; }

void Device::set_keep_screen_awake(bool awake) {
    keep_awake_ = awake;
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        if (awake) {
            SDL_DisableScreenSaver();
        } else {
            SDL_EnableScreenSaver();
        }
    }
}

Status Device::open_url(std::string_view url) {
    if (!is_web_url(url)) return Error{"only http and https pages are opened"};
    // Copied because the detached thread may outlive the buffer behind the view.
    std::string address(url);
    if (url_opener_) {
        url_opener_(address);
        return {};
    }
    if (headless_) {
        engine::Log::info("headless run: not opening a browser");
        return {};
    }
    // The browser may take a while to start; the frame loop does not wait for it.
    std::thread([address] {
        ProgramRun run = run_program({"xdg-open", address}, false);
        if (run.status != 0) engine::Log::warning("could not open the browser");
    }).detach();
    return {};
}

std::string Device::gallery_filter(std::string_view type) {
    if (type == "image/png") return "PNG pictures | *.png *.PNG";
    if (type == "image/jpeg") return "JPEG pictures | *.jpg *.jpeg *.JPG *.JPEG";
    return "Pictures | *.png *.jpg *.jpeg *.PNG *.JPG *.JPEG";
}

engine::AsyncResultPtr<std::optional<std::filesystem::path>> Device::pick_gallery_picture(GalleryRequest request) {
    if (request.title.empty()) request.title = "Choose a picture";
    last_gallery_request_ = request;
    auto result = engine::make_async_result<std::optional<std::filesystem::path>>();
    auto& queue = engine::MainThreadQueue::instance();
    if (gallery_pick_ || headless_) {
        std::optional<std::filesystem::path> pick = gallery_pick_;
        // Posted rather than completed here, so the preset answer takes the same path as a real
        // one. A headless run without a preset completes with none, like a cancelled chooser.
        queue.post([result, pick] { result->complete(pick); });
        return result;
    }
    // Arguments go to the program directly, never through a shell.
    std::thread([result, &queue, request] {
        ProgramRun run = run_program({"zenity", "--file-selection", "--title=" + request.title,
                                      "--file-filter=" + gallery_filter(request.type)},
                                     true);
        std::optional<std::filesystem::path> pick;
        while (!run.output.empty() && (run.output.back() == '\n' || run.output.back() == '\r')) run.output.pop_back();
        // A non-zero status, as after a cancel, or empty output leaves the pick empty.
        if (run.status == 0 && !run.output.empty()) pick = run.output;
        queue.post([result, pick] { result->complete(pick); });
    }).detach();
    return result;
}

}  // namespace platform
