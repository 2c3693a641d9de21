#pragma once
// Shows an inventory's count ("{0}") and keeps it current; Get lets flying icons land on it.
#include <functional>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Text.h"
#include "game/collection/InventoryData.h"
#include "toolkit/Widgets/GetPointBar.h"

class InventoryBar : public engine::Component {
public:
    /// The inventory shown.
    std::shared_ptr<InventoryData> data;
    engine::WeakRef<engine::ui::Text> quantityText;
    /// Flying pickups that land on the bar.
    engine::WeakRef<OrvikExtension::UI::GetPointBar> getPointBar;
    /// Played when the last pickup has landed.
    std::shared_ptr<engine::AudioClip> getSound;

    /// Icons flown by Get.
    static constexpr int kFlyingIcons = 5;

    void Start() override;
    /// Shows the count.
    void UpdateQuantities();
    /// Flies kFlyingIcons icons from the interface position `position` to the bar; when all have
    /// landed: the sound, `complete`, and the count shown again. `quantities` is the amount the
    /// caller adds itself (the bar changes no count).
    void Get(engine::Vec3 position, int quantities, std::function<void()> complete = {});
};
