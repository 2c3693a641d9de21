// OrvikEManager::ShowClickTutorial: the toolkit manager's part of the click tutorial. It lives
// with the screen framework because it spawns an interface template under a canvas.
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "toolkit/Common/OrvikEManager.h"
#include "toolkit/GUI/IClickTutorial.h"
#include "toolkit/Pool/PoolObjects.h"

namespace OrvikExtension {

void OrvikEManager::ShowClickTutorial(engine::ui::Canvas* canvas, engine::ui::Button* button,
                                      std::function<void()> finish) {
    // Steps 1-2: one at a time; it holds a pause while it shows.
    if (!button || !BeginClickTutorial()) return;

    // Step 3: the template, spawned from the pool under the canvas.
    engine::GameObject* original = engine::Resources::TryLoad<engine::GameObject>(kClickTutorialPath);
    RecylableObject* pooled = original ? original->GetComponent<RecylableObject>() : nullptr;
    RecylableObject* spawned =
        pooled ? PoolObjects::Ins()->Spawn(pooled, canvas ? canvas->transform() : nullptr) : nullptr;
    auto* tutorial = spawned ? dynamic_cast<IClickTutorial*>(spawned) : nullptr;
    if (!tutorial) {
        engine::Log::Error("{}: no click tutorial on the template; the tutorial for {} is skipped",
                           kClickTutorialPath, button->gameObject()->name());
        if (spawned) spawned->Recyle();
        EndClickTutorial();
        if (finish) finish();
        return;
    }
    spawned->transform()->SetLocalScale(engine::Vec3(1.f));

    // Step 4: shown over the button; when pressed, the pause goes before the caller's finish.
    tutorial->Show(button, [finish = std::move(finish)] {
        OrvikEManager::Ins()->EndClickTutorial();
        if (finish) finish();
    });
}

}  // namespace OrvikExtension
