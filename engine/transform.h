#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"
#include "engine/scene_changes.h"

namespace engine {

class GameObject;

// Position, rotation (Euler angles, degrees), scale and place in the hierarchy of one GameObject, with the
// rect data of the original engine's rect transform. World units are canvas units; y grows upward.
//
// The anchored position is canonical: an object's local position is its pivot's place relative to
// the anchor reference point inside the parent's rect,
//   localPosition.xy = parentRect.min + parentRect.size * (anchorMin + (anchorMax - anchorMin) * pivot)
//                      + anchoredPosition,
// where parentRect is the parent's rect() (a zero rect at the root). Its own size is
//   size = sizeDelta + parentRect.size * (anchorMax - anchorMin),
// and rect() is that size placed so that the pivot is at the local origin.
class Transform final : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    Transform();
    Transform(const Transform& other);  // the pose and rect data, no hierarchy
    ~Transform() override;

    // Hierarchy. Children are ordered; the sibling index is the position among them.
    Transform* parent() const { return parent_; }
    void SetParent(Transform* parent, bool world_position_stays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;  // null when out of range
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A direct child by name, or a path of names separated by "/"; inactive children included.
    Transform* Find(std::string_view path) const;
    Transform* root() const;
    bool IsChildOf(const Transform* other) const;  // true for itself too

    // Pose.
    Vector3 localPosition() const;
    void SetLocalPosition(Vector3 position);
    Vector3 position() const;
    void SetPosition(Vector3 position);
    float localRotationZ() const { return rotation_.z; }
    void SetLocalRotationZ(float degrees) { Assign(rotation_, Vector3{rotation_.x, rotation_.y, degrees}); }
    float rotationZ() const;
    void SetRotationZ(float degrees);
    // Euler angles in degrees: the turn about z comes first, then x, then y (about the vertical
    // axis, seen as a narrowing width). The world angles are the sums of the local ones up the
    // hierarchy, exact for turns about one axis and for objects at the root.
    Vector3 localEulerAngles() const { return rotation_; }
    void SetLocalEulerAngles(Vector3 angles) { Assign(rotation_, angles); }
    Vector3 eulerAngles() const;
    void SetEulerAngles(Vector3 angles);
    Vector3 localScale() const { return scale_; }
    void SetLocalScale(Vector3 scale) { Assign(scale_, scale); }
    Vector3 lossyScale() const;
    Vector3 up() const;     // the object's y axis in the screen plane (its turn about z)
    Vector3 right() const;  // the object's x axis in the screen plane (its turn about z)
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    // Rect data.
    Vector2 anchorMin() const { return anchor_min_; }
    void SetAnchorMin(Vector2 v) { Assign(anchor_min_, v); }
    Vector2 anchorMax() const { return anchor_max_; }
    void SetAnchorMax(Vector2 v) { Assign(anchor_max_, v); }
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 v) { Assign(pivot_, v); }
    Vector2 anchoredPosition() const { return anchored_; }
    void SetAnchoredPosition(Vector2 v) { Assign(anchored_, v); }
    Vector3 anchoredPosition3D() const { return {anchored_.x, anchored_.y, z_}; }
    void SetAnchoredPosition3D(Vector3 v) {
        Assign(anchored_, Vector2{v.x, v.y});
        Assign(z_, v.z);
    }
    Vector2 sizeDelta() const { return size_delta_; }
    void SetSizeDelta(Vector2 v) { Assign(size_delta_, v); }
    // Corners of the rect relative to the anchors: offsetMin lower-left, offsetMax upper-right.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 v);
    Rect rect() const;                  // in this object's local space
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    std::array<Vector3, 4> GetWorldCorners() const;  // lower-left, upper-left, upper-right, lower-right
    Rect worldRect() const;             // bounding rect of the world corners

    // Engine side: children in order (owned here).
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    // Engine side: the SceneChanges::placement() count of this transform's last change of pose or
    // rect data (a setter given the value it already holds changes nothing). A cache of placements
    // (the UI's draw list) re-places what changed after its last reading, and everything below it,
    // since a parent's change moves its children too. Reading changes nothing, so caches do not
    // disturb each other.
    std::uint64_t placementVersion() const { return placement_version_; }
    // For components whose values a placement cache also keeps (a canvas group's alpha).
    void MarkPlacementChanged() { placement_version_ = SceneChanges::MarkPlacement(); }

private:
    friend class GameObject;
    friend class Lifecycle;
    friend class Instantiator;
    friend class SceneSystem;
    Vector2 ParentSize() const;
    Vector2 AnchorReference() const;  // the anchor reference point in the parent's local space
    template <typename T>
    void Assign(T& field, const T& value) {
        if (field == value) return;
        field = value;
        MarkPlacementChanged();
    }

    Transform* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    Vector2 anchored_{};
    float z_ = 0;
    Vector3 rotation_{};
    Vector3 scale_{1, 1, 1};
    Vector2 anchor_min_{0.5f, 0.5f};
    Vector2 anchor_max_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 size_delta_{100, 100};
    std::uint64_t placement_version_ = SceneChanges::MarkPlacement();
};

}  // namespace engine
