#pragma once
// Text entry. A press selects the field; while selected it reads the text typed on the keyboard
// (engine::Input's text of the frame: Backspace erases, Return ends the edit), and, with
// `showOnScreenKeypad`, shows a keypad of its own at the bottom of the screen for devices
// without a keyboard. The text is shown in `textComponent` with a blinking caret while
// editing, and `placeholder` is shown while the text is empty.
//   IntegerNumber  only digits, with one leading minus sign.
//   characterLimit the most code points kept (0: no limit).
// onValueChanged is raised after every change, onEndEdit when editing ends (Return, Done on the
// keypad, or the selection moving elsewhere).
#include <string>

#include "engine/core/Event.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Text;
class Graphic;
class OnScreenKeypad;

enum class ContentType { Standard, IntegerNumber };

class InputField : public Selectable, public IPointerClickHandler, public IUpdateSelectedHandler {
public:
    WeakRef<Text> textComponent;
    WeakRef<Graphic> placeholder;
    ContentType contentType = ContentType::Standard;
    /// Most code points kept; 0 for no limit.
    int characterLimit = 0;
    bool showOnScreenKeypad = true;
    /// Real seconds per caret blink phase.
    float caretBlinkRate = 0.53f;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    /// Sets the text (filtered by the content type and the limit); raises onValueChanged when it changes.
    void SetText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);
    bool isFocused() const { return focused_; }
    /// Typed input as if from the keyboard: characters, '\b' erases one, '\n' ends the edit.
    void ProcessTyped(const std::string& typed);

    void ActivateInputField();
    void DeactivateInputField();

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate();
    void OnPointerClick(PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnUpdateSelected() override;

private:
    std::string Filter(const std::string& value) const;
    void Show();
    void EndEdit();

    std::string text_;
    bool focused_ = false;
    double focusTime_ = 0;
    WeakRef<OnScreenKeypad> keypad_;
};

}  // namespace engine::ui
