#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace engine {

// Progress of an asynchronous scene load. progress() climbs to 0.9 while loading, stays there while
// scene activation is held back, and is 1 once the scene is active; isDone() is true from then on,
// after the new scene's components are awake and the scene-loaded event has been raised.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation() const { return allow_activation_; }
    void SetAllowSceneActivation(bool allow) { allow_activation_ = allow; }
    // Runs when the operation is done (at once when it already is).
    void OnCompleted(std::function<void(AsyncOperation&)> callback) {
        if (done_) {
            callback(*this);
            return;
        }
        completed_.push_back(std::move(callback));
    }

    // Engine side.
    void SetProgress(float p) { progress_ = p; }
    void Finish() {
        progress_ = 1;
        done_ = true;
        auto callbacks = std::move(completed_);
        completed_.clear();
        for (auto& cb : callbacks) cb(*this);
    }

private:
    float progress_ = 0;
    bool done_ = false;
    bool allow_activation_ = true;
    std::vector<std::function<void(AsyncOperation&)>> completed_;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace engine
