/*
 * Sets an element's size delta from its content's preferred size on each fitted axis.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void ContentSizeFitter::OnEnable() {
    if (RectTransform* rt = GetComponent<RectTransform>()) rt->SetDirty();
}

void ContentSizeFitter::Fit(RectTransform& self) {
    const TextSizeWatch::Recording recording(texts_, self);
    if (horizontalFit == FitMode::Unconstrained && verticalFit == FitMode::Unconstrained) return;
    RectTransform* parent = self.parentRect();
    const Vec2 parentSize = parent ? parent->rect().size() : Vec2(0.f);
    const Vec2 preferred = PreferredSizeOf(self, parentSize, self.SizeInParent(parentSize));
    const Vec2 span = self.anchorMax() - self.anchorMin();
    Vec2 delta = self.sizeDelta();
    // The size delta is what the anchors' share of the parent leaves over: a preferred width of
    // 300 in a 400 wide parent gives -100 for anchors 0 to 1, and 300 for anchors that coincide.
    if (horizontalFit == FitMode::PreferredSize) delta.x = preferred.x - parentSize.x * span.x;
    if (verticalFit == FitMode::PreferredSize) delta.y = preferred.y - parentSize.y * span.y;
    if (delta != self.sizeDelta()) self.SetSizeDelta(delta);
}

}  // namespace engine::ui
