/*
 * Owns the top-level tweens and advances them once per Update. Callbacks can add or kill tweens at
 * any point, so Update walks by index up to a fixed count, and the kill and complete methods walk
 * a copy of the list. Ending a tween only marks it inactive; entries are erased in a sweep when no
 * Update is running.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/tween/tween.h"

namespace engine {

namespace {

// Nested tweens are moved by their sequence, so advancing them here as well would move them twice.
bool Live(const std::shared_ptr<Tween>& t) { return t->active && !t->nested; }

}  // namespace

TweenManager::~TweenManager() = default;

void TweenManager::Add(std::shared_ptr<Tween> tween) {
    tween->created_frame = engine_.time().frame_count;
    tweens_.push_back(std::move(tween));
}

void TweenManager::Remove(const Tween& tween) {
    // Marks without firing on_kill; erasing here could shift entries under a running Update.
    for (auto& t : tweens_)
        if (t.get() == &tween) t->active = false;
}

void TweenManager::Update(float delta, float unscaled_delta) {
    const std::int64_t frame = engine_.time().frame_count;
    // Tweens added by callbacks land beyond n and wait for a later Update.
    const std::size_t n = tweens_.size();
    ++depth_;
    for (std::size_t i = 0; i < n; ++i) {
        // The copy keeps the tween alive and stays valid if an Add reallocates the list.
        std::shared_ptr<Tween> t = tweens_[i];
        // A tween made in frame 10 first moves in frame 11.
        if (!Live(t) || !t->playing || t->complete || t->created_frame >= frame) continue;
        if (!t->TargetAlive()) {
            t->active = false;  // the target is gone: stop without a word
            continue;
        }
        try {
            bool running = t->Advance(t->unscaled ? unscaled_delta : delta);
            if (!running && t->auto_kill && t->active) {
                // Cleared before on_kill, so a Kill made from that handler returns at once.
                t->active = false;
                if (t->on_kill) t->on_kill();
            }
        } catch (const std::exception& e) {
            Log::error(std::string("tween callback failed: ") + e.what());
            // A failing callback ends its own tween, without on_kill, and the rest still advance.
            t->active = false;
        }
    }
    --depth_;
    // A nested Update leaves the sweep to the outermost one, whose index would otherwise skip
    // entries or run past the end.
    if (depth_ == 0) std::erase_if(tweens_, [](const auto& t) { return !Live(t); });
}

int TweenManager::KillAll(bool complete) {
    int n = 0;
    auto all = tweens_;
    for (auto& t : all)
        if (Live(t)) {
            t->Kill(complete);
            ++n;
        }
    if (depth_ == 0) std::erase_if(tweens_, [](const auto& t) { return !Live(t); });
    return n;
}

int TweenManager::Kill(const TweenTarget& target, bool complete) {
    // An empty target equals that of any tween with no target set, so without this check those
    // would all be killed.
    if (target.empty()) return 0;
    int n = 0;
    auto all = tweens_;
    for (auto& t : all)
        if (Live(t) && t->target == target) {
            // The entry stays listed until the next sweep, but Live already hides it from queries.
            t->Kill(complete);
            ++n;
        }
    return n;
}

int TweenManager::KillById(const TweenId& id, bool complete) {
    // As with targets, an unset id would match tweens that were given none.
    if (id.empty()) return 0;
    int n = 0;
    auto all = tweens_;
    for (auto& t : all)
        if (Live(t) && t->id == id) {
            t->Kill(complete);
            ++n;
        }
    return n;
}

int TweenManager::Complete(const TweenTarget& target) {
    int n = 0;
    auto all = tweens_;
    for (auto& t : all)
        if (Live(t) && t->target == target && !t->complete) {
            t->CompleteNow(false);
            // With auto-kill off the tween stays listed as complete and can be rewound.
            if (t->auto_kill) t->Kill(false);
            ++n;
        }
    return n;
}

bool TweenManager::IsTweening(const TweenTarget& target) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const auto& t) { return Live(t) && t->playing && !t->complete && t->target == target; });
}

int TweenManager::TotalPlaying() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(),
                                          [](const auto& t) { return Live(t) && t->playing && !t->complete; }));
}

int TweenManager::TotalActive() const {
    // Unlike TotalPlaying, this counts paused tweens and completed ones that are kept.
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return Live(t); }));
}

}  // namespace engine
