#pragma once
// A row (HorizontalLayoutGroup) or column (VerticalLayoutGroup) of children, `spacing` apart.
// Along the row each child keeps its own width, or with childControlWidth takes its preferred
// width; with childForceExpandWidth the free width is shared out equally (it widens the
// children when they are controlled, else only the slots they are aligned in). Across the row
// each child keeps its own height, or with childControlHeight takes the preferred height, or
// the whole inner height with childForceExpandHeight as well; it is aligned by childAlignment.
// The same with the axes swapped for a column. A controlled child's preferred size comes from
// its LayoutElement, text or nested group; a plain element prefers nothing and only gets its
// share of the free space.
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    /// Canvas units between neighbours.
    float spacing = 0.f;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    Vec2 PreferredSize(RectTransform& self, Vec2 ownSize) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(int axis) : axis_(axis) {}
    void Arrange(RectTransform& self, Vec2 ownSize) override;

private:
    /// 0: a row, 1: a column.
    int axis_;
    std::vector<Vec2> sizes_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
};

}  // namespace engine::ui
