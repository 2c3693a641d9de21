#include "toolkit/Animations/MaterialOffsetAnim.h"

#include "engine/core/Time.h"

void MaterialOffsetAnim::Awake() {
    if (!render) render.Reset(GetComponent<engine::MeshRenderer>());
    LoopingAnim::Awake();
}

void MaterialOffsetAnim::Update() {
    if (!IsPlaying()) return;
    engine::MeshRenderer* renderer = render.Get();
    if (!renderer) return;
    // The renderer's own copy: other objects sharing the material do not scroll.
    engine::Material* material = renderer->material();
    material->SetMainTextureOffset(material->mainTextureOffset() + deltaSpeed * engine::Time::deltaTime());
}
