#pragma once
// A bar (coins, an inventory) that collects flying icons: Get flies `quantities` icons (the bar's
// picture, in the colour of the bar's own icon) from a world position of the interface to the
// bar's icon, one after another. Icon i flies for
// totalTimeRoot + timeIncrease * i seconds: a jump to a random point within jumpRange of the
// start (height jumpPower) for a random 40..60 % of that time, then straight to the
// destination. Each arrival runs stepFinish, gives the icon back to the pool and springs the
// destination (1 -> 1.3 in 0.1 s -> 1 in 0.2 s); `finish` runs once all have arrived (on the
// next frame at the earliest). Everything runs on real time.
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/WeakRef.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "toolkit/Widgets/JumpIcon.h"

namespace OrvikExtension::UI {

class GetPointBar : public engine::Component {
public:
    /// The bar's icon the flights end at.
    engine::WeakRef<engine::ui::RectTransform> destination;
    /// The picture the flying icons show.
    std::shared_ptr<engine::ui::Sprite> icon;
    /// Height of the jump, interface world units (screen pixels).
    float jumpPower = 50.f;
    /// Reach of the jump around the start, interface world units, on x and y.
    float jumpRange = 100.f;
    /// The icon template, loaded from "Prefabs/JumpIcon" when created.
    engine::WeakRef<JumpIcon> iconPrefab;
    /// Seconds each further icon flies longer.
    float timeIncrease = 0.15f;
    /// Seconds the first icon flies.
    float totalTimeRoot = 1.f;
    engine::tween::Sequence iconSeq;

    static constexpr const char* kIconPath = "Prefabs/JumpIcon";

    void Awake() override;
    void Get(int quantities, engine::Vec3 position, std::function<void()> stepFinish = {},
             std::function<void()> finish = {});

private:
    engine::Routine IEGet(int quantities, engine::Vec3 position, std::function<void()> stepFinish,
                          std::function<void()> finish);
    void Arrive(JumpIcon* jumpIcon);
};

}  // namespace OrvikExtension::UI
