// The game program: the window (or a headless run) and the frame loop over the game's scenes.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/app_options.h"
#include "app/game_session.h"
#include "app/input_replay.h"
#include "engine/engine.h"
#include "engine/frame_pacer.h"
#include "engine/headless_runner.h"
#include "engine/log.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_system.h"
#include "platform/config/paths.h"
#include "platform/config/settings.h"
#include "platform/draw/headless_renderer.h"
#include "platform/draw/offscreen_renderer.h"
#include "platform/draw/ui_painter.h"
#include "platform/draw/window_renderer.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

std::shared_ptr<draw::SpriteCatalogue> LoadCatalogue() {
    auto catalogue = std::make_shared<draw::SpriteCatalogue>();
    std::string path = (platform::assets_dir() / "sprites" / "catalogue.json").string();
    std::string error = catalogue->load_file(path);
    if (!error.empty()) engine::Log::error(error + "; sprites draw as placeholders");
    return catalogue;
}

bool Finished(const app::AppOptions& o, long frames, double seconds) {
    return (o.frames && frames >= *o.frames) || (o.seconds && seconds >= *o.seconds);
}

// A replay that cannot go on ends the run with status 2, naming the file's line.
int ReplayFailed(const app::AppOptions& o, const app::InputReplay::Error& e) {
    std::fprintf(stderr, "quabon: %s:%d: %s\n", o.input.c_str(), e.line, e.message.c_str());
    return 2;
}

int SaveScreenshot(draw::Renderer& renderer, const std::string& path) {
    std::string error = renderer.save_png(path);
    if (!error.empty()) {
        engine::Log::error(error);
        return 1;
    }
    engine::Log::info("screenshot written to " + path);
    return 0;
}

// Sleeps until the wall clock has caught up with the game's time at the given pace.
void KeepPace(const engine::Clock& wall, double wall_start, double game_seconds, double pace) {
    const double due = wall_start + game_seconds / pace;
    const double ahead = due - wall.MonotonicSeconds();
    if (ahead > 0) std::this_thread::sleep_for(std::chrono::duration<double>(ahead));
}

// Headless: frames of exactly 1/60 s on a test clock, as fast as the machine goes (or at --pace). Only the last
// frame is drawn, and only when a screenshot is asked for.
int RunHeadless(const app::AppOptions& o, quabon::GameSession& session, std::shared_ptr<draw::SpriteCatalogue> catalogue,
                app::InputReplay* replay) {
    engine::HeadlessRunner runner;
    // The frames run on a test clock; time-outs on the servers' answers still mean real seconds.
    engine::SystemClock wall;
    runner.engine().SetNetworkClock(&wall);
    ui::UISystem ui(runner.engine());
    std::unique_ptr<draw::Renderer> renderer;
    const bool offscreen = !o.screenshot.empty() || (replay && replay->HasScreenshots());
    if (offscreen) {
        auto offscreen = std::make_unique<draw::OffscreenRenderer>(kWidth, kHeight, catalogue);
        if (!offscreen->ok()) return 1;
        ui::Screen::SetSize(kWidth, kHeight);
        renderer = std::move(offscreen);
    } else {
        renderer = std::make_unique<draw::HeadlessRenderer>(catalogue);
    }
    draw::UiPainter painter(*renderer);
    session.Start();
    const double wall_start = wall.MonotonicSeconds();
    long frames = 0;
    if (!o.frames && !o.seconds) engine::Log::info("headless run without --frames or --seconds: running until killed");
    while (true) {
        bool last = o.frames && frames + 1 >= *o.frames;
        if (o.seconds) last = last || runner.clock().MonotonicSeconds() + runner.frameSeconds() >= *o.seconds - 1e-9;
        std::optional<app::InputReplay::Error> failed;
        if (replay && !replay->BeforeFrame(runner.clock().MonotonicSeconds(), failed)) return ReplayFailed(o, *failed);
        // Off screen, a frame costs a full paint: only the frames a screenshot is taken of.
        const bool drawn = !offscreen || (last && !o.screenshot.empty()) || (replay && replay->WantsDrawing());
        ui.SetPainter(drawn ? &painter : nullptr);
        runner.Step();
        ++frames;
        if (o.pace) KeepPace(wall, wall_start, runner.clock().MonotonicSeconds(), *o.pace);
        if (auto file = replay ? replay->TakeScreenshotRequest() : std::nullopt) SaveScreenshot(*renderer, *file);
        if (last || Finished(o, frames, runner.clock().MonotonicSeconds())) break;
    }
    // A replay cut short by the run's length has checks that never ran: that is no pass.
    if (replay && !replay->Finished())
        return ReplayFailed(o, {replay->PendingLine(), "the run ended before this line (give it more --seconds)"});
    return o.screenshot.empty() ? 0 : SaveScreenshot(*renderer, o.screenshot);
}

int RunWindow(const app::AppOptions& o, quabon::GameSession& session, std::shared_ptr<draw::SpriteCatalogue> catalogue,
              app::InputReplay* replay) {
    const platform::Settings& settings = session.platform().settings();
    draw::WindowOptions window_options{kWidth, kHeight, "Quabon", true};
    std::string acceleration = settings.string(platform::setting::window_acceleration, "auto");
    if (acceleration == "hardware") window_options.acceleration = draw::WindowOptions::Acceleration::Hardware;
    if (acceleration == "software") window_options.acceleration = draw::WindowOptions::Acceleration::Software;
    draw::WindowRenderer window(window_options, catalogue);
    if (!window.error().empty()) {
        engine::Log::error(window.error() + " (use --headless without a display)");
        return 1;
    }
    window.set_capture(!o.screenshot.empty() || (replay && replay->HasScreenshots()));
    window.start_text_input(true);
    engine::Engine engine;
    ui::UISystem ui(engine);
    draw::UiPainter painter(window);
    ui.SetPainter(&painter);
    session.Start();
    // Every frame still ticks, so clocks and per-frame code step as ever; a frame in which nothing
    // changed paints and presents nothing, and the pacer keeps the loop to the cap either way.
    engine::FramePacer pacer(engine.clock(), settings.number(platform::setting::frame_rate_cap, 60));
    double start = engine.clock().MonotonicSeconds();
    long frames = 0;
    std::vector<draw::InputEvent> events;
    bool quit = false;
    while (!quit) {
        ui::Screen::SetSize(static_cast<float>(window.pixel_width()), static_cast<float>(window.pixel_height()));
        events.clear();
        window.poll_events(events);
        if (window.take_exposed()) ui.RequestRepaint();
        for (const draw::InputEvent& e : events) {
            if (draw::ForwardToUi(e)) continue;
            if (e.type == draw::InputType::Quit) quit = true;
            if (e.type == draw::InputType::FocusChanged) engine.SetApplicationFocus(e.focused);
        }
        std::optional<app::InputReplay::Error> failed;
        if (replay && !replay->BeforeFrame(engine.clock().MonotonicSeconds() - start, failed)) return ReplayFailed(o, *failed);
        engine.Tick();
        ++frames;
        if (auto file = replay ? replay->TakeScreenshotRequest() : std::nullopt) SaveScreenshot(window, *file);
        if (session.platform().device().quit_requested()) break;
        if (Finished(o, frames, engine.clock().MonotonicSeconds() - start)) break;
        pacer.WaitForNextFrame();
    }
    return o.screenshot.empty() ? 0 : SaveScreenshot(window, o.screenshot);
}

}  // namespace

int main(int argc, char** argv) {
    app::ParsedOptions parsed = app::ParseAppOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "quabon: %s\n%s", parsed.error.c_str(), app::AppUsage().c_str());
        return 2;
    }
    const app::AppOptions& o = parsed.options;
    if (o.help) {
        std::fputs(app::AppUsage().c_str(), stdout);
        return 0;
    }
    std::optional<app::InputReplay> replay;
    if (!o.input.empty()) {
        std::optional<app::InputReplay::Error> bad;
        replay = app::InputReplay::Load(o.input, bad);
        if (bad) return ReplayFailed(o, *bad);
    }
    quabon::GameSession::Options session_options;
    session_options.data_dir = o.data_dir.empty() ? platform::default_data_dir() : std::filesystem::path(o.data_dir);
    session_options.offline = o.offline;
    session_options.opened_from_reminder = o.opened_from_reminder;
    session_options.headless = o.headless;
    session_options.seed_random = true;
    auto session = quabon::GameSession::Open(session_options);
    if (!session) {
        engine::Log::error("cannot start the game: " + session.error().message);
        return 1;
    }
    auto catalogue = LoadCatalogue();
    app::InputReplay* input = replay ? &*replay : nullptr;
    return o.headless ? RunHeadless(o, **session, catalogue, input) : RunWindow(o, **session, catalogue, input);
}
