/*
 * Scrolls a background with one endless tween that Start builds and stores in scroll_; enabling,
 * disabling and destroying the component then play, pause and kill that same tween.
 */
#include "toolkit/Animations/BGLoop.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/WeakRef.h"
#include "engine/tween/ValueTweens.h"
#include "engine/ui/RectTransform.h"

namespace OrvikExtension::Animation {

namespace tw = engine::tween;

void BGLoop::Start() {
    engine::ui::RectTransform* rect = GetComponent<engine::ui::RectTransform>();
    if (!rect) {
        engine::Log::Error("BGLoop on '{}': no RectTransform on the object; the background does not scroll",
                           gameObject()->name());
        return;
    }
    // Read once: a later change of height does not move the end point.
    const engine::Vec2 end{0.f, -rect->rect().height};
    // Weak, so a step after the RectTransform is gone reads zero and writes nothing.
    engine::WeakRef<engine::ui::RectTransform> ref(rect);
    scroll_ = tw::To([ref] { return ref ? ref->anchoredPosition() : engine::Vec2(0.f); },
                     [ref](engine::Vec2 p) {
                         if (ref) ref->SetAnchoredPosition(p);
                     },
                     end, timeMove)
                  .SetEase(tw::Ease::Linear)
                  .SetLoops(-1, tw::LoopType::Restart)
                  .SetUnscaled()
                  .SetTarget(gameObject());
}

void BGLoop::OnEnable() {
    // If Start found no RectTransform, scroll_ is still a default Tween when it is played, paused
    // and killed.
    scroll_.Play();
}

void BGLoop::OnDisable() {
    scroll_.Pause();
}

void BGLoop::OnDestroy() {
    scroll_.Kill();
}

}  // namespace OrvikExtension::Animation
