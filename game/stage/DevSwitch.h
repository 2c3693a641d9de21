#pragma once
// The development switch: development keys (coins, vehicles, sky, view, time scale) act only
// while it is on. Off by default, so players' key presses never change their game; `obby --dev`
// turns it on for the run, and the settings screen's cheat panel may turn it on too.
class DevSwitch {
public:
    static bool IsOn() { return isOn_; }
    static void SetOn(bool on) { isOn_ = on; }

private:
    inline static bool isOn_ = false;
};
