#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/event.h"

namespace ui {

// A widget's event (a button's click, an input field's end-edit): listeners keyed by (receiver,
// member) or (owner, name) so that removing and adding again never doubles a call. Copies made by
// Instantiate start without listeners, as listeners added in code belong to the original.
template <typename... Args>
class UIEvent {
public:
    UIEvent() = default;
    UIEvent(const UIEvent&) {}
    UIEvent& operator=(const UIEvent&) { return *this; }

    template <typename R, typename M>
        requires std::is_member_function_pointer_v<M>
    void AddListener(R* receiver, M method) {
        event_.Add(receiver, method);
    }
    template <typename R, typename M>
        requires std::is_member_function_pointer_v<M>
    void RemoveListener(R* receiver, M method) {
        event_.Remove(receiver, method);
    }
    void AddListener(const engine::Object* owner, std::string_view name, std::function<void(Args...)> f) {
        event_.Add(owner, name, std::move(f));
    }
    void RemoveListener(const engine::Object* owner, std::string_view name) { event_.Remove(owner, name); }
    // An anonymous listener; only RemoveAllListeners takes it away.
    void AddListener(std::function<void(Args...)> f) {
        std::string name = "#";
        name += std::to_string(next_anonymous_++);
        event_.Add(static_cast<const void*>(this), name, std::move(f));
    }
    void RemoveAllListeners() { event_.Clear(); }
    int ListenerCount() const { return event_.HandlerCount(); }

    void Invoke(Args... args) { event_.Raise(args...); }

private:
    engine::Event<Args...> event_;
    int next_anonymous_ = 0;
};

}  // namespace ui
