#pragma once
// Texture scrolling: while playing, every frame the main texture offset of the renderer's own
// material moves by deltaSpeed x the frame's game time (it stands still while the game is
// paused).
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"
#include "engine/render/MeshRenderer.h"
#include "toolkit/Animations/LoopingAnim.h"

class MaterialOffsetAnim : public OrvikExtension::Animation::LoopingAnim {
public:
    /// Texture units per second of game time, along u and v. Default (0, 0).
    engine::Vec2 deltaSpeed{0.f};
    /// The renderer scrolled; empty: the mesh renderer on the same object.
    engine::WeakRef<engine::MeshRenderer> render;

    void Awake() override;
    void Update();

protected:
    void OnPlay() override {}
    /// The offset stays where it is.
    void OnStop() override {}
};
