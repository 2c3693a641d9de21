#pragma once
// A tab of the full shop: a button with a title and a background per state (bgSprites[0]
// normal, [1] selected). Selecting it fills its list (SetUp) and shows it; deselecting gives the
// list's cells back to the pool and hides it. A click on an unselected tab raises OnSelect; a
// Toggle on the tab's object (in the tab bar's ToggleGroup) serves as its button too.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

class ListShopItemC2;

class TabC2 : public engine::Component {
public:
    engine::WeakRef<engine::ui::Image> bgImage;
    engine::WeakRef<engine::ui::Text> titleText;
    /// [0] normal, [1] selected.
    std::vector<std::shared_ptr<engine::ui::Sprite>> bgSprites;
    std::string title;
    engine::WeakRef<ListShopItemC2> listItem;
    bool isSelected = false;
    engine::Event<TabC2*> OnSelect;

    void Start() override;
    void Click();
    /// Marks the tab and fills (selected) or empties (not selected) its list.
    void Select(bool value);

private:
    void Mark(bool value);
};
