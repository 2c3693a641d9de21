#pragma once
// The small pooled icon that flies to a reward bar (template "Prefabs/JumpIcon").
#include <memory>

#include "engine/core/WeakRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "toolkit/Pool/RecylableObject.h"

namespace OrvikExtension::UI {

class JumpIcon : public RecylableObject {
public:
    engine::WeakRef<engine::ui::Image> iconImage;

    /// Shows `icon`, sized to its pixels with `setNative`.
    void SetIcon(std::shared_ptr<engine::ui::Sprite> icon, bool setNative);
};

}  // namespace OrvikExtension::UI
