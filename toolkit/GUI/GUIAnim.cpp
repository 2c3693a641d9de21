/*
 * Collects the graphic animations once in Awake, then passes each PlayAnim on to them and gathers
 * their reports through one shared counter. Awake has to run first, since with an empty list a
 * play just finishes at once.
 */
#include "toolkit/GUI/GUIAnim.h"

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"

namespace OrvikExtension::Animation {

void GUIAnim::Awake() {
    anims.clear();
    for (BaseGraphicAnim* a : gameObject()->GetComponentsInChildren<BaseGraphicAnim>(true)) {
        // An animation inactive now stays out even if activated later, as PlayAnim does not
        // collect again.
        if (!a->ControlByGUIAnim || !a->enabled() || !a->gameObject()->activeInHierarchy())
            continue;
        const bool seen =
            std::any_of(anims.begin(), anims.end(), [a](const auto& r) { return r.Get() == a; });
        if (!seen) anims.emplace_back(a);
    }
    auto* g = GetComponent<engine::ui::CanvasGroup>();
    group.Reset(g ? g : gameObject()->AddComponent<engine::ui::CanvasGroup>());
}

bool GUIAnim::NeedPlayAnim(GraphicState state) const {
    const bool skip = state == GraphicState::Visible ? skipOpenAnim : skipCloseAnim;
    return !skip && !anims.empty();
}

void GUIAnim::PlayAnim(GraphicState state, std::function<void()> finish) {
    if (!NeedPlayAnim(state)) {
        for (const auto& ref : anims)
            if (BaseGraphicAnim* a = ref.Get()) a->SetState(state);
        if (finish) finish();
        return;
    }
    // Animations of destroyed objects can no longer report; they do not count.
    std::vector<BaseGraphicAnim*> live;
    for (const auto& ref : anims)
        if (BaseGraphicAnim* a = ref.Get()) live.push_back(a);
    // Set before any animation starts, because one may report from inside its PlayAnimation. With
    // three animations it goes 3, 2, 1, 0, and only the last report runs finish.
    auto pending = std::make_shared<int>(static_cast<int>(live.size()));
    if (engine::ui::CanvasGroup* g = group.Get()) g->interactable = animatingInteractable;

    engine::WeakRef<GUIAnim> self(this);
    auto done = [self, pending, finish = std::move(finish)] {
        if (--*pending != 0) return;
        if (GUIAnim* me = self.Get())
            if (engine::ui::CanvasGroup* g = me->group.Get()) g->interactable = true;
        if (finish) finish();
    };
    if (live.empty()) {
        *pending = 1;
        done();
        return;
    }
    for (BaseGraphicAnim* a : live) {
        // Drops the earlier play's callback, so that play's count stays above zero and only the
        // new one reports.
        a->KillAnimation();
        a->PlayAnimation(state, done);
    }
}

}  // namespace OrvikExtension::Animation
