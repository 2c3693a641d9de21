#pragma once
// Base of the components that place their children: HorizontalLayoutGroup,
// VerticalLayoutGroup and GridLayoutGroup. A group on an element places every active child
// that has a RectTransform (and no LayoutElement with ignoreLayout) inside its own rectangle
// less `padding`: it anchors each child to its own upper-left corner and writes the child's
// anchored position and size. Children it places cannot be moved by hand along the placed
// axes.
//
// Part of the lazy layout: the group runs when its element's layout is checked after anything
// changed (a setter, a child enabled, disabled, added, removed or reordered), right after its
// own rectangle is known, and writes a child only when the value differs, so an idle screen is
// never re-laid out. After changing a group's public fields, call SetDirty(). A group that sized
// its children from their texts places them again when one of those texts changes.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/TextAnchor.h"
#include "engine/ui/TextSizeWatch.h"

namespace engine::ui {

using engine::TextAnchor;
class RectTransform;

/// Space kept free inside an element's edges, canvas units.
struct RectOffset {
    float left = 0.f, right = 0.f, top = 0.f, bottom = 0.f;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
};

class LayoutGroup : public Component {
public:
    RectOffset padding;
    /// Where the children's block sits when it is smaller than the space inside the padding.
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    /// Places the children from the last sibling to the first.
    bool reverseArrangement = false;

    /// Re-checks the layout at the next read or draw (after changing a field).
    void SetDirty();
    /// Places the children inside the group's rectangle as just laid out (the layout calls it).
    void SetLayout(RectTransform& self);
    /// Width and height the group wants for its children, padding included (what a
    /// ContentSizeFitter gives it). `ownSize` is the group's current size (a grid with a
    /// flexible column count wraps at its width).
    virtual Vec2 PreferredSize(RectTransform& self, Vec2 ownSize) = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// The children this group places, in placing order.
    const std::vector<RectTransform*>& Children(RectTransform& self);
    /// Places `child` with its upper-left corner at `topLeft` from the group's upper-left
    /// corner (x right, y down) and the given size.
    static void Place(RectTransform& child, Vec2 topLeft, Vec2 size);
    /// Offset of a block of `block` size inside `space` by childAlignment (0..1 per axis: 0 left/top).
    Vec2 AlignmentFraction() const;
    virtual void Arrange(RectTransform& self, Vec2 ownSize) = 0;

private:
    std::vector<RectTransform*> children_;
    TextSizeWatch texts_;
};

/// The size an element wants, inside a parent of `parentSize`: a LayoutElement's preferred size
/// where set, else a nested group's preferred size, else a text's preferred size, else
/// `fallback` (groups that size their children give plain ones nothing but their share of the
/// free space; a size fitter keeps a plain element's own size).
Vec2 PreferredSizeOf(RectTransform& element, Vec2 parentSize, Vec2 fallback);

}  // namespace engine::ui
