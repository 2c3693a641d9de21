#pragma once
// A speech box that types out the lines of a conversation. StartConversation shows the box and
// the first line; each line is typed character by character (timeDoText seconds per
// character), then stays maxTimeWait seconds before the next one; a click while typing shows
// the whole line at once, a click after it moves on. Past the last line the box hides and the
// finish action runs. An "_" in a line is a line break.
//
// Everything runs on real time, so a conversation goes on inside popups that stop the game.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class Speech : public engine::Component {
public:
    /// Covers the box; a press is the click step.
    engine::WeakRef<engine::ui::Button> mainButton;
    engine::WeakRef<engine::ui::Text> speechText;
    /// Real seconds per typed character.
    float timeDoText = 0.03f;
    /// Real seconds a finished line stays before the next one.
    float maxTimeWait = 1.f;
    std::vector<std::string> conversationContents;
    int conversationIndex = -1;
    std::function<void()> onFinishConversation;
    /// The running typing animation.
    engine::tween::Tween textingTween;
    bool isTexting = false;
    /// Real time at which the current line finished typing.
    double timeFinish = 0.0;

    void Start() override;
    void Update();
    void OnDestroy() override;

    void StartConversation(std::vector<std::string> contents, std::function<void()> finish = {});
    void NextSpeech();
    /// Shows the whole line while typing, or moves on after it.
    void OnClick();

    /// The line as shown: every "_" becomes a line break.
    static std::string Shown(const std::string& line);

private:
    void FinishConversation();
    std::string line_;
    /// Byte offset after each code point of line_.
    std::vector<std::size_t> ends_;
};
