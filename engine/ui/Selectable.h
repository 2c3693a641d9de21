#pragma once
// Base of the interactive controls (Button, Toggle, Slider, InputField): an interactable switch
// that the canvas groups above can also turn off, and colour states shown on a target graphic.
//   Normal, Highlighted (a pointer over it), Pressed (a pointer down on it), Selected (it holds
//   the selection), Disabled (not interactable).
// With the ColorTint transition the target graphic's tint fades to the state's colour over
// `fadeDuration` real seconds. The state is checked every frame, so switching `interactable`
// or a canvas group shows at once.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventInterfaces.h"

namespace engine::ui {

class Graphic;

enum class Transition { None, ColorTint };

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1.f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    /// Multiplies the state colours (1..5).
    float colorMultiplier = 1.f;
    /// Real seconds of the fade between states.
    float fadeDuration = 0.1f;
    bool operator==(const ColorBlock&) const = default;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    /// The graphic the colour states tint (the graphic on the same object when left empty).
    WeakRef<Graphic> targetGraphic;

    /// Interactable itself and allowed by every canvas group above.
    bool IsInteractable() const;
    bool IsPressed() const { return pointersDown_ > 0; }
    bool IsHighlighted() const { return pointersInside_ > 0; }
    SelectionState currentSelectionState() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    virtual void DoStateTransition(SelectionState state, bool instant);
    /// Re-applies the current state (at once when `instant`).
    void RefreshState(bool instant);

private:
    mutable CanvasGroup::Above groupsAbove_;
    int pointersDown_ = 0;
    int pointersInside_ = 0;
    bool hasSelection_ = false;
    SelectionState shownState_ = SelectionState::Normal;
    bool stateShown_ = false;
};

}  // namespace engine::ui
