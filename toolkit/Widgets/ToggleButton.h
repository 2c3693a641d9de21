#pragma once
// A two-state button: each click flips isActive, raises OnToggle and OnToggleCallback, and
// shows each config's active or disabled picture (and title).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace OrvikExtension::GUI {

struct ToggleConfigs {
    engine::WeakRef<engine::ui::Image> MainImage;
    bool SetNativeSize = false;
    std::shared_ptr<engine::ui::Sprite> DisableSprite;
    std::shared_ptr<engine::ui::Sprite> ActiveSprite;
    bool HasTitle = false;
    engine::WeakRef<engine::ui::Text> TitleText;
    std::string DisableTitle;
    std::string ActiveTitle;
};

class ToggleButton : public engine::Component {
public:
    std::vector<ToggleConfigs> configs;
    engine::WeakRef<engine::ui::Button> button;
    bool isActive = false;
    engine::Event<bool> OnToggle;
    /// Every toggle of any toggle button: the object's name and the new state.
    static inline engine::Event<const std::string&, bool> OnToggleCallback;

    void Start() override;
    /// Sets the state and refreshes the looks (no events).
    void SetUp(bool isAtive);
    /// A click: flip, raise both events, refresh.
    void OnClick();

private:
    void Refresh();
};

}  // namespace OrvikExtension::GUI
