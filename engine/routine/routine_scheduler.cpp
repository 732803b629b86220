/*
 * Owns every started routine as a record and drives it from one suspension to the next. Start runs
 * a routine to its first wait; the two frame phases then resume those that are due, and Resume
 * hands ended or stopped ones to Finish, which destroys the coroutine and wakes its waiters.
 * Finished records stay in place until Compact removes them with no phase or routine on the stack,
 * so references and indexes hold while routines start and stop each other.
 */
#include "engine/routine/routine_scheduler.h"

#include <algorithm>

#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/lifecycle.h"
#include "engine/log.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() { Shutdown(); }

void RoutineScheduler::Shutdown() {
    for (auto& r : records_)
        if (!r->finished && !r->running) Finish(*r);
    records_.clear();
    by_id_.clear();
    waiters_.clear();
}

RoutineHandle RoutineScheduler::Start(Behaviour& owner, Routine routine, std::string name) {
    auto record = std::make_unique<Record>();
    Record& r = *record;
    r.id = next_id_++;
    r.owner = owner.id();
    r.owner_ptr = &owner;
    r.name = std::move(name);
    r.handle = routine.release();
    // Lets a nested co_await name its parent to StartNested.
    r.handle.promise().id = r.id;
    ++owner.routine_count_;
    by_id_[r.id] = &r;
    // Records live on the heap, so r and the pointer in by_id_ survive growth of the vector.
    records_.push_back(std::move(record));
    RoutineHandle handle{r.id};
    Resume(r);  // runs up to its first wait
    return handle;
}

bool RoutineScheduler::StartNested(std::uint64_t parent_id, Routine child) {
    auto it = by_id_.find(parent_id);
    if (it == by_id_.end() || !child.valid()) return false;
    Record& parent = *it->second;
    auto* owner = dynamic_cast<Behaviour*>(ObjectDB::Lookup(parent.owner));
    if (!owner) return false;
    RoutineHandle h = Start(*owner, std::move(child));
    // The child has already run to its first wait inside Start. If it ended there, nothing would
    // wake the parent later, so the parent must not suspend.
    if (!IsRunning(h)) return false;
    Routine::promise_type& p = parent.handle.promise();
    // Due never reports this kind of wait as over; the parent goes on when Finish handles the
    // child. With parent 1 and child 2, waiters_[2] holds 1.
    p.wait = Routine::WaitKind::Routine;
    p.wait_routine = h.id;
    waiters_[h.id].push_back(parent_id);
    return true;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    auto it = by_id_.find(handle.id);
    // A finished record stays in by_id_ until Compact, so being found is not enough.
    return it != by_id_.end() && !it->second->finished;
}

bool RoutineScheduler::Due(const Record& r) const {
    const auto& p = r.handle.promise();
    const TimeState& t = engine_.time();
    if (p.wait == Routine::WaitKind::EndOfFrame || p.wait == Routine::WaitKind::Routine) return false;
    // Holds back every remaining kind of wait until a later frame than the one it began in.
    if (t.frame_count <= p.wait_frame) return false;
    switch (p.wait) {
        case Routine::WaitKind::None:
        case Routine::WaitKind::NextFrame: return true;
        // The tolerance absorbs rounding, so a wait does not slip a frame for a tiny shortfall.
        case Routine::WaitKind::GameTime: return t.time + 1e-5 >= p.until;
        case Routine::WaitKind::RealTime: return t.realtime + 1e-5 >= p.until;
        // A wait with an empty condition counts as over, for both Until and While.
        case Routine::WaitKind::Until: return !p.condition || p.condition();
        case Routine::WaitKind::While: return !p.condition || !p.condition();
        default: return false;
    }
}

void RoutineScheduler::Resume(Record& r) {
    if (r.finished || r.running) return;
    // While depth_ is above 0 Compact does nothing, so this record outlives the code it runs.
    ++depth_;
    r.running = true;
    // Cleared first, because the routine sets its next wait while it runs.
    r.handle.promise().wait = Routine::WaitKind::None;
    r.handle.resume();
    r.running = false;
    --depth_;
    // A stop asked for while the routine ran takes effect here, since a coroutine may be destroyed
    // only when suspended.
    if (r.handle.done() || r.stop_requested) Finish(r);
}

void RoutineScheduler::Finish(Record& r) {
    if (r.finished) return;
    // Set before anything else, so a nested call for the same record returns at once.
    r.finished = true;
    dirty_ = true;
    if (r.handle) {
        // An exception that escaped the routine was stored on the promise; it is logged here
        // unless the routine was being stopped.
        if (auto error = r.handle.promise().error; error && !r.stop_requested) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                Log::error("routine on \"" + (ObjectDB::Lookup(r.owner) ? r.owner_ptr->name() : std::string("?")) +
                           "\" failed: " + e.what());
            } catch (...) {
                Log::error("routine failed with an unknown exception");
            }
        }
        // The routine suspends at its end instead of freeing itself, so its frame must be
        // destroyed by hand.
        r.handle.destroy();
        r.handle = {};
    }
    // owner_ptr may be used only while the lookup still finds the owner.
    if (ObjectDB::Lookup(r.owner)) --r.owner_ptr->routine_count_;
    // Routines waiting for this one go on at once.
    auto w = waiters_.find(r.id);
    if (w != waiters_.end()) {
        // Taken out of the map first, because resumed routines may add waiters and rehash it.
        auto ids = std::move(w->second);
        waiters_.erase(w);
        for (auto id : ids) {
            auto it = by_id_.find(id);
            if (it != by_id_.end() && !it->second->finished) Resume(*it->second);
        }
    }
    // A routine awaited through its handle (not started nested) is found by scanning.
    for (std::size_t i = 0; i < records_.size(); ++i) {
        // Reached by index, because Resume may start routines and grow records_.
        Record& o = *records_[i];
        if (!o.finished && !o.running && o.handle && o.handle.promise().wait == Routine::WaitKind::Routine &&
            o.handle.promise().wait_routine == r.id)
            Resume(o);
    }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    auto it = by_id_.find(handle.id);
    if (it == by_id_.end()) return;
    Record& r = *it->second;
    if (r.finished) return;
    r.stop_requested = true;
    // A running routine is only marked; Resume finishes it once it suspends or returns.
    if (!r.running) Finish(r);
}

void RoutineScheduler::StopNamed(const Behaviour& owner, std::string_view name) {
    for (std::size_t i = 0; i < records_.size(); ++i) {
        Record& r = *records_[i];
        if (r.owner == owner.id() && r.name == name && !r.finished) Stop({r.id});
    }
}

void RoutineScheduler::StopAll(const Behaviour& owner) {
    // Start and Finish keep this count, which spares a scan for owners with no routines.
    if (owner.routine_count_ <= 0) return;
    for (std::size_t i = 0; i < records_.size(); ++i) {
        Record& r = *records_[i];
        if (r.owner == owner.id() && !r.finished) Stop({r.id});
    }
}

void RoutineScheduler::RunFramePhase() {
    // Routines started during the phase have already run to their first wait, so they are left for
    // the next one.
    const std::size_t n = records_.size();
    ++depth_;
    for (std::size_t i = 0; i < n; ++i) {
        Record& r = *records_[i];
        if (r.finished || r.running) continue;
        if (!ObjectDB::Lookup(r.owner)) {
            // Marked as stopped so that Finish logs no stored error for an owner that is gone.
            r.stop_requested = true;
            Finish(r);
            continue;
        }
        bool due = false;
        // The check may run a game-supplied condition, so it goes through Safe. due starts false,
        // so a check that does not complete leaves the routine waiting.
        Lifecycle::Safe(*r.owner_ptr, "routine wait", [&] { due = Due(r); });
        if (due) Resume(r);
    }
    --depth_;
    Compact();
}

void RoutineScheduler::RunEndOfFrame() {
    const std::size_t n = records_.size();
    ++depth_;
    for (std::size_t i = 0; i < n; ++i) {
        Record& r = *records_[i];
        if (r.finished || r.running || !r.handle) continue;
        // No frame check here: this wait ends in the frame it began.
        if (r.handle.promise().wait == Routine::WaitKind::EndOfFrame && ObjectDB::Lookup(r.owner)) Resume(r);
    }
    --depth_;
    Compact();
}

void RoutineScheduler::Compact() {
    // Erasing inside a phase or a resume would shift indexes or free a record still in use.
    if (depth_ > 0 || !dirty_) return;
    dirty_ = false;
    for (auto& r : records_)
        if (r->finished) by_id_.erase(r->id);
    std::erase_if(records_, [](const auto& r) { return r->finished; });
}

}  // namespace engine
