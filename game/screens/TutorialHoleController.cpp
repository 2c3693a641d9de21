/*
 * Answers the canvas's raycast query for the overlay: false inside the hole, true outside it or
 * when no rectangle is found.
 */
#include "game/screens/TutorialHoleController.h"

bool TutorialHoleController::IsRaycastLocationValid(engine::Vec2 screenPoint) {
    if (!isActiveAndEnabled()) return true;
    if (!m_RectTransform) m_RectTransform.Reset(GetComponent<engine::ui::RectTransform>());
    engine::ui::RectTransform* hole = m_RectTransform.Get();
    return !hole || !hole->GetWorldRect().Contains(screenPoint);
}
