#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/tween.h"

namespace engine {

// A timeline of tweens and callbacks, each at a start time. Items are kept in start order (in the
// order added for equal starts), and within one frame they are handled in that order, so a tween
// that ends at 0.25 s completes before a callback at 0.25 s, which fires before a tween that starts
// then. A tween inside reads its start values when the playhead first reaches it.
class SequenceTween final : public Tween {
public:
    SequenceTween() { ease = Ease::Linear; }
    double duration() const override { return duration_; }

    void Append(std::shared_ptr<Tween> tween);
    void Join(std::shared_ptr<Tween> tween);
    void Insert(double at, std::shared_ptr<Tween> tween);
    void Prepend(std::shared_ptr<Tween> tween);
    void InsertCallback(double at, std::function<void()> callback);
    void AppendCallback(std::function<void()> callback) { InsertCallback(duration_, std::move(callback)); }
    void AppendInterval(double seconds) { duration_ += seconds; }
    void PrependInterval(double seconds);

protected:
    void Evaluate(double position, int loop, bool callbacks) override;
    void OnLoopBegin(int loop) override;
    void OnRewind() override;

private:
    struct Item {
        double start = 0;
        std::shared_ptr<Tween> tween;
        std::function<void()> callback;
        bool fired = false;
    };
    static double Span(const Tween& t);
    void Place(Item item);
    void RewindItems();

    std::vector<Item> items_;
    double duration_ = 0;
    double last_start_ = 0;
};

}  // namespace engine
