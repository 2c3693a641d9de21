/*
 * Keeps an edited string, filters what enters it and mirrors it into a label with a caret. Typed
 * characters pass from OnUpdateSelected through ProcessTyped to SetText, which filters, stores,
 * redraws and notifies in that order. Selecting or clicking starts an edit, and losing the
 * selection or being disabled ends it through DeactivateInputField.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Utf8.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/OnScreenKeypad.h"
#include "engine/ui/Text.h"

namespace engine::ui {

std::string InputField::Filter(const std::string& value) const {
    std::u32string kept;
    for (char32_t c : Utf8::Decode(value)) {
        if (c == U'\n' || c == U'\r' || c == U'\b' || c == U'\t') continue;
        if (contentType == ContentType::IntegerNumber) {
            const bool digit = c >= U'0' && c <= U'9';
            // The test looks at the kept characters, so "a-5" becomes "-5" while "12-3" becomes
            // "123".
            const bool leadingMinus = c == U'-' && kept.empty();
            if (!digit && !leadingMinus) continue;
        }
        if (characterLimit > 0 && static_cast<int>(kept.size()) >= characterLimit) break;
        kept.push_back(c);
    }
    return Utf8::Encode(kept);
}

void InputField::SetText(const std::string& value) {
    const std::string filtered = Filter(value);
    if (filtered == text_) return;
    text_ = filtered;
    Show();
    onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(const std::string& value) {
    text_ = Filter(value);
    Show();
}

void InputField::ProcessTyped(const std::string& typed) {
    // Edits go to a copy that is stored in one step, so intermediate states raise no
    // onValueChanged. Typing 1, Backspace, 2 after "5" gives "52".
    std::u32string current = Utf8::Decode(text_);
    std::string pending;
    const auto flush = [&] {
        if (pending.empty()) return;
        std::u32string add = Utf8::Decode(pending);
        current.insert(current.end(), add.begin(), add.end());
        pending.clear();
    };
    for (char32_t c : Utf8::Decode(typed)) {
        if (c == U'\b') {
            flush();
            if (!current.empty()) current.pop_back();
        } else if (c == U'\n' || c == U'\r') {
            flush();
            // The text is stored before the edit ends so that onEndEdit receives it; anything
            // typed after Return is dropped.
            SetText(Utf8::Encode(current));
            EndEdit();
            return;
        } else {
            Utf8::Append(pending, c);
        }
    }
    flush();
    SetText(Utf8::Encode(current));
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    focused_ = true;
    focusTime_ = Time::unscaledTime();
    if (showOnScreenKeypad && !keypad_) keypad_.Reset(OnScreenKeypad::Open(this));
    Show();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the callback, so a nested or repeated call returns early and onEndEdit is
    // raised once per edit.
    focused_ = false;
    if (OnScreenKeypad* k = keypad_.Get()) Object::Destroy(k->gameObject());
    keypad_.Reset();
    Show();
    onEndEdit.Invoke(text_);
}

void InputField::EndEdit() {
    // A selected field gives up the selection and relies on OnDeselect to finish the edit.
    if (EventSystem::Get().currentSelectedGameObject() == gameObject())
        EventSystem::Get().SetSelectedGameObject(nullptr);
    else
        DeactivateInputField();
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    Show();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::OnPointerClick(PointerEventData&) {
    if (!focused_) ActivateInputField();
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    ActivateInputField();
}

void InputField::OnDeselect() {
    DeactivateInputField();
    Selectable::OnDeselect();
}

void InputField::OnUpdateSelected() {
    if (!focused_) return;
    const std::string& typed = Input::inputString();
    if (!typed.empty()) ProcessTyped(typed);
}

void InputField::LateUpdate() {
    // The caret blinks on real time; only a focused field changes its label every frame.
    if (focused_) Show();
}

void InputField::Show() {
    if (Graphic* p = placeholder.Get()) p->SetEnabled(text_.empty() && !focused_);
    Text* label = textComponent.Get();
    if (!label) return;
    std::string shown = text_;
    if (focused_) {
        // Even phases show the caret: at a rate of 0.5 it is visible for the first half second and
        // hidden for the next. The lower bound of 0.05 prevents a division by zero.
        const double phase = (Time::unscaledTime() - focusTime_) / std::max(0.05f, caretBlinkRate);
        if (static_cast<long long>(std::floor(phase)) % 2 == 0) shown += "|";
    }
    // Tags typed by the user must appear as plain characters.
    label->supportRichText = false;
    label->text = shown;
}

}  // namespace engine::ui
