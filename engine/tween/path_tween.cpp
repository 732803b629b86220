/*
 * Moves a transform along a smooth curve at even speed. Startup collects the nodes and samples the
 * curve into a table of running lengths, PointAt turns a fraction of that length back into a
 * segment and its parameter, and Evaluate feeds it eased time. PointAt depends on what Startup
 * stored, so later edits to the points have no effect on a started tween.
 */
#include "engine/tween/path_tween.h"

#include <algorithm>

#include "engine/transform.h"

namespace engine {

void PathTween::Startup() {
    nodes_.clear();
    // Read in the space Evaluate writes to, so the points are local or world positions to match.
    nodes_.push_back(local ? transform->localPosition() : transform->position());
    for (const auto& p : points) nodes_.push_back(p);
    // Entry k is the length after k samples; two nodes give 17 entries.
    lengths_.assign(1, 0.f);
    if (nodes_.size() < 2) return;
    Vector3 prev = nodes_[0];
    for (std::size_t i = 0; i + 1 < nodes_.size(); ++i)
        for (int s = 1; s <= kSamples; ++s) {
            Vector3 p = Segment(i, static_cast<float>(s) / kSamples);
            lengths_.push_back(lengths_.back() + Vector3::Distance(prev, p));
            prev = p;
        }
}

Vector3 PathTween::Segment(std::size_t i, float t) const {
    // Catmull-Rom through nodes i and i+1, with the ends mirrored.
    const Vector3& p1 = nodes_[i];
    const Vector3& p2 = nodes_[i + 1];
    Vector3 p0 = i > 0 ? nodes_[i - 1] : p1 + (p1 - p2);
    Vector3 p3 = i + 2 < nodes_.size() ? nodes_[i + 2] : p2 + (p2 - p1);
    float t2 = t * t, t3 = t2 * t;
    // The weights reduce to p1 at t = 0 and p2 at t = 1, so neighbouring segments meet at the
    // nodes.
    return (p1 * 2.f + (p2 - p0) * t + (p0 * 2.f - p1 * 5.f + p2 * 4.f - p3) * t2 + (p1 * 3.f - p0 - p2 * 3.f + p3) * t3) *
           0.5f;
}

Vector3 PathTween::PointAt(float u) const {
    if (nodes_.size() < 2) return nodes_.empty() ? Vector3{} : nodes_[0];
    float total = lengths_.back();
    if (total <= 0) return nodes_.back();
    float want = std::clamp(u, 0.f, 1.f) * total;
    auto it = std::lower_bound(lengths_.begin(), lengths_.end(), want);
    // At u = 0 the search lands on entry 0; starting at 1 keeps k - 1 valid.
    std::size_t k = static_cast<std::size_t>(std::max<std::ptrdiff_t>(1, it - lengths_.begin()));
    if (k >= lengths_.size()) return nodes_.back();
    float a = lengths_[k - 1], b = lengths_[k];
    // With lengths 0, 2, 6 and want = 4, k is 2, frac 0.5 and sample 1.5.
    float frac = b > a ? (want - a) / (b - a) : 0.f;
    float sample = static_cast<float>(k - 1) + frac;  // in samples from the start
    // Sample 20.5 falls in segment 1 at t = 4.5 / 16. The cap keeps the curve's very end in the
    // last segment.
    std::size_t seg = std::min(static_cast<std::size_t>(sample / kSamples), nodes_.size() - 2);
    float t = (sample - static_cast<float>(seg * kSamples)) / kSamples;
    return Segment(seg, std::clamp(t, 0.f, 1.f));
}

void PathTween::Evaluate(double position, int loop, bool) {
    if (!transform || !TargetAlive()) return;
    float t = seconds > 0 ? Mathf::Clamp01(static_cast<float>(position / seconds)) : 1.f;
    // Flipped before easing, so the way back retraces the way out.
    if (loop_type == LoopType::Yoyo && loop % 2 == 1) t = 1 - t;
    Vector3 p = PointAt(engine::Evaluate(ease, t));
    if (local)
        transform->SetLocalPosition(p);
    else
        transform->SetPosition(p);
}

}  // namespace engine
