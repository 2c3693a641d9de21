#pragma once
// What the toolkit manager's ShowClickTutorial needs of the click-tutorial template's root
// component (the game's own tutorial implements it): show over a button and call `finish` once
// the player has pressed it.
#include <functional>

namespace engine::ui {
class Button;
}

namespace OrvikExtension {

class IClickTutorial {
public:
    virtual ~IClickTutorial() = default;
    virtual void Show(engine::ui::Button* button, std::function<void()> finish) = 0;
};

}  // namespace OrvikExtension
