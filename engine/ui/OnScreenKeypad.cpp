/*
 * Builds a key panel in code and turns clicks into typed text. Open creates the object under the
 * field's root canvas, Build lays out the panel and its rows, and AddKey makes each key and
 * subscribes its click to Press. Press either flips the letter case and relabels the letter keys,
 * or hands the text to the field's ProcessTyped.
 */
#include "engine/ui/OnScreenKeypad.h"

#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {

/// Height of one key row, canvas units.
constexpr float kRowHeight = 84.f;
/// Gap around each key, canvas units.
constexpr float kKeyGap = 5.f;
// An internal marker for the case key; Press handles it itself and does not send it to the field.
constexpr const char* kShiftKey = "\x01";

// Reuses a RectTransform that is already there, so Open and Build can both call it on the panel.
RectTransform* AddRect(GameObject* go) {
    auto* rt = go->GetComponent<RectTransform>();
    return rt ? rt : go->AddComponent<RectTransform>();
}

}  // namespace

OnScreenKeypad* OnScreenKeypad::Open(InputField* input) {
    if (!input) return nullptr;
    Canvas* canvas = input->GetComponentInParent<Canvas>();
    if (!canvas) return nullptr;
    canvas = canvas->rootCanvas();
    GameObject* go = GameObject::Create("Keypad", canvas->transform());
    AddRect(go);
    auto* keypad = go->AddComponent<OnScreenKeypad>();
    // Press does nothing without a field, so it is set before the keys are built.
    keypad->field.Reset(input);
    keypad->Build(input->contentType == ContentType::IntegerNumber);
    go->transform()->SetAsLastSibling();
    return keypad;
}

void OnScreenKeypad::Build(bool digitsOnly) {
    // Each string is a row and each character in it a key, where \b erases and \n finishes.
    const std::vector<std::string> rows =
        digitsOnly ? std::vector<std::string>{"123", "456", "789", "-0\b", "\n"}
                   : std::vector<std::string>{"1234567890", "qwertyuiop", "asdfghjkl",
                                              std::string(kShiftKey) + "zxcvbnm\b", " \n"};
    const int rowCount = static_cast<int>(rows.size());

    // The panel across the bottom of the canvas.
    RectTransform* rt = AddRect(gameObject());
    rt->SetAnchors({0.f, 0.f}, {1.f, 0.f});
    rt->SetPivot({0.5f, 0.f});
    // Zero width delta keeps the full canvas width. Both layouts have five rows, so the panel is
    // 84 * 5 + 10 = 430 units high, growing up from the bottom edge.
    rt->SetSizeDelta({0.f, kRowHeight * static_cast<float>(rowCount) + kKeyGap * 2.f});
    rt->SetAnchoredPosition({0.f, 0.f});
    auto* background = gameObject()->AddComponent<Image>();
    background->color = Color(0.12f, 0.13f, 0.16f, 0.96f);

    for (int r = 0; r < rowCount; ++r) {
        const std::string& row = rows[static_cast<size_t>(r)];
        // A row of keys; in the letter layout the space bar takes most of its row.
        std::vector<std::string> keys;
        for (char c : row) keys.emplace_back(1, c);
        const bool spaceRow = keys.size() == 2 && keys[0] == " ";
        float x = 0.f;
        for (size_t i = 0; i < keys.size(); ++i) {
            // Fractions of the panel width: the space bar takes 0.7 and Done 0.3, while other rows
            // split evenly, so ten keys get 0.1 each.
            const float width = spaceRow ? (i == 0 ? 0.7f : 0.3f) : 1.f / static_cast<float>(keys.size());
            const std::string& k = keys[i];
            std::string label = k;
            if (k == "\b") label = "Del";
            if (k == "\n") label = "Done";
            if (k == " ") label = "space";
            if (k == kShiftKey) label = "Aa";
            AddKey(label, k, r, rowCount, x, x + width);
            x += width;
        }
    }
}

void OnScreenKeypad::AddKey(const std::string& label, const std::string& sends, int row, int rows, float x0,
                            float x1) {
    GameObject* key = GameObject::Create("Key " + label, transform());
    RectTransform* rt = AddRect(key);
    // The share of the panel height left for rows after the gap at top and bottom. With five rows
    // it is 420 / 430, so row 0 spans 425 / 430 down to 341 / 430, which is exactly 84 units.
    const float inner = 1.f - (kKeyGap * 2.f) / (kRowHeight * static_cast<float>(rows) + kKeyGap * 2.f);
    const float rowTop =
        1.f - (1.f - inner) * 0.5f - inner * static_cast<float>(row) / static_cast<float>(rows);
    const float rowBottom = rowTop - inner / static_cast<float>(rows);
    rt->SetAnchors({x0, rowBottom}, {x1, rowTop});
    // Takes the gap off every side, so a key in an 84-unit row is 74 high and neighbours stand 10
    // apart.
    rt->SetSizeDelta({-kKeyGap * 2.f, -kKeyGap * 2.f});
    rt->SetAnchoredPosition({0.f, 0.f});
    auto* image = key->AddComponent<Image>();
    image->sprite = Sprite::RoundedRect(12);
    image->type = ImageType::Sliced;
    image->color = (sends == "\n") ? Color(0.2f, 0.6f, 0.95f, 1.f) : Color(0.32f, 0.34f, 0.4f, 1.f);
    auto* button = key->AddComponent<Button>();
    button->targetGraphic.Reset(image);

    GameObject* textObject = GameObject::Create("Label", key->transform());
    AddRect(textObject)->Stretch();
    auto* text = textObject->AddComponent<Text>();
    text->text = label;
    text->fontSize = 34;
    text->alignment = TextAnchor::MiddleCenter;
    // The label lets the pointer through, so the press lands on the key's image behind it.
    text->raycastTarget = false;
    text->supportRichText = false;
    // Only letters change with the case, so digits, space and the special keys are not remembered
    // for relabelling.
    if (sends.size() == 1 && std::isalpha(static_cast<unsigned char>(sends[0])))
        letters_.push_back({WeakRef<Text>(text), sends});

    // `sends` is captured by value because it refers to a string that is gone once Build moves on
    // to the next row.
    listeners() += button->onClick.Subscribe([this, sends] { Press(sends); });
}

void OnScreenKeypad::Press(const std::string& key) {
    InputField* input = field.Get();
    if (!input) return;
    // The case stays switched until this key is pressed again; typing a letter does not reset it.
    if (key == kShiftKey) {
        upperCase_ = !upperCase_;
        RefreshLabels();
        return;
    }
    std::string typed = key;
    // Only single letters are raised, so "q" becomes "Q" while "7" and "\b" go through unchanged.
    if (upperCase_ && typed.size() == 1 && std::isalpha(static_cast<unsigned char>(typed[0])))
        typed[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(typed[0])));
    input->ProcessTyped(typed);
}

void OnScreenKeypad::RefreshLabels() {
    for (LetterKey& k : letters_)
        if (Text* t = k.label.Get()) {
            // Starts from the stored lower-case text each time, so switching back needs no
            // conversion. Labels that no longer exist are skipped.
            std::string s = k.lower;
            if (upperCase_) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
            t->text = s;
        }
}

}  // namespace engine::ui
