#pragma once
// Base of one-shot animations (a spring's squash): Play runs the animation once and then the
// finish callback; Stop ends a running one at once.
#include <functional>

#include "engine/core/Component.h"

namespace OrvikExtension::Animation {

class SingleAnimation : public engine::Component {
public:
    /// Plays once from the start; `finish` (may be empty) runs when it ends.
    virtual void Play(std::function<void()> finish) = 0;
    /// Ends a running animation at once.
    virtual void Stop() = 0;
};

}  // namespace OrvikExtension::Animation
