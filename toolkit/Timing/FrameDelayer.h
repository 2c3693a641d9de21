#pragma once
// Lets one call in delayNumber + 1 through: with delayNumber 2, Check() answers false, false,
// true, false, false, true ... Plain data (global namespace, as owners name it).

class FrameDelayer {
public:
    /// Calls refused between two that pass; 0 lets every call through.
    int delayNumber = 0;
    /// Calls refused since the last one that passed.
    int count = 0;

    FrameDelayer() = default;
    explicit FrameDelayer(int delay) : delayNumber(delay) {}

    bool Check() {
        if (count < delayNumber) {
            count += 1;
            return false;
        }
        count = 0;
        return true;
    }
};
