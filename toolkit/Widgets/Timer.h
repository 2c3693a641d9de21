#pragma once
// A countdown shown in a text: every real second it shows the seconds left and counts one down;
// at 0 (never shown) it runs `finish`. The countdown runs on the toolkit manager, so it keeps
// going while the timer's own object is inactive.
//   hour    "HH:MM:SS" (hours at least two digits)
//   minute  "MM:SS" (minutes at least two digits, may pass 59)
//   second  the plain number
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Text.h"

namespace OrvikExtension::GUI {

enum class TimerType { hour = 0, minute = 1, second = 2 };

class Timer : public engine::Component {
public:
    TimerType type = TimerType::minute;
    engine::WeakRef<engine::ui::Text> countDownText;
    engine::RoutineId ieCountDown = 0;
    /// Paused: the countdown waits at its next second.
    bool isStop = false;
    int currentSecond = 0;

    /// Starts counting down from `second`, replacing a running countdown (whose finish never runs).
    void CountDown(int second, std::function<void()> finish = {});
    void AddSecond(int second) { currentSecond += second; }
    /// Pauses (false) or ends (true, finish never runs) the countdown.
    void StopCountDown(bool completely);
    void ContinueCountDown() { isStop = false; }
    void SetType(TimerType t) { type = t; }
    /// The text shown for `second` seconds in the current format.
    std::string Format(int second) const;

    void OnDestroy() override;

private:
    static engine::Routine IECountDown(engine::WeakRef<Timer> self, std::function<void()> finish);
};

}  // namespace OrvikExtension::GUI
