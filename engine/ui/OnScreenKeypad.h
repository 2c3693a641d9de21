#pragma once
// The keypad a text field shows while it is edited on a device without a keyboard: a panel
// across the bottom of the field's canvas with digit keys (IntegerNumber fields) or digits and
// letters with a case key and a space bar (Standard), an erase key and Done. Presses on it keep
// the field selected. It is built in code when the field gets focus and destroyed when the edit
// ends.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/EventInterfaces.h"

namespace engine::ui {

class InputField;
class Text;

class OnScreenKeypad : public Component, public ISelectionKeeper {
public:
    /// Builds a keypad for `field` under its root canvas (nullptr outside a canvas).
    static OnScreenKeypad* Open(InputField* field);

    WeakRef<InputField> field;

    /// What a key press sends: characters, "\b" (erase) or "\n" (done).
    void Press(const std::string& key);
    bool upperCase() const { return upperCase_; }

private:
    void Build(bool digitsOnly);
    void AddKey(const std::string& label, const std::string& sends, int row, int rows, float x0, float x1);
    void RefreshLabels();

    bool upperCase_ = false;
    struct LetterKey {
        WeakRef<Text> label;
        std::string lower;
    };
    std::vector<LetterKey> letters_;
};

}  // namespace engine::ui
