#include "toolkit/Animations/LoopingAnim.h"

namespace OrvikExtension::Animation {

void LoopingAnim::Play() {
    isPlaying_ = true;
    OnPlay();
}

void LoopingAnim::Stop() {
    isPlaying_ = false;
    OnStop();
}

void LoopingAnim::Start() {
    if (autoPlay && !startInEnable) Play();
}

void LoopingAnim::OnEnable() {
    if (startInEnable) {
        Play();
        return;
    }
    if (resumeOnEnable_) {
        resumeOnEnable_ = false;
        Play();
    }
}

void LoopingAnim::OnDisable() {
    // Never touch the object of an animation that is not playing (its rest state may differ
    // from where a designer left the object).
    if (!isPlaying_ || !IsRoutineDriven()) return;
    resumeOnEnable_ = !startInEnable;
    Stop();
}

}  // namespace OrvikExtension::Animation
