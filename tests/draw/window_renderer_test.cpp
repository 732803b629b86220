// The real window, opened on SDL's dummy video driver: what arrives from SDL reaches the game as
// input events, fingers with their own pointer ids.
#include "platform/draw/window_renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace draw {
namespace {

// Opens a new window for each test and turns pushed SDL events into InputEvents through Poll. The
// queue belongs to SDL, not to the window, so SetUp empties it to let tests count exactly what
// they pushed.
class WindowInput : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before the window is made: SDL reads this variable when its video subsystem
        // starts.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        window_ = std::make_unique<WindowRenderer>(WindowOptions{.vsync = false, .acceleration = WindowOptions::Acceleration::Software});
        ASSERT_EQ(window_->error(), "");
        std::vector<InputEvent> before;
        window_->poll_events(before);  // what the window's own opening queued
    }
    void TearDown() override {
        window_.reset();
        unsetenv("SDL_VIDEODRIVER");
    }
    // x and y are fractions of the window from 0 to 1, as SDL reports touches.
    static void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    static void PushKey(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a
        // negative value on error.
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    std::vector<InputEvent> Poll() {
        std::vector<InputEvent> out;
        window_->poll_events(out);
        return out;
    }
    std::unique_ptr<WindowRenderer> window_;
};

TEST_F(WindowInput, FingersKeysTextAndQuitArriveAsInputEvents) {
    PushFinger(SDL_FINGERDOWN, 77, 0.5f, 0.25f);
    PushFinger(SDL_FINGERDOWN, 78, 0.1f, 0.9f);
    PushFinger(SDL_FINGERUP, 77, 0.5f, 0.25f);
    PushKey(SDLK_ESCAPE);
    PushKey(SDLK_a);  // no key the game knows: dropped
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "q");
    ASSERT_EQ(SDL_PushEvent(&text), 1);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);

    auto events = Poll();
    // Seven events went in; the A key is the one that does not come out.
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[0].type, InputType::PointerDown);
    // SDL's finger ids 77 and 78 become 1 and 2 in order of touch, and the release of 77 below
    // must find its way back to 1.
    EXPECT_EQ(events[0].pointer, 1);
    EXPECT_TRUE(events[0].button_held);
    EXPECT_EQ(events[1].type, InputType::PointerDown);
    EXPECT_EQ(events[1].pointer, 2) << "a second finger gets the next id";
    EXPECT_EQ(events[2].type, InputType::PointerUp);
    EXPECT_EQ(events[2].pointer, 1);
    EXPECT_FLOAT_EQ(events[2].position.x, events[0].position.x);
    // Heights 0.25 and 0.9 keep their order, so y still grows downwards after conversion.
    EXPECT_LT(events[0].position.y, events[1].position.y);
    EXPECT_EQ(events[3].type, InputType::KeyDown);
    EXPECT_EQ(events[3].key, Key::Back);
    EXPECT_EQ(events[4].type, InputType::Text);
    EXPECT_EQ(events[4].text, "q");
    EXPECT_EQ(events[5].type, InputType::Quit);
    EXPECT_TRUE(Poll().empty()) << "each event arrives once";
}

}  // namespace
}  // namespace draw
