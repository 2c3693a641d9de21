#pragma once
// An animated "Loading..." label: every `time` real seconds it shows `prefix` followed by 0, 1,
// ... `loop` copies of `parttern`, then starts over at none. With the defaults: "Loading",
// "Loading.", "Loading..", "Loading...", "Loading", ... half a second apart.
#include <string>

#include "engine/core/Routine.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Text.h"
#include "toolkit/Animations/LoopingAnim.h"

namespace OrvikExtension::Animation {

class LoadingTextAnim : public LoopingAnim {
public:
    /// The label written; empty: the Text on the same object.
    engine::WeakRef<engine::ui::Text> mainText;
    /// Text before the dots. Default "Loading".
    std::string prefix = "Loading";
    /// Text repeated after the prefix. Default ".".
    std::string parttern = ".";
    /// Most copies of parttern shown before starting over (negative counts as 0). Default 3.
    int loop = 3;
    /// Real seconds between two texts. Default 0.5.
    float time = 0.5f;

    /// prefix followed by `count` copies of parttern.
    std::string Compose(int count) const;

    void Awake() override;

protected:
    /// Stops first, then shows the prefix alone and starts the cycle.
    void OnPlay() override;
    /// Ends the cycle; the label keeps the text it shows.
    void OnStop() override;
    bool IsRoutineDriven() const override { return true; }

private:
    engine::Routine IELoading();
    engine::RoutineId routine_ = 0;
};

}  // namespace OrvikExtension::Animation
