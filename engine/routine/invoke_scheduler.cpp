/*
 * Keeps delayed calls as entries with a due time and fires the due ones in RunFramePhase. Each
 * entry has a unique, rising order number, which breaks ties and identifies it while calls change
 * the list. Cancelling only marks an entry; marked entries are erased at the end of the phase, so
 * game code may cancel from inside a call.
 */
#include "engine/routine/invoke_scheduler.h"

#include <algorithm>

#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/lifecycle.h"

namespace engine {

void InvokeScheduler::Add(Behaviour& owner, std::string_view name, float delay, float repeat) {
    // A negative delay counts as 0, and a repeat of 0 or less is stored as -1, a single call.
    entries_.push_back({owner.id(), std::string(name), engine_.time().time + std::max(0.f, delay),
                        repeat > 0 ? repeat : -1.0, next_order_++});
}

void InvokeScheduler::Cancel(const Behaviour& owner) {
    for (auto& e : entries_)
        if (e.owner == owner.id()) e.cancelled = true;
}

void InvokeScheduler::Cancel(const Behaviour& owner, std::string_view name) {
    for (auto& e : entries_)
        if (e.owner == owner.id() && e.name == name) e.cancelled = true;
}

bool InvokeScheduler::IsInvoking(const Behaviour& owner) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return !e.cancelled && e.owner == owner.id(); });
}

bool InvokeScheduler::IsInvoking(const Behaviour& owner, std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return !e.cancelled && e.owner == owner.id() && e.name == name; });
}

std::size_t InvokeScheduler::count() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.cancelled; }));
}

void InvokeScheduler::RunFramePhase() {
    const double now = engine_.time().time;
    // Due calls in due order (then in the order they were made); calls made meanwhile wait.
    std::vector<std::size_t> due;
    // The small tolerance lets a call fire in the frame that reaches its time despite rounding.
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (!entries_[i].cancelled && entries_[i].due <= now + 1e-5) due.push_back(i);
    std::sort(due.begin(), due.end(), [&](std::size_t a, std::size_t b) {
        const Entry& x = entries_[a];
        const Entry& y = entries_[b];
        return x.due != y.due ? x.due < y.due : x.order < y.order;
    });
    // Order numbers are kept because a call may add entries and move the vector's storage, leaving
    // pointers into it invalid.
    std::vector<std::uint64_t> orders;
    for (std::size_t i : due) orders.push_back(entries_[i].order);
    for (std::uint64_t order : orders) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.order == order; });
        // An earlier call in this same pass may have cancelled this one.
        if (it == entries_.end() || it->cancelled) continue;
        auto* owner = dynamic_cast<Behaviour*>(ObjectDB::Lookup(it->owner));
        if (!owner) {
            it->cancelled = true;
            continue;
        }
        // Copied because the call below may grow entries_ and invalidate the iterator.
        std::string name = it->name;
        // Updated before the call, so the operation can cancel its own repeat. The period is added
        // to the due time, not to now, so lateness does not build up: due 1.0, repeat 0.5, fired
        // at 1.02, next due 1.5.
        if (it->repeat > 0)
            it->due += it->repeat;
        else
            it->cancelled = true;
        const auto* op = owner->operations().Find(name);
        if (op && op->call) Lifecycle::Safe(*owner, name.c_str(), [&] { op->call(*owner, {}); });
        else if (op && op->routine) Lifecycle::Safe(*owner, name.c_str(), [&] { owner->StartRoutine(name); });
    }
    std::erase_if(entries_, [](const Entry& e) { return e.cancelled; });
}

}  // namespace engine
