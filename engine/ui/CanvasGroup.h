#pragma once
// Settings shared by an element and everything below it: alpha multiplies into every graphic,
// `interactable` false disables every selectable, `blocksRaycasts` false lets pointer events
// pass through the graphics. Groups below another group combine with it (alphas multiply, any
// false wins) unless they `ignoreParentGroups`.
#include "engine/core/Component.h"
#include "engine/ui/ICanvasRaycastFilter.h"

namespace engine::ui {

class CanvasGroup : public Component, public ICanvasRaycastFilter {
public:
    /// 0 (invisible) .. 1.
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    bool IsRaycastLocationValid(Vec2 /*screenPoint*/) override { return blocksRaycasts; }

    /// Whether the groups on `object` and above it allow interaction (stopping at a group that
    /// ignores its parents).
    static bool GroupsAllowInteraction(const GameObject* object);
};

}  // namespace engine::ui
