/*
 * Runs the SDL window: opens it, picks hardware or software drawing, shows finished frames and
 * turns SDL events into InputEvents. The constructor reports failure through error_ and stops
 * there, so the frame and event methods check for a renderer or window first. begin_frame follows
 * size changes; end_frame copies the frame if capture is on, then either presents it whole or
 * sends just the painted areas to the screen. poll_events feeds translate, which uses fingers_ to
 * give touches small pointer numbers.
 */
#include "platform/draw/window_renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <system_error>

namespace draw {
namespace {

Key key_of(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Back;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        default: return Key::Unknown;
    }
}

}  // namespace

bool HasGraphicsDevice() {
    std::error_code ec;
    // The error code keeps a missing folder from throwing; the loop then has nothing to visit. The
    // name must begin with renderD, so renderD128 counts and card0 doesn't.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return std::filesystem::exists("/dev/nvidia0", ec);
}

WindowRenderer::WindowRenderer(const WindowOptions& options, std::shared_ptr<const SpriteCatalogue> catalogue,
                               DesignSize design)
    : SdlRenderer(std::move(catalogue), design) {
    // Touches arrive as touches; without this SDL would also report each one as a mouse click.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The reverse holds as well: mouse clicks don't come back as touches, so one press gives one
    // pointer.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Android's back button then arrives as SDLK_AC_BACK, which key_of turns into Key::Back,
    // instead of closing the activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // Hardware is taken at its word without looking for a device; Auto alone asks
    // HasGraphicsDevice.
    bool software = options.acceleration == WindowOptions::Acceleration::Software ||
                    (options.acceleration == WindowOptions::Acceleration::Auto && !HasGraphicsDevice());
    // Otherwise SDL would present the software renderer's frames through OpenGL again.
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error_ = std::string("cannot start video: ") + SDL_GetError();
        return;
    }
    // Without a display SDL falls back to drivers that show nothing; a window nobody can see would
    // run forever, so say so unless that driver was asked for.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // Asking for dummy and getting dummy passes; getting it with the variable unset, or set to
    // something else, is an error.
    if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
        !(asked && SDL_strcmp(asked, driver) == 0)) {
        error_ = "no display to open the window on";
        return;
    }
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error_ = std::string("cannot open the window: ") + SDL_GetError();
        return;
    }
    Uint32 flags = (software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED) | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* renderer = SDL_CreateRenderer(window_, -1, flags);
    // Retried in software and without vsync, so a machine whose graphics driver refuses can still
    // show the game.
    if (!renderer) renderer = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        error_ = std::string("cannot create a renderer: ") + SDL_GetError();
        return;
    }
    SDL_RendererInfo info;
    // Asks the renderer that was made rather than reusing the software flag, since the retry above
    // may have switched to software.
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    attach(renderer, w, h);
    // The software renderer draws into the window's own surface, whose pixels stay from one frame
    // to the next: each frame repaints only what changed.
    set_incremental(software_);
    // Text events stay off until start_text_input(true).
    SDL_StopTextInput();
}

WindowRenderer::~WindowRenderer() {
    // The pointer is fetched before detach, and detach runs while the renderer still exists. The
    // renderer goes before the window it draws into.
    SDL_Renderer* renderer = sdl();
    detach();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window_) SDL_DestroyWindow(window_);
    if (captured_) SDL_FreeSurface(captured_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void WindowRenderer::start_text_input(bool on) {
    if (on) SDL_StartTextInput();
    else SDL_StopTextInput();
}

void WindowRenderer::begin_frame(Color clear) {
    if (!sdl()) return;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl(), &w, &h);
    // Compared on each frame, before the base class starts drawing, so that a resize takes effect
    // from this frame on.
    if (w != pixel_width() || h != pixel_height()) attach(sdl(), w, h);
    SdlRenderer::begin_frame(clear);
}

void WindowRenderer::end_frame() {
    SdlRenderer::end_frame();
    if (!sdl()) return;
    // Read back before presenting, because the back buffer's contents are undefined after
    // SDL_RenderPresent. The surface is reused between frames until the size changes.
    if (capture_) {
        if (captured_ && (captured_->w != pixel_width() || captured_->h != pixel_height())) {
            SDL_FreeSurface(captured_);
            captured_ = nullptr;
        }
        if (!captured_)
            captured_ = SDL_CreateRGBSurfaceWithFormat(0, pixel_width(), pixel_height(), 32, SDL_PIXELFORMAT_ARGB8888);
        if (captured_)
            SDL_RenderReadPixels(sdl(), nullptr, SDL_PIXELFORMAT_ARGB8888, captured_->pixels, captured_->pitch);
    }
    if (!incremental()) {
        SDL_RenderPresent(sdl());
        return;
    }
    // Drawn into the window's surface: only what changed goes to the screen.
    SDL_RenderFlush(sdl());
    // SDL batches draw calls, so without the flush above the surface might not hold them yet when
    // it is sent.
    std::vector<SDL_Rect> rects;
    for (const IntRect& a : painted_areas()) rects.push_back({a.x, a.y, a.w, a.h});
    if (!rects.empty()) SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
}

// Returns an empty string on success and the reason otherwise. It writes the last captured frame,
// which stays available after capture is switched off.
std::string WindowRenderer::save_png(const std::string& path) {
    if (!captured_) return "cannot write " + path + ": no frame was captured";
    if (IMG_SavePNG(captured_, path.c_str()) != 0) return "cannot write " + path + ": " + IMG_GetError();
    return {};
}

// Gives a new finger the lowest free number from 1 up, which it keeps until it lifts. With 1 and 3
// in use, the next finger gets 2. An unknown finger gives -1 unless create is set, so translate
// drops a move or lift that had no press before it.
int WindowRenderer::finger_pointer(long long finger, bool create) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    if (!create) return -1;
    int id = 1;
    for (bool taken = true; taken; ++id) {
        taken = false;
        for (auto& [f, p] : fingers_) taken = taken || p == id;
        if (!taken) break;
    }
    fingers_[finger] = id;
    return id;
}

void WindowRenderer::translate(const SDL_Event& e, std::vector<InputEvent>& out) {
    InputEvent ev;
    auto mouse_pos = [&](int x, int y) {
        // Mouse coordinates are in window points; the renderer may have more pixels (high DPI).
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window_, &ww, &wh);
        // In a window 540 points wide with 1080 pixels, x 100 becomes pixel 200.
        Point px{x * static_cast<float>(pixel_width()) / ww, y * static_cast<float>(pixel_height()) / wh};
        return to_design(px);
    };
    switch (e.type) {
        case SDL_QUIT: ev.type = InputType::Quit; break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                ev.type = InputType::FocusChanged;
                ev.focused = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
                break;
            }
            // These add no event; the flag waits for take_exposed.
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN)
                exposed_ = true;
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            ev.type = e.type == SDL_MOUSEBUTTONDOWN ? InputType::PointerDown : InputType::PointerUp;
            ev.position = mouse_pos(e.button.x, e.button.y);
            ev.button_held = e.type == SDL_MOUSEBUTTONDOWN;
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            ev.type = InputType::PointerMove;
            ev.position = mouse_pos(e.motion.x, e.motion.y);
            ev.button_held = (e.motion.state & SDL_BUTTON_LMASK) != 0;
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            ev.type = e.type == SDL_FINGERDOWN ? InputType::PointerDown
                      : e.type == SDL_FINGERUP ? InputType::PointerUp
                                               : InputType::PointerMove;
            ev.pointer = finger_pointer(static_cast<long long>(e.tfinger.fingerId), e.type == SDL_FINGERDOWN);
            if (ev.pointer < 0) return;
            // SDL gives touch positions as fractions of the window, 0 to 1, so they scale by the
            // pixel size directly, without mouse_pos.
            ev.position = to_design({e.tfinger.x * pixel_width(), e.tfinger.y * pixel_height()});
            ev.button_held = e.type != SDL_FINGERUP;
            // Erased after the lookup above, so the lift still carries the finger's number and a
            // later touch can reuse it.
            if (e.type == SDL_FINGERUP) fingers_.erase(static_cast<long long>(e.tfinger.fingerId));
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.repeat && e.type == SDL_KEYUP) return;
            ev.type = e.type == SDL_KEYDOWN ? InputType::KeyDown : InputType::KeyUp;
            ev.key = key_of(e.key.keysym.sym);
            // Keys that key_of doesn't list are dropped here; typed characters come through
            // SDL_TEXTINPUT instead.
            if (ev.key == Key::Unknown) return;
            break;
        case SDL_TEXTINPUT:
            ev.type = InputType::Text;
            ev.text = e.text.text;
            break;
        default: return;
    }
    out.push_back(std::move(ev));
}

void WindowRenderer::poll_events(std::vector<InputEvent>& out) {
    if (!window_) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) translate(e, out);
}

}  // namespace draw
