#pragma once
// One show/hide animation of an interface element (fade, move or scale), played by the screen's
// GUIAnim towards the visible or the hidden state. Every animation runs on real time, so it
// plays while the game is paused.
//
// GraphicAnim<T> holds the two configurations: PlayAnimation jumps to the other state's
// configuration, then tweens to this state's; SetState jumps straight to it.
#include <functional>

#include "engine/core/Component.h"
#include "toolkit/GUI/GraphicAnimConfigs.h"

namespace OrvikExtension::Animation {

class BaseGraphicAnim : public engine::Component {
public:
    /// Collected and played by the GUIAnim above it.
    bool ControlByGUIAnim = true;
    /// Report completion at the end rather than at the start (the scale animation only).
    bool mustWait = true;

    /// Jump to the other state's configuration, then tween to `state`'s; `finish` runs once
    /// when it is done (never, if the tween is killed first).
    virtual void PlayAnimation(GraphicState state, std::function<void()> finish) = 0;
    /// Stops the running tween where it is, without completing it.
    virtual void KillAnimation() = 0;
    /// Jumps to `state`'s configuration.
    virtual void SetState(GraphicState state) = 0;

    void OnDestroy() override { KillAnimation(); }
};

template <class T>
class GraphicAnim : public BaseGraphicAnim {
public:
    /// Seconds of real time before the tween starts (the scale animation only).
    float delayPlay = 0.f;
    T visibleConfigs;
    T hiddenConfigs;

    const T& GetConfigs(GraphicState state) const {
        return state == GraphicState::Visible ? visibleConfigs : hiddenConfigs;
    }
    const T& GetOpositeConfigs(GraphicState state) const {
        return state == GraphicState::Visible ? hiddenConfigs : visibleConfigs;
    }
    /// Shows `configs` at once.
    virtual void ApplyConfigs(const T& configs) = 0;
    void SetState(GraphicState state) override { ApplyConfigs(GetConfigs(state)); }
};

}  // namespace OrvikExtension::Animation
