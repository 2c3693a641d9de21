#include "toolkit/Animations/LoopingAnim.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Canvas.h"

namespace OrvikExtension::Animation {

const engine::Transform* LoopingAnim::ViewCullAnchor(bool movesColliders) const {
    if (GetComponentInParent<engine::ui::Canvas>(true)) return nullptr;
    for (const engine::Collider* collider : gameObject()->GetComponentsInChildren<engine::Collider>(true))
        if (movesColliders || !collider->isTrigger()) return nullptr;
    return transform();
}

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
