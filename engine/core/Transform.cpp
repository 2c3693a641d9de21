/*
 * Stores local position, rotation and scale and derives the world values from them on demand. A
 * local setter writes its fields and calls MarkDirty, which raises the tree version up the
 * ancestor chain and marks the subtree dirty; the next read of the matrix or rotation recomputes
 * through the parent. World setters convert into the parent's space and then use the local
 * setters. Changes to a children list also raise that parent's children version, the global
 * hierarchy counter and the tree versions above.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
// Where a local point lands in a parent's space: the fourth column of parent * local, summed in
// the order glm's matrix product sums it, so it is the same number whichever way it is reached.
Vec3 PlaceIn(const Mat4& parent, Vec3 p) {
    return Vec3(parent[0] * p.x + parent[1] * p.y + parent[2] * p.z + parent[3]);
}
}  // namespace

void Transform::MarkDirty() {
    // Runs even when the walk below stops at once, so every local write still shows in the
    // ancestors' tree versions.
    BumpTreeVersion();
    MarkSubtreeDirty();
}

void Transform::MarkSubtreeDirty() {
    // A dirty transform's whole subtree is dirty too (reading a world value cleans the ancestors
    // first); unless someone read a version since, every one of them has been told already.
    if (dirty_ && !observed_) return;
    dirty_ = true;
    observed_ = false;
    ++version_;
    // The dirty flag and version are already set, so a listener that reads a world value here gets
    // the new one.
    for (TransformChangeListener* listener : listeners_) listener->OnTransformChanged(*this);
    for (Transform* c : children_) c->MarkSubtreeDirty();
}

void Transform::BumpTreeVersion() {
    for (Transform* t = this; t; t = t->parent_) ++t->treeVersion_;
}

void Transform::AddChangeListener(TransformChangeListener* listener) {
    if (listener && !HasChangeListener(listener)) listeners_.push_back(listener);
}

void Transform::RemoveChangeListener(TransformChangeListener* listener) {
    std::erase(listeners_, listener);
}

bool Transform::HasChangeListener(const TransformChangeListener* listener) const {
    return std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end();
}

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(Quat q) {
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

void Transform::SetLocalPositionAndRotation(Vec3 p, Quat q) {
    const Quat n = glm::normalize(q);
    if (p == localPosition_ && n == localRotation_) return;
    localPosition_ = p;
    localRotation_ = n;
    MarkDirty();
}

void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    MarkDirty();
}

void Transform::UpdateWorld() const {
    // translate * rotate * scale, written out: the rotation's columns scaled, the position last
    // (the same values the three matrix products give, for a fraction of their cost).
    const glm::mat3 r = glm::mat3_cast(localRotation_);
    Mat4 local;
    local[0] = Vec4(r[0] * localScale_.x, 0.f);
    local[1] = Vec4(r[1] * localScale_.y, 0.f);
    local[2] = Vec4(r[2] * localScale_.z, 0.f);
    local[3] = Vec4(localPosition_ + 0.f, 1.f);  // + 0: a -0 reads +0, as the products made it
    if (parent_) {
        const Mat4& parentWorld = parent_->localToWorldMatrix();
        world_ = parentWorld * local;
        // position() may answer through PlaceIn without building the matrix, so the cached matrix
        // takes its place from the same function; otherwise the two answers could differ in the
        // last bits.
        world_[3] = Vec4(PlaceIn(parentWorld, localPosition_ + 0.f), world_[3].w);
        // The parent's cached rotation can be read directly only because localToWorldMatrix()
        // above has just brought it up to date.
        worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
    }
    dirty_ = false;
    inverseStale_ = true;
}

const Mat4& Transform::localToWorldMatrix() const {
    if (dirty_) UpdateWorld();
    return world_;
}

const Mat4& Transform::worldToLocalMatrix() const {
    const Mat4& world = localToWorldMatrix();
    if (inverseStale_) {
        worldInverse_ = glm::inverse(world);
        inverseStale_ = false;
    }
    return worldInverse_;
}

// When dirty, this leaves dirty_ set but cleans the ancestors through localToWorldMatrix(). A
// later change above therefore walks down to here again, and observed_ stops it from being
// skipped.
Vec3 Transform::position() const {
    if (!dirty_) return Vec3(world_[3]);
    // Only the place, not the whole matrix: a turning or growing object (a spinning decoration
    // asked where it stands) keeps its place without its rotation being worked out. It counts as
    // a read, so the next change is told again.
    observed_ = true;
    if (!parent_) return localPosition_ + 0.f;
    return PlaceIn(parent_->localToWorldMatrix(), localPosition_ + 0.f);
}

void Transform::SetPosition(Vec3 p) {
    if (!parent_) {
        SetLocalPosition(p);
        return;
    }
    SetLocalPosition(Vec3(parent_->worldToLocalMatrix() * Vec4(p, 1.f)));
}

Quat Transform::rotation() const {
    if (dirty_) UpdateWorld();
    return worldRotation_;
}

void Transform::SetRotation(Quat q) {
    q = glm::normalize(q);
    // World rotation is parent * local, so the local one is the parent's inverse times the wanted
    // world rotation.
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
    SetRotation(q);
    SetPosition(p);
}

Vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::LookAt(Vec3 worldPoint, Vec3 worldUp) {
    const Vec3 d = worldPoint - position();
    if (glm::length(d) > 1e-6f) SetRotation(LookRotation(d, worldUp));
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    // Starts at this transform, so it counts as its own child; SetParent relies on that to refuse
    // parenting an object to itself.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    ++parent_->childrenVersion_;
    ++sHierarchyChanges;
    // The old ancestors must be told before the link is cut, since a later MarkDirty climbs only
    // the new chain.
    parent_->BumpTreeVersion();
    parent_ = nullptr;
}

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return true;
    if (parent && parent->IsChildOf(this)) return false;
    // World values are taken before detaching, while the old parent still defines them. Reading
    // the rotation also leaves this transform clean, so the MarkDirty at the end does not stop
    // early.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    const bool wasActive = gameObject_->activeInHierarchy();

    DetachFromParent();
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(this);
        ++parent->childrenVersion_;
        ++sHierarchyChanges;
        parent->BumpTreeVersion();
    }
    if (worldPositionStays) {
        const Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3(1.f);
        // World scale 6 under a parent scale of 2 becomes local 3. An axis where the parent's
        // scale is 0 keeps the world value instead of dividing by zero.
        localScale_ = Vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                           parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                           parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z);
        localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * worldRot) : worldRot;
        localPosition_ = parent_ ? Vec3(parent_->worldToLocalMatrix() * Vec4(worldPos, 1.f)) : worldPos;
    }
    MarkDirty();
    gameObject_->OnHierarchyActiveMaybeChanged(wasActive);
    return true;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int index) const {
    return (index >= 0 && index < childCount()) ? children_[static_cast<size_t>(index)] : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    // An empty path returns this transform itself. For "a/b" the first pass looks for "a" and
    // leaves "b" for the second.
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        // The first sibling with the name wins and there is no going back: if it lacks the next
        // part, the search fails even when a later namesake has it.
        for (Transform* c : current->children_)
            if (c->gameObject_->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        current = next;
        // Without the npos case, npos + 1 would wrap to 0 and the last part would be looked up
        // again.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

Transform* Transform::FindInHierarchy(std::string_view name) {
    if (gameObject_->name() == name) return this;
    for (Transform* c : children_)
        if (Transform* found = c->FindInHierarchy(name)) return found;
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // Clamped after the removal, so the index counts the other siblings: with three children,
    // index 5 becomes 2, the end.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
    ++parent_->childrenVersion_;
    ++sHierarchyChanges;
    parent_->BumpTreeVersion();
}

}  // namespace engine
