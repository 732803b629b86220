#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/object_db.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_target.h"

namespace engine {

enum class LoopType { Restart, Yoyo, Incremental };

// One tween or sequence: settings, callbacks and the playhead. A tween is a timeline of one loop of
// duration() seconds, played loops times (-1: endless) after an optional delay. Moving the playhead
// across a loop's end finishes that loop exactly (its end values are applied, OnStepComplete fires)
// and hands the leftover time to the next loop, so timing is exact to the frame.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;

    // Settings.
    Ease ease = Ease::OutQuad;
    double delay = 0;
    int loops = 1;
    LoopType loop_type = LoopType::Restart;
    bool unscaled = false;
    bool auto_kill = true;
    TweenTarget target;
    TweenId id;
    ObjectId bound;  // the object whose property moves; its destruction stops the tween silently
    std::function<void()> on_start, on_complete, on_step_complete, on_update, on_kill;

    // State.
    bool active = true;   // false once killed
    bool playing = true;
    bool complete = false;
    bool nested = false;  // owned by a sequence
    std::int64_t created_frame = 0;

    virtual double duration() const = 0;  // one loop
    double fullDuration() const;           // all loops, without the delay; huge when endless
    double elapsed() const { return elapsed_; }
    int completedLoops() const { return completed_loops_; }

    // Moves by dt seconds (the delay first). Returns false once the tween has completed.
    bool Advance(double dt);
    // Puts the playhead at `position` (within all loops, delay excluded). Forward moves fire the
    // callbacks they pass when `callbacks`; backward moves only re-apply values.
    void Goto(double position, bool callbacks);
    // To the end of the last loop (of the current one when endless), firing OnComplete.
    void CompleteNow(bool inner_callbacks);
    // Stops for good: completes first when asked (OnComplete), then fires OnKill.
    void Kill(bool complete);
    // Back to the start values, ready to play again (the delay again when include_delay).
    void Rewind(bool include_delay);
    // True while the bound object and an object target live.
    bool TargetAlive() const;

protected:
    // Called once, when the tween first starts: tweeners read their start values here.
    virtual void Startup() {}
    // Applies the state at `position` within loop `loop` (0-based). `callbacks` is false for
    // backward moves and silent jumps.
    virtual void Evaluate(double position, int loop, bool callbacks) = 0;
    // A new loop begins (Restart loops rewind what the previous loop changed).
    virtual void OnLoopBegin(int /*loop*/) {}
    // Back to the beginning without callbacks.
    virtual void OnRewind() {}
    bool started_up() const { return started_up_; }

private:
    void EnsureStarted(bool callbacks);
    double delay_left_ = -1;  // < 0: not yet initialised from delay
    double elapsed_ = 0;
    int completed_loops_ = 0;
    bool started_up_ = false;
    bool start_fired_ = false;
};

}  // namespace engine
