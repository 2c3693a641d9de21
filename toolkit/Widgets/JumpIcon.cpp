/*
 * Puts a picture on iconImage, or on an Image of the same object when that reference is empty;
 * with neither, nothing happens.
 */
#include "toolkit/Widgets/JumpIcon.h"

namespace OrvikExtension::UI {

void JumpIcon::SetIcon(std::shared_ptr<engine::ui::Sprite> icon, bool setNative) {
    engine::ui::Image* image = iconImage.Get();
    if (!image) image = GetComponent<engine::ui::Image>();
    if (!image) return;
    image->sprite = std::move(icon);
    // The native size comes from the sprite, so the sprite has to be assigned first.
    if (setNative) image->SetNativeSize();
}

}  // namespace OrvikExtension::UI
