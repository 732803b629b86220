#pragma once

#include <map>
#include <vector>

#include "platform/draw/input_event.h"
#include "platform/draw/sdl_renderer.h"

struct SDL_Window;
struct SDL_Surface;
union SDL_Event;

namespace draw {

struct WindowOptions {
    int width = 540;
    int height = 960;
    std::string title = "Quabon";
    bool vsync = true;
    // Auto draws with the graphics card where the machine has one, else with SDL's own software
    // renderer: a software OpenGL stack (what a machine without a card offers) costs far more
    // memory and threads than drawing this game's few quads directly.
    enum class Acceleration { Auto, Hardware, Software };
    Acceleration acceleration = Acceleration::Auto;
};

// Whether the machine shows a graphics card the window could draw with.
bool HasGraphicsDevice();

// A resizable portrait window; the design area is letterboxed into it.
class WindowRenderer : public SdlRenderer {
public:
    explicit WindowRenderer(const WindowOptions& options, std::shared_ptr<const SpriteCatalogue> catalogue = nullptr,
                            DesignSize design = {});
    ~WindowRenderer() override;

    // Empty when the window is open; otherwise why it could not be opened.
    const std::string& error() const { return error_; }

    // Appends the events that arrived since the last call.
    void poll_events(std::vector<InputEvent>& out);

    void begin_frame(Color clear) override;
    void end_frame() override;

    // Keeps a copy of each finished frame so that save_png can write it.
    void set_capture(bool on) { capture_ = on; }
    std::string save_png(const std::string& path) override;
    void start_text_input(bool on);
    // Whether the window was uncovered, resized or restored since the last call: what it shows
    // must be painted again even if nothing in the game changed, and in full, since the window's
    // surface may have been made again.
    bool take_exposed() {
        bool was = exposed_;
        exposed_ = false;
        if (was) invalidate();
        return was;
    }

private:
    void translate(const SDL_Event& event, std::vector<InputEvent>& out);
    int finger_pointer(long long finger, bool create);

    SDL_Window* window_ = nullptr;
    std::string error_;
    bool capture_ = false;
    bool exposed_ = true;
    SDL_Surface* captured_ = nullptr;
    bool software_ = false;
    std::map<long long, int> fingers_;
};

}  // namespace draw
