/*
 * Keeps a text in step with one inventory's stored count and plays the landing of flying icons,
 * without changing the count itself.
 */
#include "game/collection/InventoryBar.h"

#include "engine/core/Format.h"
#include "toolkit/Audio/AudioManager.h"

void InventoryBar::Start() {
    UpdateQuantities();
    listeners() += InventoryData::OnChangeQuantity.Subscribe([this](InventoryData* changed, bool) {
        // The event is shared by all inventories, so changes of the others are filtered out here.
        if (changed == data.get()) UpdateQuantities();
    });
}

void InventoryBar::UpdateQuantities() {
    engine::ui::Text* text = quantityText.Get();
    if (!text || !data) return;
    text->text = engine::Format("{}", data->Quantity());
}

void InventoryBar::Get(engine::Vec3 position, int /*quantities*/, std::function<void()> complete) {
    engine::WeakRef<InventoryBar> self(this);
    // `complete` runs before the text is refreshed, so an amount the caller adds there is already
    // in the number shown.
    auto landed = [self, complete = std::move(complete)] {
        InventoryBar* me = self.Get();
        if (!me) return;
        if (auto* audio = OrvikExtension::Audio::AudioManager::Ins()) audio->PlaySFX(me->getSound);
        if (complete) complete();
        me->UpdateQuantities();
    };
    OrvikExtension::UI::GetPointBar* bar = getPointBar.Get();
    // With no icons to wait for, the landing steps run at once.
    if (!bar) {
        landed();
        return;
    }
    bar->Get(kFlyingIcons, position, {}, std::move(landed));
}
