/*
 * Works out the position afresh from the start and the summed time, so no error builds up in it.
 */
#include "demo/DemoPlatformMover.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace demo {

using namespace engine;

void DemoPlatformMover::Start() {
    start_ = transform()->position();
}

void DemoPlatformMover::Update() {
    if (!(period > 0.f)) return;
    time_ += Time::deltaTime();
    const double phase = std::fmod(time_ / period, 1.0);
    // Phases 0, 0.25, 0.5 and 0.75 give 0, 0.5, 1 and 0.5.
    const float s = static_cast<float>(0.5 - 0.5 * std::cos(phase * 6.283185307179586));
    transform()->SetPosition(start_ + travel * s);
}

}  // namespace demo
