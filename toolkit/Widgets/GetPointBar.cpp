#include "toolkit/Widgets/GetPointBar.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/TransformTweens.h"
#include "toolkit/Pool/PoolObjects.h"

namespace OrvikExtension::UI {

void GetPointBar::Awake() {
    if (!iconPrefab) iconPrefab.Reset(engine::Resources::Load<JumpIcon>(kIconPath));
}

void GetPointBar::Get(int quantities, engine::Vec3 position, std::function<void()> stepFinish,
                      std::function<void()> finish) {
    StartCoroutine(IEGet(quantities, position, std::move(stepFinish), std::move(finish)));
}

engine::Routine GetPointBar::IEGet(int quantities, engine::Vec3 position, std::function<void()> stepFinish,
                                   std::function<void()> finish) {
    auto pending = std::make_shared<int>(quantities > 0 ? quantities : 0);
    engine::ui::RectTransform* dest = destination.Get();
    const JumpIcon* original = iconPrefab.Get();
    if (!original && quantities > 0)
        engine::Log::Error("{}: no icon template ({}); the icons are counted as arrived",
                           gameObject()->name(), kIconPath);

    for (int i = 0; i < quantities; ++i) {
        JumpIcon* jumpIcon = original ? PoolObjects::Ins()->Spawn(original, transform()) : nullptr;
        if (!jumpIcon || !dest) {
            // Nothing can fly: it counts as arrived at once.
            --*pending;
            if (stepFinish) stepFinish();
            if (jumpIcon) jumpIcon->Recyle();
            continue;
        }
        // Step 1: the icon at the start, the destination's size, showing the bar's picture.
        jumpIcon->gameObject()->SetActive(true);
        jumpIcon->transform()->SetLocalScale(engine::Vec3(1.f));
        jumpIcon->transform()->SetPosition(position);
        if (auto* rt = jumpIcon->GetComponent<engine::ui::RectTransform>())
            rt->SetSizeDelta(dest->rect().size());
        jumpIcon->SetIcon(icon, true);
        // In the bar icon's colour, so a tinted coin flies as a coin.
        if (auto* destImage = dest->GetComponent<engine::ui::Image>())
            if (auto* image = jumpIcon->iconImage.Get()) image->color = destImage->color;

        // Step 2: the flight, a jump then a straight move, on real time.
        const float total = totalTimeRoot + timeIncrease * static_cast<float>(i);
        const float r = engine::Random::Range(0.4f, 0.6f);
        // One draw per statement: the compiler picks the order of a call's arguments, and a replay
        // must draw the same numbers on every build.
        const float jumpX = engine::Random::Range(-jumpRange, jumpRange);
        const float jumpY = engine::Random::Range(-jumpRange, jumpRange);
        const engine::Vec3 jumpTo(position.x + jumpX, position.y + jumpY, position.z);
        engine::WeakRef<GetPointBar> self(this);
        engine::WeakRef<JumpIcon> iconRef(jumpIcon);
        const engine::Vec3 target = dest->transform()->position();
        engine::tween::NewSequence()
            .Append(engine::tween::Jump(jumpIcon->transform(), jumpTo, jumpPower, 1, r * total))
            .Append(engine::tween::Move(jumpIcon->transform(), target, (1.f - r) * total))
            .SetUnscaled()
            .SetTarget(jumpIcon)
            .OnComplete([self, iconRef, pending, stepFinish] {
                --*pending;
                if (stepFinish) stepFinish();
                if (GetPointBar* me = self.Get())
                    if (JumpIcon* arrived = iconRef.Get()) me->Arrive(arrived);
            });
    }
    // Step 3: wait for the last arrival (always at least one frame).
    do {
        co_await engine::NextFrame();
    } while (*pending > 0);
    if (finish) finish();
}

void GetPointBar::Arrive(JumpIcon* jumpIcon) {
    jumpIcon->Recyle();
    engine::ui::RectTransform* dest = destination.Get();
    if (!dest) return;
    iconSeq.Kill();
    engine::Transform* t = dest->transform();
    t->SetLocalScale(engine::Vec3(1.f));
    iconSeq = engine::tween::NewSequence()
                  .Append(engine::tween::Scale(t, 1.3f, 0.1f))
                  .Append(engine::tween::Scale(t, 1.f, 0.2f))
                  .SetUnscaled()
                  .SetTarget(dest->gameObject());
}

}  // namespace OrvikExtension::UI
