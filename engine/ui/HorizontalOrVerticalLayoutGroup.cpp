/*
 * Lays children out in one line, along x or y as axis_ says, with the same code for both
 * directions by indexing vectors with a main and a cross axis. PreferredSize adds the children up
 * along the main axis and takes the largest across it. Arrange measures them by the same rule,
 * adds stretching, and needs two passes, since the free space is known only after every child has
 * been measured.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

float LeadingPadding(const RectOffset& p, int axis) {
    return axis == 0 ? p.left : p.top;
}
float Total(const RectOffset& p, int axis) {
    return axis == 0 ? p.horizontal() : p.vertical();
}

}  // namespace

Vec2 HorizontalOrVerticalLayoutGroup::PreferredSize(RectTransform& self, Vec2 ownSize) {
    const int main = axis_, cross = 1 - axis_;
    const bool control[2] = {childControlWidth, childControlHeight};
    Vec2 size(0.f);
    const std::vector<RectTransform*>& children = Children(self);
    for (RectTransform* child : children) {
        const Vec2 own = child->SizeInParent(ownSize);
        // The preferred size is asked for only if at least one axis is controlled; an axis that is
        // not controlled keeps the child's own size.
        const Vec2 preferred = (control[0] || control[1]) ? PreferredSizeOf(*child, ownSize, Vec2(0.f)) : own;
        const Vec2 used(control[0] ? preferred.x : own.x, control[1] ? preferred.y : own.y);
        size[main] += used[main];
        size[cross] = std::max(size[cross], used[cross]);
    }
    // The check matters because the count is unsigned: zero minus one would wrap to a huge number
    // of gaps.
    if (!children.empty()) size[main] += spacing * static_cast<float>(children.size() - 1);
    size[main] += Total(padding, main);
    size[cross] += Total(padding, cross);
    return size;
}

void HorizontalOrVerticalLayoutGroup::Arrange(RectTransform& self, Vec2 ownSize) {
    const int main = axis_, cross = 1 - axis_;
    const bool control[2] = {childControlWidth, childControlHeight};
    const bool expand[2] = {childForceExpandWidth, childForceExpandHeight};
    const std::vector<RectTransform*>& children = Children(self);
    if (children.empty()) return;
    const Vec2 inner = ownSize - Vec2(padding.horizontal(), padding.vertical());
    const Vec2 align = AlignmentFraction();

    // Step 1: every child's size (preferred where controlled, the whole cross space when
    // controlled and expanded there).
    sizes_.clear();
    float total = spacing * static_cast<float>(children.size() - 1);
    for (RectTransform* child : children) {
        const Vec2 own = child->SizeInParent(ownSize);
        const Vec2 preferred = (control[0] || control[1]) ? PreferredSizeOf(*child, ownSize, Vec2(0.f)) : own;
        Vec2 size(control[0] ? preferred.x : own.x, control[1] ? preferred.y : own.y);
        // Expansion replaces the size on the cross axis only; along the line it is handled by the
        // shares below.
        if (control[cross] && expand[cross]) size[cross] = inner[cross];
        total += size[main];
        sizes_.push_back(size);
    }

    // Step 2: the free space along the line widens controlled children or their slots, or moves
    // the whole line by the alignment.
    const float free = inner[main] - total;
    // Three children of 100 with spacing 10 total 320; an inner length of 380 leaves 60 free, so
    // each slot grows by 20.
    const float share = (expand[main] && free > 0.f) ? free / static_cast<float>(children.size()) : 0.f;
    // Shares use up all the free space, so the line then starts right at the padding. Without them
    // the alignment moves the line, and a negative free space shifts an overflowing line back
    // towards or past the leading edge.
    float position = LeadingPadding(padding, main) + (share > 0.f ? 0.f : free * align[main]);

    // Step 3: place them.
    for (size_t i = 0; i < children.size(); ++i) {
        Vec2 size = sizes_[i];
        float slot = size[main] + share;
        // A controlled child fills its slot, which makes the offset below zero. Otherwise it keeps
        // its size and is aligned within the slot: 100 in a slot of 120 at fraction 0.5 moves by
        // 10.
        if (control[main]) size[main] = slot;
        Vec2 topLeft;
        topLeft[main] = position + (slot - size[main]) * align[main];
        topLeft[cross] = LeadingPadding(padding, cross) + (inner[cross] - size[cross]) * align[cross];
        Place(*children[i], topLeft, size);
        // Advances by the slot, not the child's size, so a child smaller than its slot does not
        // pull the next one closer.
        position += slot + spacing;
    }
}

}  // namespace engine::ui
