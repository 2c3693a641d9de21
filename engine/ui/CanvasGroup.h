#pragma once
// Settings shared by an element and everything below it: alpha multiplies into every graphic,
// `interactable` false disables every selectable, `blocksRaycasts` false lets pointer events
// pass through the graphics. Groups below another group combine with it (alphas multiply, any
// false wins) unless they `ignoreParentGroups`.
#include <vector>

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

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Groups that are active and enabled now: every selectable asks about its ancestors each
    // frame, and a short list of groups is cheaper to look through than every component above.
    inline static std::vector<CanvasGroup*> sEnabled;
};

}  // namespace engine::ui
