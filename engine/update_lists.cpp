/*
 * Keeps behaviours in arrays that a walk can run over while members come and go. Each behaviour
 * stores its own index per list, which finds it without a search; a negative index means it is not
 * in that list.
 */
#include "engine/update_lists.h"

#include "engine/behaviour.h"

namespace engine {

void UpdateList::Add(Behaviour& b) {
    if (b.*slot_ >= 0) return;
    b.*slot_ = static_cast<int>(items_.size());
    items_.push_back(&b);
}

void UpdateList::Remove(Behaviour& b) {
    int slot = b.*slot_;
    if (slot < 0) return;
    // Nulled, not erased: erasing would shift the later items and make their stored slots wrong.
    items_[static_cast<std::size_t>(slot)] = nullptr;
    b.*slot_ = -1;
    ++holes_;
}

void UpdateList::Compact() {
    std::size_t out = 0;
    for (Behaviour* b : items_) {
        if (!b) continue;
        b->*slot_ = static_cast<int>(out);
        items_[out++] = b;
    }
    items_.resize(out);
    holes_ = 0;
}

UpdateLists::UpdateLists()
    : update(&Behaviour::update_slot_),
      late_update(&Behaviour::late_update_slot_),
      fixed_update(&Behaviour::fixed_update_slot_) {}

void UpdateLists::Add(Behaviour& b) {
    const ComponentType& type = b.componentType();
    if (type.update) update.Add(b);
    if (type.late_update) late_update.Add(b);
    if (type.fixed_update) fixed_update.Add(b);
}

void UpdateLists::Remove(Behaviour& b) {
    update.Remove(b);
    late_update.Remove(b);
    fixed_update.Remove(b);
}

}  // namespace engine
