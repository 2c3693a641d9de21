/*
 * Rewrites a label from a coroutine whose handle is kept in routine_, 0 when none is held, so that
 * OnStop can end it.
 */
#include "toolkit/Animations/LoadingTextAnim.h"

#include <algorithm>

namespace OrvikExtension::Animation {

std::string LoadingTextAnim::Compose(int count) const {
    std::string text = prefix;
    for (int i = 0; i < count; ++i) text += parttern;
    return text;
}

void LoadingTextAnim::Awake() {
    if (!mainText) mainText.Reset(GetComponent<engine::ui::Text>());
    LoopingAnim::Awake();
}

void LoadingTextAnim::OnPlay() {
    OnStop();
    routine_ = StartCoroutine(IELoading());
}

void LoadingTextAnim::OnStop() {
    if (routine_ != 0) StopCoroutine(routine_);
    routine_ = 0;
}

engine::Routine LoadingTextAnim::IELoading() {
    // With loop 3 the count goes 0, 1, 2, 3, 0; with loop -2 it stays 0. The >= also wraps the
    // count if loop is lowered during a run.
    for (int count = 0;; count = count >= std::max(0, loop) ? 0 : count + 1) {
        if (engine::ui::Text* label = mainText.Get()) label->text = Compose(count);
        co_await engine::WaitForSecondsRealtime(time);
    }
}

}  // namespace OrvikExtension::Animation
