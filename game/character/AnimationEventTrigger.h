#pragma once
// Relays the animation events of the model's clips to whoever registered for them by name (the
// character's animator driver registers "climb"). It listens to the engine Animator on the same
// object; PatchEvent may also be called directly.
#include <functional>
#include <string_view>

#include "engine/core/Component.h"
#include "toolkit/Common/Observer.h"

class AnimationEventTrigger : public engine::Component {
public:
    /// Event name -> callbacks.
    OrvikExtension::Observer trigger;

    OrvikExtension::ObserverHandle RegisterEvent(std::string_view name, std::function<void()> action) {
        return trigger.RegisterEvent(name, std::move(action));
    }
    void UnregisterEvent(std::string_view name, OrvikExtension::ObserverHandle handle) {
        trigger.UnregisterEvent(name, handle);
    }
    void ClearEvents() { trigger.ClearEvents(); }
    /// Runs the callbacks registered under `name`; nothing if none.
    void PatchEvent(std::string_view name) { trigger.PatchEvent(name); }

    void Awake() override;
};
