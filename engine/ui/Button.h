#pragma once
// A control that raises onClick when it is clicked (pressed and released over it) while it is
// interactable.
//   auto connection = button->onClick.Subscribe([this] { Close(); });   // keep the connection
//   listeners() += button->onClick.Subscribe(...);                      // or let it end with us
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    /// Raises onClick as a click would (when active and interactable).
    void Press();
};

}  // namespace engine::ui
