#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Shadow.h"

namespace engine::ui {

namespace {
Vec2 LocalXY(const Transform* t) {
    const Vec3 p = t->localPosition();
    return {p.x, p.y};
}
}  // namespace

void RectTransform::MarkDirty() {
    // Only this element, what is below it and the containers that read it are looked at again
    // (a joystick handle that moves every frame leaves the rest of the screen alone).
    epochSeen_ = 0;
    if (!dirty_) {
        dirty_ = true;
        // Elements below read this one's rectangle and place: their next check lays it out first.
        ForgetLayoutBelow(*transform());
    }
    MarkSubtreeChanged();
}

void RectTransform::ForgetLayoutBelow(const Transform& t) {
    for (const Transform* child : t.children()) {
        if (auto* rt = child->gameObject()->GetComponent<RectTransform>()) {
            rt->epochSeen_ = 0;
            ++rt->subtreeChanges_;
        }
        ForgetLayoutBelow(*child);
    }
}

void RectTransform::MarkSubtreeChanged() {
    ++subtreeChanges_;
    // The parent's layout group reads this element (its size, pivot, preferred size), a size
    // fitter there reads the group, and a group above that reads the parent's preferred size in
    // turn: each is checked again. Through plain objects too for the subtree counts: their
    // rectangles are part of the subtree above them.
    bool readAbove = true;
    for (const Transform* t = transform()->parent(); t; t = t->parent()) {
        auto* r = t->gameObject()->GetComponent<RectTransform>();
        if (!r) {
            readAbove = false;
            continue;
        }
        ++r->subtreeChanges_;
        if (!readAbove) continue;
        const UiComponents& ui = r->uiComponents();
        const LayoutGroup* group = ui.layoutGroup.Get();
        const bool groups = group && group->isActiveAndEnabled();
        const ContentSizeFitter* fitter = ui.fitter.Get();
        if (groups || (fitter && fitter->isActiveAndEnabled())) r->epochSeen_ = 0;
        readAbove = groups;
    }
}

void RectTransform::SetAnchorMin(Vec2 v) {
    if (v == anchorMin_) return;
    anchorMin_ = v;
    MarkDirty();
}
void RectTransform::SetAnchorMax(Vec2 v) {
    if (v == anchorMax_) return;
    anchorMax_ = v;
    MarkDirty();
}
void RectTransform::SetPivot(Vec2 v) {
    if (v == pivot_) return;
    pivot_ = v;
    MarkDirty();
}
void RectTransform::SetSizeDelta(Vec2 v) {
    if (v == sizeDelta_) return;
    sizeDelta_ = v;
    MarkDirty();
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    if (min == anchorMin_ && max == anchorMax_) return;
    anchorMin_ = min;
    anchorMax_ = max;
    MarkDirty();
}

Vec2 RectTransform::anchoredPosition() const {
    // A hand-made move of the Transform since the last layout counts as a move of the anchored
    // position (the next layout adopts it).
    if (!wroteLocal_ || !gameObject()) return anchoredPosition_;
    return anchoredPosition_ + (LocalXY(transform()) - lastWrittenLocal_);
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    // The same place (a held joystick's handle, a follower that did not move) changes nothing.
    if (v == anchoredPosition()) return;
    // Adopt a pending hand-made move first, so it does not add to the new value later.
    if (wroteLocal_) lastWrittenLocal_ = LocalXY(transform());
    anchoredPosition_ = v;
    MarkDirty();
}

void RectTransform::Stretch() {
    anchorMin_ = {0.f, 0.f};
    anchorMax_ = {1.f, 1.f};
    sizeDelta_ = {0.f, 0.f};
    SetAnchoredPosition({0.f, 0.f});
    MarkDirty();  // also when the place was already the same
}

// offsetMin = anchoredPosition - sizeDelta * pivot; offsetMax = anchoredPosition + sizeDelta * (1 - pivot).
Vec2 RectTransform::offsetMin() const {
    return anchoredPosition() - sizeDelta_ * pivot_;
}
Vec2 RectTransform::offsetMax() const {
    return anchoredPosition() + sizeDelta_ * (Vec2(1.f) - pivot_);
}

void RectTransform::SetOffsetMin(Vec2 v) {
    const Vec2 offset = v - offsetMin();
    sizeDelta_ -= offset;
    SetAnchoredPosition(anchoredPosition() + offset * (Vec2(1.f) - pivot_));
    MarkDirty();  // also when the place stayed
}

void RectTransform::SetOffsetMax(Vec2 v) {
    const Vec2 offset = v - offsetMax();
    sizeDelta_ += offset;
    SetAnchoredPosition(anchoredPosition() + offset * pivot_);
    MarkDirty();  // also when the place stayed
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    if (axis != 0 && axis != 1) return;
    RectTransform* parent = parentRect();
    const float parentSize = parent ? parent->rect().size()[axis] : 0.f;
    sizeDelta_[axis] = size - parentSize * (anchorMax_[axis] - anchorMin_[axis]);
    MarkDirty();
}

RectTransform* RectTransform::parentRect() {
    const Transform* parent = transform()->parent();
    if (parent != parentTransformSeen_) {
        parentTransformSeen_ = parent;
        parentSeen_ = nullptr;
        parentRectVersionSeen_ = 0;
        dirty_ = true;
    }
    if (!parent) return nullptr;
    // Looked up every time (components may be added later); cheap next to a layout.
    return parent->gameObject()->GetComponent<RectTransform>();
}

Canvas* RectTransform::canvas() {
    return gameObject()->GetComponentInParent<Canvas>();
}

void RectTransform::SetDrivingCanvas(Canvas* canvas) {
    drivingCanvas_ = canvas;
    if (!canvas) driven_ = false;
    MarkDirty();
}

void RectTransform::CheckScreenSize() {
    if (Screen::width() != sScreenWidth || Screen::height() != sScreenHeight) {
        sScreenWidth = Screen::width();
        sScreenHeight = Screen::height();
        BumpLayoutEpoch();
    }
}

void RectTransform::SetDrivenRect(Vec2 size) {
    if (!driven_ || size != drivenSize_) {
        driven_ = true;
        drivenSize_ = size;
        MarkDirty();
    }
}

void RectTransform::OnEnable() {
    BumpLayoutEpoch();
    MarkSubtreeChanged();
    // The graphics on this object become listed for pointer tests.
    Canvas::MarkGraphicListsChanged();
}

void RectTransform::OnDisable() {
    // A layout group above stops placing this element.
    BumpLayoutEpoch();
    MarkSubtreeChanged();
    Canvas::MarkGraphicListsChanged();
}

void RectTransform::EnsureLayout() {
    CheckScreenSize();
    const Transform* t = transform();
    if (epochSeen_ == sLayoutEpoch && transformVersionSeen_ == t->version() &&
        childrenVersionSeen_ == t->childrenVersion())
        return;
    if (drivingCanvas_) drivingCanvas_->RefreshRoot();
    RectTransform* parent = parentRect();
    if (parent && !driven_) parent->EnsureLayout();

    // Step 1: a size fitter sizes this element from its content before its rectangle is worked out.
    const UiComponents& ui = uiComponents();
    if (ContentSizeFitter* fitter = ui.fitter.Get(); fitter && fitter->isActiveAndEnabled())
        fitter->Fit(*this);

    // Step 2: the rectangle.
    const bool parentChanged =
        parent != parentSeen_ || (parent && parent->rectVersion() != parentRectVersionSeen_);
    const bool movedByHand = wroteLocal_ && LocalXY(t) != lastWrittenLocal_;
    if (dirty_ || parentChanged || movedByHand) Recompute(parent);

    // Step 3: a layout group places the children inside it (writing only what differs).
    if (LayoutGroup* group = ui.layoutGroup.Get(); group && group->isActiveAndEnabled())
        group->SetLayout(*this);
    epochSeen_ = sLayoutEpoch;
    transformVersionSeen_ = t->version();
    childrenVersionSeen_ = t->childrenVersion();
}

void RectTransform::Recompute(RectTransform* parent) {
    // Step 1: adopt a hand-made move of the Transform.
    if (wroteLocal_) {
        anchoredPosition_ += LocalXY(transform()) - lastWrittenLocal_;
        lastWrittenLocal_ = LocalXY(transform());
    }
    parentSeen_ = parent;
    parentRectVersionSeen_ = parent ? parent->rectVersion() : 0;
    dirty_ = false;

    // Step 2: the rectangle, relative to the pivot.
    Rect newRect;
    if (driven_) {
        newRect = {-pivot_.x * drivenSize_.x, -pivot_.y * drivenSize_.y, drivenSize_.x, drivenSize_.y};
    } else {
        const Rect parentRect = parent ? parent->rect_ : Rect{};
        const Vec2 minPoint = parentRect.min() + anchorMin_ * parentRect.size();
        const Vec2 maxPoint = parentRect.min() + anchorMax_ * parentRect.size();
        const Vec2 size = (maxPoint - minPoint) + sizeDelta_;
        newRect = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};

        // Step 3: the pivot's place in the parent, written to the Transform.
        const Vec2 pivotPos = minPoint + (maxPoint - minPoint) * pivot_ + anchoredPosition_;
        const Vec3 local = transform()->localPosition();
        if (local.x != pivotPos.x || local.y != pivotPos.y)
            transform()->SetLocalPosition({pivotPos.x, pivotPos.y, local.z});
        lastWrittenLocal_ = pivotPos;
        wroteLocal_ = true;
    }
    if (!(newRect == rect_)) {
        rect_ = newRect;
        ++rectVersion_;
        ++sRectChanges;
        // Only the children depend on this size: make them look again.
        for (Transform* child : transform()->children())
            if (auto* rt = child->gameObject()->GetComponent<RectTransform>()) {
                rt->epochSeen_ = 0;
                ++rt->subtreeChanges_;  // a canvas walking the changed branches goes on to them
            }
    }
}

const RectTransform::UiComponents& RectTransform::uiComponents() {
    const auto& components = gameObject()->components();
    // Components are only appended, and removed at the end of a frame, and instance ids are
    // never reused: the count and the last one's id together say whether anything changed.
    const int lastId = components.empty() ? 0 : components.back()->GetInstanceID();
    if (components.size() != uiComponentCount_ || lastId != uiLastComponentId_) {
        uiComponentCount_ = components.size();
        uiLastComponentId_ = lastId;
        uiComponents_.graphics.clear();
        uiComponents_ = UiComponents{};
        const auto first = [](auto& ref, Component* c) {
            using T = std::remove_reference_t<decltype(*ref.Get())>;
            if (auto* typed = dynamic_cast<T*>(c); typed && !ref) ref.Reset(typed);
        };
        for (const auto& c : components) {
            if (auto* g = dynamic_cast<Graphic*>(c.get())) uiComponents_.graphics.emplace_back(g);
            if (auto* e = dynamic_cast<Shadow*>(c.get())) uiComponents_.effects.emplace_back(e);
            first(uiComponents_.group, c.get());
            first(uiComponents_.layoutGroup, c.get());
            first(uiComponents_.fitter, c.get());
            first(uiComponents_.layoutElement, c.get());
            first(uiComponents_.mask, c.get());
        }
    }
    return uiComponents_;
}

Rect RectTransform::rect() {
    EnsureLayout();
    return rect_;
}

std::array<Vec3, 4> RectTransform::GetLocalCorners() {
    const Rect r = rect();
    return {Vec3(r.xMin(), r.yMin(), 0.f), Vec3(r.xMin(), r.yMax(), 0.f), Vec3(r.xMax(), r.yMax(), 0.f),
            Vec3(r.xMax(), r.yMin(), 0.f)};
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() {
    std::array<Vec3, 4> corners = GetLocalCorners();
    const Mat4& m = transform()->localToWorldMatrix();
    for (Vec3& c : corners) c = Vec3(m * Vec4(c, 1.f));
    return corners;
}

Rect RectTransform::GetWorldRect() {
    EnsureLayout();
    return LaidOutWorldRect();
}

namespace {

/// The axis-aligned bounds of `r` moved by `m` (x and y only).
Rect BoundsUnder(const Mat4& m, const Rect& r) {
    // Unrotated (the usual case): two corners give the bounds.
    if (m[0][1] == 0.f && m[1][0] == 0.f) {
        const float x0 = m[0][0] * r.xMin() + m[3][0], x1 = m[0][0] * r.xMax() + m[3][0];
        const float y0 = m[1][1] * r.yMin() + m[3][1], y1 = m[1][1] * r.yMax() + m[3][1];
        return Rect::MinMax({std::min(x0, x1), std::min(y0, y1)}, {std::max(x0, x1), std::max(y0, y1)});
    }
    const Vec3 corners[4] = {{r.xMin(), r.yMin(), 0.f},
                             {r.xMin(), r.yMax(), 0.f},
                             {r.xMax(), r.yMax(), 0.f},
                             {r.xMax(), r.yMin(), 0.f}};
    std::array<Vec3, 4> c;
    for (int i = 0; i < 4; ++i) c[static_cast<size_t>(i)] = Vec3(m * Vec4(corners[i], 1.f));
    Vec2 lo(c[0]), hi(c[0]);
    for (const Vec3& p : c) {
        lo = glm::min(lo, Vec2(p));
        hi = glm::max(hi, Vec2(p));
    }
    return Rect::MinMax(lo, hi);
}

Rect Union(const Rect& a, const Rect& b) {
    return Rect::MinMax(glm::min(a.min(), b.min()), glm::max(a.max(), b.max()));
}

/// Grows `bounds` (local units of the element the walk started at; `toTop` maps `t`'s local
/// units into them) by the active rectangles below `t`, laying each out first. Built from local
/// values, so a parent scaled to nothing for a moment does not spoil the bounds.
void AddSubtree(const Transform* t, const Mat4& toTop, Rect& bounds) {
    for (const Transform* child : t->children()) {
        GameObject* go = child->gameObject();
        if (!go->activeInHierarchy()) continue;
        RectTransform* rt = go->GetComponent<RectTransform>();
        if (rt) rt->EnsureLayout();
        const Mat4 childToTop = toTop * glm::translate(Mat4(1.f), child->localPosition()) *
                                glm::mat4_cast(child->localRotation()) *
                                glm::scale(Mat4(1.f), child->localScale());
        if (rt) bounds = Union(bounds, BoundsUnder(childToTop, rt->laidOutRect()));
        AddSubtree(child, childToTop, bounds);
    }
}

}  // namespace

Rect RectTransform::WorldBoundsOf(const Rect& local) const {
    return BoundsUnder(transform()->localToWorldMatrix(), local);
}

Rect RectTransform::SubtreeWorldBounds() {
    EnsureLayout();
    const Transform* t = transform();
    SubtreeBounds& b = subtreeBounds_;
    if (!b.valid || b.treeVersion != t->treeVersion() || b.subtreeChanges != subtreeChanges_ ||
        b.rectChanges != sRectChanges) {
        // Stamped before the walk: what laying the subtree out changes is looked at again next time.
        b.valid = true;
        b.treeVersion = t->treeVersion();
        b.subtreeChanges = subtreeChanges_;
        b.rectChanges = sRectChanges;
        b.local = rect_;
        AddSubtree(t, Mat4(1.f), b.local);
    }
    return WorldBoundsOf(b.local);
}

}  // namespace engine::ui
