#pragma once
// Applies boosters for a limited time: UseBooster runs the booster's effect on the character for
// its TimeUse seconds of game time (which stands still while play is paused), raising
// OnUpdateBoosterState when it starts and ends. Using a booster that is already running starts a
// second, independent timer: the first timer's end removes the effect (boosts are plain on/off
// switches, not counters).
#include <memory>

#include "engine/core/Event.h"
#include "toolkit/Common/Singleton.h"

class BoosterW;

class BoosterManagerW : public OrvikExtension::Singleton<BoosterManagerW> {
public:
    /// Raised with the booster and true when it starts, false when it ends.
    inline static engine::Event<BoosterW*, bool> OnUpdateBoosterState;

    /// Runs the booster on the gameplay manager's character for its duration.
    void UseBooster(std::shared_ptr<BoosterW> booster);

private:
    engine::Routine IEUseBooster(std::shared_ptr<BoosterW> booster);
};
