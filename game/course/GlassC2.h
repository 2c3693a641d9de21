#pragma once
// A glass pane: the character's first ground check on it starts a fade of the pane's main colour
// to transparent over timeFade seconds; the character keeps standing on it meanwhile. Then the
// pane breaks: its object is hidden (the character falls), breakSound plays and brokenGlass
// shards are spawned where it stood. On every revive of the character the pane is whole again:
// any fade still running is stopped, the object shown and the alpha of every material set to 1.
//
//   intact --landing--> fading (isBroken, still solid) --timeFade--> broken (hidden)
//   any --revive--> intact
#include <memory>

#include "engine/assets/AssetRef.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/tween/Tween.h"
#include "game/character/IGroundObject.h"
#include "toolkit/Pool/RecylableObject.h"

namespace engine {
class MeshRenderer;
}

class GlassC2 : public engine::Component, public IGroundObject {
public:
    /// The pane's renderer (its materials fade).
    engine::WeakRef<engine::MeshRenderer> _renderer;
    /// Poolable shards spawned when the pane breaks; optional.
    engine::AssetRef<OrvikExtension::RecylableObject> brokenGlass;
    /// Seconds of game time of the fade before the pane breaks. Default 0.3.
    float timeFade = 0.3f;
    /// Played when the pane breaks; optional.
    std::shared_ptr<engine::AudioClip> breakSound;
    /// Fading or broken. Default false.
    bool isBroken = false;

    /// Resets and subscribes to the character's revive.
    void Start() override;
    /// Starts the fade unless already fading or broken.
    void OnPlayerLanded(PlayerW* player) override;
    /// Always false: the pane grounds the character while it stands.
    bool IsSkipPlayerLanded(PlayerW* player) override;

    /// Whole again: fade stopped, isBroken false, object shown, alpha 1.
    void ResetGlass();
    /// Hides the pane, plays breakSound, spawns brokenGlass.
    void Break();

private:
    engine::tween::Tween fade_;
};
