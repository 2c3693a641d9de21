/*
 * Reports clicks and leaves the switch to the listener: Click only raises OnSelect, and the tab
 * changes when Select is called.
 */
#include "game/screens/TabC2.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/screens/ListShopItemC2.h"

void TabC2::Start() {
    if (auto* button = GetComponent<engine::ui::Button>())
        listeners() += button->onClick.Subscribe([this] { Click(); });
    if (auto* toggle = GetComponent<engine::ui::Toggle>())
        listeners() += toggle->onValueChanged.Subscribe([this](bool on) {
            // Being switched off is also a value change, but it must not count as a click.
            if (on) Click();
        });
    if (engine::ui::Text* text = titleText.Get()) text->text = title;
}

void TabC2::Click() {
    if (!isSelected) OnSelect.Invoke(this);
}

void TabC2::Select(bool value) {
    // Runs first, so the list's object is already active when SetUp fills it.
    Mark(value);
    ListShopItemC2* list = listItem.Get();
    if (!list) return;
    if (value)
        list->SetUp();
    else
        list->Clear();
}

void TabC2::Mark(bool value) {
    isSelected = value;
    // With fewer than two sprites the background stays as it is.
    if (engine::ui::Image* bg = bgImage.Get(); bg && bgSprites.size() > 1)
        bg->sprite = bgSprites[value ? 1 : 0];
    if (auto* toggle = GetComponent<engine::ui::Toggle>(); toggle && toggle->isOn() != value)
        toggle->SetIsOnWithoutNotify(value);
    if (ListShopItemC2* list = listItem.Get()) list->gameObject()->SetActive(value);
}
