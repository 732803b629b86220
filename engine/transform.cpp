/*
 * Stores each object's pose and rect relative to its parent and derives world values by walking up
 * the parents on every call, with no cache. Since the anchored position is what is stored,
 * resizing a parent moves or stretches its children without writing to them. Pose and rect setters
 * end in Assign, which raises the placement version only on a real change. Hierarchy edits move
 * the owning pointer between a parent's child list and a scene's root list, and mark the structure
 * as changed.
 */
#include "engine/transform.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/lifecycle.h"
#include "engine/log.h"
#include "engine/math/affine.h"
#include "engine/math/mathf.h"
#include "engine/scene_system.h"

namespace engine {

namespace {

// Each level also works out its parent's rect up the chain, so the cost grows faster than the
// depth. Reuse the result for several points, as GetWorldCorners does.
Affine3 WorldOf(const Transform* t) {
    Affine3 local = Affine3::Pose(t->localPosition(), t->localEulerAngles(), t->localScale());
    return t->parent() ? WorldOf(t->parent()) * local : local;
}

}  // namespace

Transform::Transform() = default;

// The members left out take their defaults: no parent, no children and a fresh placement version,
// so caches see the copy as changed.
Transform::Transform(const Transform& other)
    : Component(other),
      anchored_(other.anchored_),
      z_(other.z_),
      rotation_(other.rotation_),
      scale_(other.scale_),
      anchor_min_(other.anchor_min_),
      anchor_max_(other.anchor_max_),
      pivot_(other.pivot_),
      size_delta_(other.size_delta_) {}

Transform::~Transform() = default;

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)]->transform();
}

void Transform::SetParent(Transform* parent, bool world_position_stays) {
    GameObject* self = gameObject();
    if (parent == parent_) return;
    // A cycle would make the upward walks endless. IsChildOf is true for the object itself, so
    // parenting to itself is refused as well.
    if (parent && parent->IsChildOf(this)) {
        Log::error("SetParent refused: " + self->name() + " cannot become a child of its own descendant");
        return;
    }
    if (self->destroying_ || (parent && parent->gameObject()->destroying_)) return;
    // Read before parent_ changes, since all three are computed through it.
    Vector3 world = position();
    Vector3 world_rotation = eulerAngles();
    Vector3 world_scale = lossyScale();

    SceneSystem& scenes = Engine::Current().scenes();
    std::unique_ptr<GameObject> owned;
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == self; });
        owned = std::move(*it);
        siblings.erase(it);
    } else {
        owned = scenes.DetachRoot(*self);
    }
    // The object was in no scene's root list; nothing has been changed yet, so the call can simply
    // stop.
    if (!owned) return;

    parent_ = parent;
    if (parent) {
        // Objects in one tree share a scene handle, so the whole subtree takes the new parent's.
        // AddRoot does the same in the other branch.
        int scene = parent->gameObject()->scene_handle_;
        self->VisitSubtree(true, [scene](const GameObject& go) {
            const_cast<GameObject&>(go).scene_handle_ = scene;
            return true;
        });
        parent->children_.push_back(std::move(owned));
    } else {
        // A detached child stays in the scene it was in; the active scene is the fallback when
        // that one is gone.
        SceneData* scene = scenes.Find(self->scene_handle_);
        scenes.AddRoot(std::move(owned), scene ? *scene : scenes.active());
    }

    // Position, angles and scale are converted, but size_delta_ is not, so with stretched anchors
    // the size follows the new parent. When this is skipped, the stored local values stay and the
    // object may move on screen.
    if (world_position_stays) {
        SetPosition(world);
        SetEulerAngles(world_rotation);
        Vector3 parent_scale = parent ? parent->lossyScale() : Vector3::one();
        // World scale 2 under a parent of scale 4 gives local 0.5. Where the parent's scale is
        // practically zero the world value is kept, avoiding a division by zero.
        auto div = [](float v, float by) { return std::fabs(by) > 1e-12f ? v / by : v; };
        Assign(scale_, Vector3{div(world_scale.x, parent_scale.x), div(world_scale.y, parent_scale.y),
                               div(world_scale.z, parent_scale.z)});
    }
    // Under a new parent the rect follows other anchors even where the values stay.
    MarkPlacementChanged();
    SceneChanges::MarkStructure();
    // Comes last, as the new ancestors can change whether the object is active; hierarchy and pose
    // are settled by then.
    Lifecycle::RefreshActive(*self);
}

int Transform::GetSiblingIndex() const {
    const GameObject* self = gameObject();
    if (parent_) {
        const auto& s = parent_->children_;
        for (std::size_t i = 0; i < s.size(); ++i)
            if (s[i].get() == self) return static_cast<int>(i);
        return 0;
    }
    auto* container = Engine::Current().scenes().ContainerOf(*const_cast<GameObject*>(self));
    if (!container) return 0;
    for (std::size_t i = 0; i < container->size(); ++i)
        if ((*container)[i].get() == self) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    GameObject* self = gameObject();
    std::vector<std::unique_ptr<GameObject>>* container =
        parent_ ? &parent_->children_ : Engine::Current().scenes().ContainerOf(*self);
    if (!container || container->empty()) return;
    int from = GetSiblingIndex();
    // The index is the final position, counted after removal: moving A to 2 in A, B, C, D gives B,
    // C, A, D.
    int to = std::clamp(index, 0, static_cast<int>(container->size()) - 1);
    if (from == to) return;
    auto owned = std::move((*container)[static_cast<std::size_t>(from)]);
    container->erase(container->begin() + from);
    container->insert(container->begin() + to, std::move(owned));
    SceneChanges::MarkStructure();
}

// Relies on the clamp in SetSiblingIndex to become the last position.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty() && t) {
        auto slash = path.find('/');
        auto part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "a//b" and "/a/b" both mean "a/b".
        if (part.empty()) continue;
        const Transform* next = nullptr;
        // The first child with the name wins and there is no backtracking: if only a second "a"
        // holds "b", then "a/b" finds nothing.
        for (const auto& child : t->children_)
            if (child->name() == part) {
                next = child->transform();
                break;
            }
        t = next;
    }
    // Still being at the start means the path named nothing, as with "" or "/", which counts as
    // not found.
    return const_cast<Transform*>(t == this ? nullptr : t);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

Vector2 Transform::ParentSize() const { return parent_ ? parent_->rect().size() : Vector2{}; }

// The pivot picks the point between the two anchors. With a parent rect of (-100, -50, 200, 100),
// anchors (0, 0) to (0.5, 1) and a centred pivot, a is (0.25, 0.5) and the result (-50, 0).
Vector2 Transform::AnchorReference() const {
    if (!parent_) return {};
    Rect pr = parent_->rect();
    Vector2 a{anchor_min_.x + (anchor_max_.x - anchor_min_.x) * pivot_.x,
              anchor_min_.y + (anchor_max_.y - anchor_min_.y) * pivot_.y};
    return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

Vector3 Transform::localPosition() const {
    Vector2 ref = AnchorReference();
    return {ref.x + anchored_.x, ref.y + anchored_.y, z_};
}

void Transform::SetLocalPosition(Vector3 p) {
    Vector2 ref = AnchorReference();
    Assign(anchored_, Vector2{p.x - ref.x, p.y - ref.y});
    Assign(z_, p.z);
}

// Only the parent's matrix is applied, because the local position is the pivot, which the object's
// own rotation and scale leave in place.
Vector3 Transform::position() const { return parent_ ? WorldOf(parent_).Apply(localPosition()) : localPosition(); }

void Transform::SetPosition(Vector3 p) { SetLocalPosition(parent_ ? WorldOf(parent_).Inverse().Apply(p) : p); }

float Transform::rotationZ() const { return eulerAngles().z; }

void Transform::SetRotationZ(float degrees) {
    SetLocalRotationZ(parent_ ? degrees - parent_->rotationZ() : degrees);
}

// The sums are not wrapped: 350 under 20 reads as 370. SetEulerAngles subtracts the same parent
// sum.
Vector3 Transform::eulerAngles() const { return parent_ ? parent_->eulerAngles() + rotation_ : rotation_; }

void Transform::SetEulerAngles(Vector3 angles) { Assign(rotation_, parent_ ? angles - parent_->eulerAngles() : angles); }

// Multiplies axis by axis and ignores rotation, so a parent's x scale lands on the child's x even
// when the child is turned by 90 degrees.
Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), scale_) : scale_;
}

// A unit vector from the z angle alone, unaffected by scale: at 90 degrees up is (-1, 0) and right
// is (0, 1).
Vector3 Transform::up() const {
    float r = rotationZ() * Mathf::Deg2Rad;
    return {-std::sin(r), std::cos(r), 0};
}

Vector3 Transform::right() const {
    float r = rotationZ() * Mathf::Deg2Rad;
    return {std::cos(r), std::sin(r), 0};
}

Vector3 Transform::TransformPoint(Vector3 local) const { return WorldOf(this).Apply(local); }

Vector3 Transform::InverseTransformPoint(Vector3 world) const { return WorldOf(this).Inverse().Apply(world); }

// With equal anchors the size is size_delta_ itself. Stretched over a 200 by 100 parent, a delta
// of (-20, -10) gives 180 by 90, and a centred pivot puts the corner at (-90, -45).
Rect Transform::rect() const {
    Vector2 parent_size = ParentSize();
    Vector2 size{size_delta_.x + parent_size.x * (anchor_max_.x - anchor_min_.x),
                 size_delta_.y + parent_size.y * (anchor_max_.y - anchor_min_.y)};
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 Transform::offsetMin() const {
    return {anchored_.x - size_delta_.x * pivot_.x, anchored_.y - size_delta_.y * pivot_.y};
}

Vector2 Transform::offsetMax() const {
    return {anchored_.x + size_delta_.x * (1 - pivot_.x), anchored_.y + size_delta_.y * (1 - pivot_.y)};
}

void Transform::SetOffsetMin(Vector2 v) {
    // Taken before either field is assigned, as it depends on both; this is the corner that stays
    // put. From anchored x 10, width delta 100 and pivot 0.5, setting the minimum x to -60 keeps
    // the maximum at 60 and gives width delta 120 and anchored x 0.
    Vector2 max = offsetMax();
    Assign(size_delta_, Vector2{max.x - v.x, max.y - v.y});
    Assign(anchored_, Vector2{v.x + size_delta_.x * pivot_.x, v.y + size_delta_.y * pivot_.y});
}

void Transform::SetOffsetMax(Vector2 v) {
    Vector2 min = offsetMin();
    Assign(size_delta_, Vector2{v.x - min.x, v.y - min.y});
    Assign(anchored_, Vector2{min.x + size_delta_.x * pivot_.x, min.y + size_delta_.y * pivot_.y});
}

void Transform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Vector2 parent_size = ParentSize();
    Vector2 size_delta = size_delta_;
    if (axis == Axis::Horizontal)
        size_delta.x = size - parent_size.x * (anchor_max_.x - anchor_min_.x);
    else
        size_delta.y = size - parent_size.y * (anchor_max_.y - anchor_min_.y);
    Assign(size_delta_, size_delta);
}

std::array<Vector3, 4> Transform::GetWorldCorners() const {
    Rect r = rect();
    Affine3 world = WorldOf(this);
    return {world.Apply({r.xMin(), r.yMin(), 0}), world.Apply({r.xMin(), r.yMax(), 0}),
            world.Apply({r.xMax(), r.yMax(), 0}), world.Apply({r.xMax(), r.yMin(), 0})};
}

Rect Transform::worldRect() const {
    auto c = GetWorldCorners();
    // Starting from a real corner rather than zero keeps the origin out of the bounds. The result
    // is axis-aligned, so a 100 unit square turned by 45 degrees measures about 141 on each side.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
