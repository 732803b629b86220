#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math/vector.h"

namespace app {

// A replay of input read from a file, one event a line, run at frame times as a player's hands
// would: positions are pixels of the 540 x 960 window, origin top left; `#` starts a comment.
//   press X Y | move X Y | release X Y | drag X1 Y1 X2 Y2 ... [in S] | tap X Y | tap NAME
//   spell WORD [in S] | type TEXT | key back | wait S | screenshot FILE
//   expect NAME | expect-absent NAME | expect-pref KEY VALUE
// Each pointer or key event takes a frame of its own; `wait` and `in S` let time pass. `spell`
// drags across the letters of the wheel on the screen, wherever they stand when its turn comes;
// `type` types into the text field being edited (`\b` a backspace). The checks, a `tap NAME` without its object and
// a `spell` the wheel cannot make stop the run as a bad line does.
class InputReplay {
public:
    static constexpr float kWindowWidth = 540;
    static constexpr float kWindowHeight = 960;

    struct Error {
        int line = 0;
        std::string message;
        std::string text() const { return "line " + std::to_string(line) + ": " + message; }
    };

    // The replay of a file's text, or the first bad line.
    static InputReplay Parse(const std::string& text, std::optional<Error>& error);
    // The replay of a file; an unreadable file is an error of line 0.
    static InputReplay Load(const std::string& path, std::optional<Error>& error);

    // Before a frame at `now` seconds: queues this frame's input. Returns false with `error` set
    // when the replay cannot go on (a `tap NAME` with no such active object, a failed check).
    bool BeforeFrame(double now, std::optional<Error>& error);
    // After the frame: the file a `screenshot` of this frame is to be written to, if any.
    std::optional<std::string> TakeScreenshotRequest();
    // Whether the frame about to run is to be drawn (a screenshot is due after it).
    bool WantsDrawing() const { return screenshot_due_; }
    bool HasScreenshots() const;
    bool Finished() const { return next_ >= actions_.size(); }
    // The line of the next event, or 0 once the replay is done.
    int PendingLine() const { return Finished() ? 0 : actions_[next_].line; }

    // Window pixels to the screen's coordinates (origin lower left, the size the screen has now).
    static engine::Vector2 WindowToScreen(engine::Vector2 pixel);

private:
    enum class Kind { Down, Move, Up, TapNameDown, TapNameUp, Spell, Type, KeyDown, KeyUp, Wait, Screenshot, Expect, ExpectAbsent, ExpectPref, Tilt };
    struct Action {
        Kind kind = Kind::Wait;
        engine::Vector2 pixel;
        std::string text;  // object name, screenshot file or key
        double seconds = 0;
        int line = 0;
        std::string value;    // the value an `expect-pref` wants
        bool onScreen = false;  // `pixel` is already in screen coordinates (a spelled word's letters)
        engine::Vector3 tilt;   // the device's acceleration a `tilt` sets, in units of gravity
    };

    // The press, moves and release over the wheel's letters that spell `a.text`, queued next.
    bool QueueSpelling(const Action& a, std::optional<Error>& error);

    std::vector<Action> actions_;
    std::size_t next_ = 0;
    double resume_at_ = 0;
    bool screenshot_due_ = false;
    std::optional<std::string> screenshot_;
    engine::Vector2 named_tap_;  // where the pressed named object was
};

}  // namespace app
