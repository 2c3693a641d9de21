#pragma once
// Settings shared by an element and everything below it: alpha multiplies into every graphic,
// `interactable` false disables every selectable, `blocksRaycasts` false lets pointer events
// pass through the graphics. Groups below another group combine with it (alphas multiply, any
// false wins) unless they `ignoreParentGroups`.
#include <cstdint>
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

    /// The enabled groups on an object and above it, nearest first, found again only when a
    /// group is enabled or disabled or a tree is rearranged (every selectable asks each frame);
    /// their settings are read at each question.
    class Above {
    public:
        /// GroupsAllowInteraction(object), with the groups found as last time if nothing changed.
        bool AllowInteraction(const GameObject* object);

    private:
        struct Level {
            const CanvasGroup* group;
            int depth;  // levels above the object
        };
        std::vector<Level> groups_;
        const GameObject* object_ = nullptr;
        std::uint32_t groupChanges_ = 0, hierarchyChanges_ = 0;
    };

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Groups that are active and enabled now: every selectable asks about its ancestors each
    // frame, and a short list of groups is cheaper to look through than every component above.
    inline static std::vector<CanvasGroup*> sEnabled;
    /// Bumped whenever a group is enabled or disabled (see Above).
    inline static std::uint32_t sChanges = 1;
};

}  // namespace engine::ui
