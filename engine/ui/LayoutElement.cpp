/*
 * Switching the override on or off bumps the layout epoch, so layouts are checked again.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/ui/RectTransform.h"

namespace engine::ui {

void LayoutElement::OnEnable() {
    RectTransform::BumpLayoutEpoch();
}

void LayoutElement::OnDisable() {
    RectTransform::BumpLayoutEpoch();
}

}  // namespace engine::ui
