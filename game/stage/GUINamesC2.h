#pragma once
// Historical screen names. The screen controller names screens by their class, so nothing looks
// these up; they are kept for content and tools that still show them.
struct GUINamesC2 {
    static constexpr const char* SelectDifficult = "SelectDifficultGUI";
    static constexpr const char* Win = "WinGUI";
    static constexpr const char* Play = "PlayGUI";
    static constexpr const char* Pause = "PauseGUI";
    static constexpr const char* Lose = "LoseGUI";
    static constexpr const char* Revive = "ReviveGUI";
    static constexpr const char* Loading = "LoadingGUI";
};
