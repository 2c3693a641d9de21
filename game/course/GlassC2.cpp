/*
 * Takes a pane through whole, fading and broken, with isBroken as the guard that lets one landing
 * start one break. The landing starts an alpha tween whose completion calls Break; ResetGlass
 * undoes both stages and also gives Start its initial state.
 */
#include "game/course/GlassC2.h"

#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/ValueTweens.h"
#include "game/character/PlayerW.h"
#include "game/course/RenderUltilities.h"
#include "toolkit/Audio/AudioManager.h"
#include "toolkit/Pool/PoolObjects.h"

namespace tween = engine::tween;

void GlassC2::Start() {
    ResetGlass();
    listeners() += PlayerW::OnRevive.Subscribe([this] { ResetGlass(); });
}

void GlassC2::OnPlayerLanded(PlayerW* /*player*/) {
    // Further ground checks during the fade end here; otherwise each would start a new fade.
    if (isBroken) return;
    isBroken = true;
    engine::MeshRenderer* r = _renderer.Get();
    // With no renderer there is nothing to fade, so the pane breaks at once instead of after
    // timeFade.
    if (!r) {
        Break();
        return;
    }
    engine::Material* mat = r->material();
    fade_ = tween::To([mat] { return mat->GetColor(engine::Material::kBaseColor).a; },
                      [mat](float a) { RenderUltilities::SetAlpha(mat, a); }, 0.f, timeFade)
                .SetEase(tween::Ease::Linear)
                .SetTarget(r)
                .OnComplete([this] { Break(); });
}

bool GlassC2::IsSkipPlayerLanded(PlayerW* /*player*/) {
    return false;
}

void GlassC2::ResetGlass() {
    // A revive during the fade must not let the old fade break the pane afterwards.
    fade_.Kill();
    isBroken = false;
    gameObject()->SetActive(true);
    RenderUltilities::SetAlpha(_renderer.Get(), 1.f);
}

void GlassC2::Break() {
    gameObject()->SetActive(false);
    if (auto* audio = OrvikExtension::Audio::AudioManager::Ins()) audio->PlaySFX(breakSound);
    if (const OrvikExtension::RecylableObject* shards = brokenGlass.get())
        OrvikExtension::PoolObjects::Ins()->Spawn(shards, transform()->position());
}
