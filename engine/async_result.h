#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

// The result of an operation that finishes later (an HTTP request, a cloud call). It is completed on
// the main thread, from the MainThreadQueue, so readers never race the writer. Routines can wait on
// it; plain code can add a continuation. Continuations run at completion, in the order added.
template <typename T>
class AsyncResult {
public:
    bool done() const { return value_.has_value(); }
    const T& value() const { return *value_; }
    T& value() { return *value_; }

    void complete(T value) {
        if (done()) return;
        value_ = std::move(value);
        auto callbacks = std::move(callbacks_);
        callbacks_.clear();
        for (auto& cb : callbacks) cb(*value_);
    }

    void then(std::function<void(const T&)> cb) {
        if (done()) {
            cb(*value_);
            return;
        }
        callbacks_.push_back(std::move(cb));
    }

private:
    std::optional<T> value_;
    std::vector<std::function<void(const T&)>> callbacks_;
};

template <typename T>
using AsyncResultPtr = std::shared_ptr<AsyncResult<T>>;

template <typename T>
AsyncResultPtr<T> make_async_result() {
    return std::make_shared<AsyncResult<T>>();
}

}  // namespace engine
