/*
 * Plays the curtain transition as a coroutine that sets the order of events, next to a tween that
 * changes only the curtain's alpha. The two are not linked: the routine waits for fixed times and
 * never asks whether the fade has ended. Without a curtain the waits and callbacks still run.
 */
#include "toolkit/GUI/TransitionGUI.h"

#include "engine/core/GameObject.h"
#include "engine/tween/ValueTweens.h"

namespace OrvikExtension::GUI {

void TransitionGUI::Start() {
    if (engine::ui::Image* c = curtain.Get()) c->gameObject()->SetActive(false);
}

void TransitionGUI::ShowTransition(std::function<void()> onEndClose, std::function<void()> onStartOpen,
                                   std::function<void()> finish) {
    // Both have to be stopped, as the tween would go on without its routine. Callbacks the
    // interrupted run had not reached are dropped, its finish included.
    StopCoroutine(running_);
    fade_.Kill();
    running_ = StartCoroutine(IETransition(std::move(onEndClose), std::move(onStartOpen), std::move(finish)));
}

void TransitionGUI::Fade(float to) {
    fade_.Kill();
    engine::ui::Image* c = curtain.Get();
    if (!c) return;
    // The tween may outlive the image, so its lambdas hold a weak reference and check it on each
    // use.
    engine::WeakRef<engine::ui::Image> ref(c);
    fade_ = engine::tween::To([ref] { return ref ? ref->color.a : 0.f; },
                              [ref](float a) {
                                  if (ref) ref->color.a = a;
                              },
                              to, timeOpen)
                .SetEase(engine::tween::Ease::InOutSine)
                .SetUnscaled()
                .SetTarget(c);
}

engine::Routine TransitionGUI::IETransition(std::function<void()> onEndClose,
                                            std::function<void()> onStartOpen, std::function<void()> finish) {
    // Step 1: close the curtain.
    if (engine::ui::Image* c = curtain.Get()) {
        c->raycastTarget = true;
        c->gameObject()->SetActive(true);
        // Starts from clear even when an interrupted run left the curtain half faded.
        c->color.a = 0.f;
    }
    isShowing_ = true;
    Fade(1.f);
    co_await engine::WaitForSecondsRealtime(timeOpen);
    // Step 2: behind the curtain.
    if (onEndClose) onEndClose();
    co_await engine::WaitForSecondsRealtime(timeWait);
    // Step 3: open it again.
    if (onStartOpen) onStartOpen();
    if (engine::ui::Image* c = curtain.Get()) c->raycastTarget = false;
    Fade(0.f);
    // The curtain is hidden when this wait ends, so a timeClose shorter than timeOpen cuts the
    // fade out short.
    co_await engine::WaitForSecondsRealtime(timeClose);
    // Step 4: done.
    if (engine::ui::Image* c = curtain.Get()) c->gameObject()->SetActive(false);
    isShowing_ = false;
    if (finish) finish();
}

}  // namespace OrvikExtension::GUI
