#pragma once
// The rectangle of an interface element, beside its engine::Transform. The rectangle is placed
// in the parent's rectangle by anchors (fractions of the parent's size, 0..1 from its lower-left
// corner), a pivot (the point of this rectangle, 0..1, that the anchored position moves), an
// anchored position (from the anchor reference point to the pivot) and a size delta (the size
// beyond the anchors' span):
//   anchor min/max points = parent.min + anchorMin/anchorMax * parent.size
//   size                  = (max point - min point) + sizeDelta
//   pivot position        = lerp(min point, max point, pivot) + anchoredPosition
//   rect                  = (-pivot * size, size), relative to the pivot
// Layout writes the pivot position into the Transform's local x and y (z is left alone); the
// Transform's local rotation and scale turn and scale the rectangle. Moving the Transform by hand
// (a tween of its position) moves the anchored position along with it.
//
// Layout is lazy and runs top-down only for what changed: each setter marks the element dirty,
// reading `rect()`, the world corners or the Transform's position after EnsureLayout() brings the
// element and its parents up to date, and the canvas lays out every element once per frame
// before it draws (but for subtrees wholly outside a mask, left until they are read or come
// into view). Units are the canvas' units (screen pixels divided by the canvas scale).
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class LayoutElement;
class LayoutGroup;
class RectMask2D;
class Shadow;

class RectTransform : public Component {
public:
    /// Lower-left anchor, fractions of the parent's size (default the parent's centre).
    Vec2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vec2 v);
    /// Upper-right anchor, fractions of the parent's size.
    Vec2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vec2 v);
    /// The point of this rectangle the anchored position places, 0..1 from its lower-left corner.
    Vec2 pivot() const { return pivot_; }
    void SetPivot(Vec2 v);
    /// From the anchors' reference point to the pivot, canvas units.
    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 v);
    /// Size beyond the span between the anchors, canvas units (the size itself when the anchors meet).
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vec2 v);
    /// Lower-left corner relative to the lower-left anchor point.
    Vec2 offsetMin() const;
    void SetOffsetMin(Vec2 v);
    /// Upper-right corner relative to the upper-right anchor point.
    Vec2 offsetMax() const;
    void SetOffsetMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    /// Anchors 0..1 with zero offsets: the rectangle covers its parent.
    void Stretch();
    /// Keeps the anchors and sets the size along one axis (0 = x, 1 = y).
    void SetSizeWithCurrentAnchors(int axis, float size);
    /// The size this rectangle takes inside a parent of `parentSize` (anchors' span + size delta).
    Vec2 SizeInParent(Vec2 parentSize) const { return parentSize * (anchorMax_ - anchorMin_) + sizeDelta_; }
    /// Makes the next read or draw lay this element out again.
    void SetDirty() { MarkDirty(); }

    /// The rectangle in local units, relative to the pivot (laid out first).
    Rect rect();
    /// The rectangle as last laid out, without checking the layout (for layout code that runs
    /// inside it).
    const Rect& laidOutRect() const { return rect_; }
    /// Corners in world space: lower-left, upper-left, upper-right, lower-right.
    std::array<Vec3, 4> GetWorldCorners();
    std::array<Vec3, 4> GetLocalCorners();
    /// The axis-aligned bounds of the world corners (screen pixels for screen-space canvases).
    Rect GetWorldRect();
    /// The same for the rectangle as last laid out, without checking the layout (for walks that
    /// have just brought it up to date: masks ask it of every element below them every frame).
    Rect LaidOutWorldRect() const { return WorldBoundsOf(rect_); }
    /// The world bounds of this rectangle (as last laid out) and of every active one below it:
    /// a mask leaves out a whole subtree outside it (the cells of a scrolled list) without
    /// looking at its elements. The bounds are kept, relative to this element, while nothing
    /// below it moves, resizes, turns active or inactive or is marked for layout; computing
    /// them lays the subtree out.
    Rect SubtreeWorldBounds();

    /// Brings this element's layout (and its parents') up to date.
    void EnsureLayout();
    /// The RectTransform of the parent object (nullptr at a root or under a plain object).
    RectTransform* parentRect();
    /// The nearest enabled Canvas on this object or above it.
    Canvas* canvas();

    void OnEnable() override;
    void OnDisable() override;

    // -- Canvas side -----------------------------------------------------------------------
    /// A root canvas sizes its own rectangle from the screen: it registers here and is asked to
    /// refresh the size whenever the layout is checked.
    void SetDrivingCanvas(Canvas* canvas);
    Canvas* drivingCanvas() const { return drivingCanvas_; }
    /// The size the driving canvas gives this rectangle (anchors and size delta are ignored).
    void SetDrivenRect(Vec2 size);
    bool isDriven() const { return driven_; }
    /// The Transform's tree version and world version, and subtreeChanges(), when its canvas last
    /// laid out the subtree below it: a canvas whose layout epoch stands skips a subtree that
    /// still matches.
    struct LayoutWalkStamp {
        std::uint32_t tree = 0, world = 0, subtree = 0;
        bool operator==(const LayoutWalkStamp&) const = default;
    };
    LayoutWalkStamp& layoutWalkStamp() { return layoutWalkStamp_; }
    /// Bumped with every change of a layout value, activity or layout mark at or below this
    /// element (a canvas finds the branches it must look at by it).
    std::uint32_t subtreeChanges() const { return subtreeChanges_; }
    /// Changes whenever the size or pivot of `rect()` changes.
    std::uint32_t rectVersion() const { return rectVersion_; }
    /// Bumped by changes that can move any element (an element turned active or inactive, a
    /// canvas, mask or layout part enabled, the screen resized); elements whose stamp matches
    /// and whose Transform did not change since are known to be laid out. A layout value set on
    /// one element leaves it standing: that element, what is below it and the containers that
    /// read it are marked instead.
    static std::uint32_t layoutEpoch() { return sLayoutEpoch; }
    static void BumpLayoutEpoch() { ++sLayoutEpoch; }

    /// The graphics, canvas group, layout parts and mask on this object, looked up again only
    /// when its components change (canvases walk every element every frame).
    struct UiComponents {
        std::vector<WeakRef<Graphic>> graphics;
        WeakRef<CanvasGroup> group;
        WeakRef<LayoutGroup> layoutGroup;
        WeakRef<ContentSizeFitter> fitter;
        WeakRef<LayoutElement> layoutElement;
        WeakRef<RectMask2D> mask;
        /// Shadow and Outline effects, in component order.
        std::vector<WeakRef<Shadow>> effects;
    };
    const UiComponents& uiComponents();

private:
    /// A change of the screen's size moves every root canvas.
    static void CheckScreenSize();
    void MarkDirty();
    /// Something at or below this element changed in a way that can move what is below it: the
    /// subtree counts above go up, and containers that read this element check again.
    void MarkSubtreeChanged();
    /// Every element below `t` checks its layout again when next asked.
    static void ForgetLayoutBelow(const Transform& t);
    void Recompute(RectTransform* parent);
    /// The axis-aligned world bounds of `local` (a rectangle in this element's local units).
    Rect WorldBoundsOf(const Rect& local) const;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{0.f, 0.f};
    Vec2 sizeDelta_{100.f, 100.f};

    Rect rect_;
    LayoutWalkStamp layoutWalkStamp_;
    Canvas* drivingCanvas_ = nullptr;
    bool dirty_ = true;
    bool driven_ = false;
    bool wroteLocal_ = false;
    Vec2 drivenSize_{0.f};
    Vec2 lastWrittenLocal_{0.f};
    std::uint32_t rectVersion_ = 1;
    std::uint32_t epochSeen_ = 0;
    std::uint32_t transformVersionSeen_ = 0;
    std::uint32_t childrenVersionSeen_ = 0;
    const Transform* parentTransformSeen_ = nullptr;
    RectTransform* parentSeen_ = nullptr;
    std::uint32_t parentRectVersionSeen_ = 0;

    /// Bumped with every change at or below this element (see SubtreeWorldBounds).
    std::uint32_t subtreeChanges_ = 1;
    struct SubtreeBounds {
        bool valid = false;
        std::uint32_t treeVersion = 0, subtreeChanges = 0, rectChanges = 0;
        Rect local;
    } subtreeBounds_;
    /// Bumped whenever any rectangle changes its size or pivot.
    inline static std::uint32_t sRectChanges = 0;

    UiComponents uiComponents_;
    size_t uiComponentCount_ = 0;
    int uiLastComponentId_ = 0;

    inline static std::uint32_t sLayoutEpoch = 1;
    inline static int sScreenWidth = -1, sScreenHeight = -1;
};

}  // namespace engine::ui
