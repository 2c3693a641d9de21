/*
 * Shared machinery for groups that place their children. The layout calls SetLayout once the
 * group's rectangle is known, and the derived class's Arrange does the placing with the helpers
 * here. PreferredSizeOf answers how big an element wants to be, asking nested groups in turn.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {

void LayoutGroup::SetDirty() {
    if (RectTransform* rt = GetComponent<RectTransform>()) rt->SetDirty();
}

void LayoutGroup::OnEnable() {
    SetDirty();
}

void LayoutGroup::OnDisable() {
    RectTransform::BumpLayoutEpoch();
}

// Skips children that are inactive, lack a RectTransform or are ignored by an enabled
// LayoutElement. The result refers to a member list that the next call refills.
const std::vector<RectTransform*>& LayoutGroup::Children(RectTransform& self) {
    children_.clear();
    for (Transform* child : self.transform()->children()) {
        GameObject* go = child->gameObject();
        if (!go->activeSelf()) continue;
        RectTransform* rt = go->GetComponent<RectTransform>();
        if (!rt) continue;
        const LayoutElement* element = rt->uiComponents().layoutElement.Get();
        if (element && element->enabled() && element->ignoreLayout) continue;
        children_.push_back(rt);
    }
    if (reverseArrangement) std::reverse(children_.begin(), children_.end());
    return children_;
}

void LayoutGroup::SetLayout(RectTransform& self) {
    // The recording has to stay alive while Arrange runs, so it is a named local.
    const TextSizeWatch::Recording recording(texts_, self);
    Arrange(self, self.laidOutRect().size());
}

// Turns a y-down corner into a y-up pivot position: a 100 by 40 child at (10, 20) with a centred
// pivot gets (60, -40). Equal values are not written, so a repeated layout marks nothing dirty.
void LayoutGroup::Place(RectTransform& child, Vec2 topLeft, Vec2 size) {
    const Vec2 corner(0.f, 1.f);
    if (child.anchorMin() != corner || child.anchorMax() != corner) child.SetAnchors(corner, corner);
    if (child.sizeDelta() != size) child.SetSizeDelta(size);
    const Vec2 pivot = child.pivot();
    const Vec2 position(topLeft.x + size.x * pivot.x, -(topLeft.y + size.y * (1.f - pivot.y)));
    if (child.anchoredPosition() != position) child.SetAnchoredPosition(position);
}

Vec2 LayoutGroup::AlignmentFraction() const {
    // Relies on the anchors being numbered row by row from the upper left, three to a row: value 5
    // gives (1, 0.5).
    const int a = static_cast<int>(childAlignment);
    return {static_cast<float>(a % 3) * 0.5f, static_cast<float>(a / 3) * 0.5f};
}

Vec2 PreferredSizeOf(RectTransform& element, Vec2 parentSize, Vec2 fallback) {
    const RectTransform::UiComponents& ui = element.uiComponents();
    Vec2 size = fallback;
    if (LayoutGroup* group = ui.layoutGroup.Get(); group && group->isActiveAndEnabled()) {
        size = group->PreferredSize(element, element.SizeInParent(parentSize));
    } else if (auto* text = element.GetComponent<Text>(); text && text->isActiveAndEnabled()) {
        size = {text->preferredWidth(), text->preferredHeight()};
    }
    // Applied last and per axis, so setting only a width keeps the height found above.
    if (const LayoutElement* element = ui.layoutElement.Get(); element && element->enabled()) {
        if (element->preferredWidth >= 0.f) size.x = element->preferredWidth;
        if (element->preferredHeight >= 0.f) size.y = element->preferredHeight;
    }
    return size;
}

}  // namespace engine::ui
