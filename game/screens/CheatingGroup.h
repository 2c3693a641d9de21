#pragma once
// The stage-jump panel of the settings popup, a development aid: shown only while the
// development switch (`obby --dev`) or the ad manager's cheat switch is on. Previous and next
// step through all stages of all worlds, wrapping at both ends, and go at once; the go button
// reads the typed stage number (from 0), clamps it to the stages there are and goes. Empty or
// non-numeric input does nothing.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

class CheatingGroup : public engine::Component {
public:
    engine::WeakRef<engine::ui::Button> nextButton;
    engine::WeakRef<engine::ui::Button> prevButton;
    engine::WeakRef<engine::ui::Button> goButton;
    engine::WeakRef<engine::ui::InputField> levelInput;
    /// The chosen stage's position among all stages of all worlds, from 0.
    int StageIndex = 0;

    void Start() override;
    void Next();
    void Prev();
    /// Reads the input; does nothing when it is empty or not a whole number.
    void OnGoButton();

    /// The stage count of all worlds (0 without stage data).
    static int TotalStages();
    /// A typed whole number clamped to 0 .. total - 1; none for empty or non-numeric text.
    static std::optional<int> ParseStage(const std::string& typed, int total);

private:
    void Show();
    void Go();
};
