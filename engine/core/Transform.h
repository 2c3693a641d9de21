#pragma once
// Position, rotation and scale of a game object, relative to its parent. World values (the
// matrix and the rotation) are derived lazily and cached; a change marks the subtree dirty and
// bumps its version, which systems such as physics compare to know what moved. A subtree that
// is already dirty, and whose world values and versions nobody has read since, is not walked
// (or its listeners told) again.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Transform;

/// Told whenever a watched transform's world values change (also through a parent), so a system
/// such as physics can keep its own copy in step without scanning every transform each query.
class TransformChangeListener {
public:
    virtual void OnTransformChanged(Transform& transform) = 0;

protected:
    ~TransformChangeListener() = default;
};

class Transform {
public:
    explicit Transform(GameObject* owner) : gameObject_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return gameObject_; }

    // -- Local ---------------------------------------------------------------------------
    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    Quat localRotation() const { return localRotation_; }
    void SetLocalRotation(Quat q);
    /// Degrees, each in [0, 360).
    Vec3 localEulerAngles() const { return QuatToEuler(localRotation_); }
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(EulerToQuat(degrees)); }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);
    /// Both local values at once, with one change notice; nothing happens (no version bump, no
    /// listener call) when both are already what they would become. For per-frame pose writes.
    void SetLocalPositionAndRotation(Vec3 p, Quat q);

    // -- World ---------------------------------------------------------------------------
    Vec3 position() const;
    void SetPosition(Vec3 p);
    Quat rotation() const;
    void SetRotation(Quat q);
    Vec3 eulerAngles() const { return QuatToEuler(rotation()); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(EulerToQuat(degrees)); }
    void SetPositionAndRotation(Vec3 p, Quat q);
    /// World scale, ignoring any shear from rotated, non-uniformly scaled parents.
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
    void SetForward(Vec3 f) { SetRotation(LookRotation(f)); }
    void LookAt(Vec3 worldPoint, Vec3 worldUp = {0, 1, 0});
    void Translate(Vec3 worldDelta) { SetPosition(position() + worldDelta); }
    /// Rotates by Euler degrees about the object's own axes.
    void Rotate(Vec3 degrees) { SetLocalRotation(localRotation_ * EulerToQuat(degrees)); }

    const Mat4& localToWorldMatrix() const;
    /// The inverse of localToWorldMatrix, kept until the world transform changes (a child placed
    /// in world space every frame inverts its still parent once).
    const Mat4& worldToLocalMatrix() const;
    Vec3 TransformPoint(Vec3 p) const { return Vec3(localToWorldMatrix() * Vec4(p, 1)); }
    Vec3 InverseTransformPoint(Vec3 p) const { return Vec3(worldToLocalMatrix() * Vec4(p, 1)); }
    Vec3 TransformDirection(Vec3 d) const { return rotation() * d; }
    Vec3 InverseTransformDirection(Vec3 d) const { return glm::inverse(rotation()) * d; }
    Vec3 TransformVector(Vec3 v) const { return Vec3(localToWorldMatrix() * Vec4(v, 0)); }

    // -- Hierarchy -------------------------------------------------------------------------
    Transform* parent() const { return parent_; }
    /// Re-parents; with `worldPositionStays` the world transform is kept, otherwise the local
    /// values are kept (and the world ones change). A parent inside this subtree is refused.
    bool SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    /// A direct child by name, or a path "a/b/c" of names.
    Transform* Find(std::string_view path) const;
    /// This object or the first descendant (depth-first, in sibling order) with this name.
    Transform* FindInHierarchy(std::string_view name);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Transform* ancestor) const;

    /// Bumped whenever the world transform of this object changes (changes in a row that nobody
    /// looked at in between may share one bump).
    std::uint32_t version() const {
        for (const Transform* t = this; t && !t->observed_; t = t->parent_) t->observed_ = true;
        return version_;
    }
    /// Bumped whenever the children list changes (order, additions, removals).
    std::uint32_t childrenVersion() const { return childrenVersion_; }
    /// Bumped whenever this transform or any transform below it changes its local values or its
    /// children list, so a system that keeps something built from a whole subtree (a canvas'
    /// layout) knows by one read that nothing in it changed. Changes of the ancestors show in
    /// version() instead.
    std::uint32_t treeVersion() const { return treeVersion_; }
    /// Bumped whenever any transform's children list changes (order, additions, removals), so a
    /// cache of what a tree holds, in its order, knows by one read that no tree was rearranged.
    static std::uint32_t hierarchyChanges() { return sHierarchyChanges; }

    /// Listeners told when the world values change after they were last read (so at most once
    /// between two reads), in the order they were added; one added twice is told once. Each
    /// must be removed before either side goes away. A listener may not add or remove listeners
    /// of the transform that is telling it.
    void AddChangeListener(TransformChangeListener* listener);
    void RemoveChangeListener(TransformChangeListener* listener);
    bool HasChangeListener(const TransformChangeListener* listener) const;

private:
    friend class GameObject;
    friend class Scene;
    /// A change of this transform's local values: its subtree is dirty, its tree version and its
    /// ancestors' go up.
    void MarkDirty();
    void MarkSubtreeDirty();
    void BumpTreeVersion();
    void DetachFromParent();

    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0.f};
    Quat localRotation_{1.f, 0.f, 0.f, 0.f};
    Vec3 localScale_{1.f};
    void UpdateWorld() const;

    mutable Mat4 world_{1.f};
    mutable Mat4 worldInverse_{1.f};
    mutable Quat worldRotation_{1.f, 0.f, 0.f, 0.f};
    mutable bool dirty_ = true;
    mutable bool inverseStale_ = true;
    // Its version was read since it was last marked dirty (then so were its ancestors').
    mutable bool observed_ = false;
    std::uint32_t version_ = 1;
    std::uint32_t childrenVersion_ = 1;
    std::uint32_t treeVersion_ = 1;
    std::vector<TransformChangeListener*> listeners_;
    inline static std::uint32_t sHierarchyChanges = 0;
};

}  // namespace engine
