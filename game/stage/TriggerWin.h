#pragma once
// The finish zone: victory music and effect while the character stands in it.
#include <memory>

#include "engine/core/WeakRef.h"
#include "toolkit/Common/Singleton.h"

namespace engine {
class AudioClip;
class Collider;
class GameObject;
}  // namespace engine

class TriggerWin : public OrvikExtension::Singleton<TriggerWin> {
public:
    /// Ordinary music of the finish area.
    std::shared_ptr<engine::AudioClip> bgSound;
    /// Victory music.
    std::shared_ptr<engine::AudioClip> bgWinSound;
    /// Shown while the character is inside.
    engine::WeakRef<engine::GameObject> VFXWin;

    void Start() override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};
