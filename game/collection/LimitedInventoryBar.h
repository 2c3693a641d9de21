#pragma once
// Shows a limited inventory as "count/max" with the time to its next unit: the plus icon and the
// countdown show, and the get button is pressable, only while the count is below full. It
// recomputes when it starts, when its inventory changes, when the game regains focus, and when
// the countdown ends.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/collection/LimitedInventory.h"
#include "toolkit/Widgets/Timer.h"

class LimitedInventoryBar : public engine::Component {
public:
    std::shared_ptr<LimitedInventory> inventoryData;
    /// What it does is wired in the template; pressable only while not full.
    engine::WeakRef<engine::ui::Button> getButton;
    engine::WeakRef<engine::ui::Text> quantityText;
    engine::WeakRef<engine::GameObject> plusIcon;
    engine::WeakRef<OrvikExtension::GUI::Timer> HeartTimer;

    void Start() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnAddHeart() { CalculateHeart(); }
    /// Refills, then shows the count, the plus icon, the button and the countdown.
    void CalculateHeart();
};
