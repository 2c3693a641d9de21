#pragma once
// A full-screen curtain that fades in, holds and fades out, with callbacks between (no screen of
// the game uses it yet). All of it runs on real time, unaffected by the time scale.
//   1. the curtain catches input, shows, and fades from 0 to 1 over timeOpen;
//   2. after timeOpen: onEndClose; wait timeWait;
//   3. onStartOpen; the curtain lets input through and fades back to 0 over timeOpen; wait timeClose;
//   4. the curtain hides, IsShowing clears, finish.
// A new transition stops a running one. When the object first starts it hides its curtain.
#include <functional>

#include "engine/core/Routine.h"
#include "engine/core/WeakRef.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "toolkit/Common/Singleton.h"

namespace OrvikExtension::GUI {

class TransitionGUI : public Singleton<TransitionGUI> {
public:
    /// Seconds of the fade in (and of the fade out).
    float timeOpen = 0.3f;
    /// Seconds the curtain stays closed.
    float timeWait = 0.2f;
    /// Seconds from the start of the fade out to the end.
    float timeClose = 0.3f;
    engine::WeakRef<engine::ui::Image> curtain;

    bool IsShowing() const { return isShowing_; }
    void Start() override;
    void ShowTransition(std::function<void()> onEndClose = {}, std::function<void()> onStartOpen = {},
                        std::function<void()> finish = {});

private:
    engine::Routine IETransition(std::function<void()> onEndClose, std::function<void()> onStartOpen,
                                 std::function<void()> finish);
    void Fade(float to);
    bool isShowing_ = false;
    engine::RoutineId running_ = 0;
    engine::tween::Tween fade_;
};

}  // namespace OrvikExtension::GUI
