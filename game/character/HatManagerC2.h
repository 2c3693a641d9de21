#pragma once
// Puts a hat on a model: a pooled copy of the hat's model under the slot its record names.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

namespace engine {
class Transform;
}
namespace OrvikExtension {
class RecylableObject;
}
class HatDataW;

class HatManagerC2 : public engine::Component {
public:
    /// Attachment points indexed by HatSlot (Hat = 0 on the head, Glass = 1 on the eyes).
    std::vector<engine::WeakRef<engine::GameObject>> slots;
    /// Rig node names that fill an empty slot list when it wakes (by HatSlot).
    std::vector<std::string> slotNodes{"Hat", "Glasses"};
    /// The hat copy now attached.
    engine::WeakRef<OrvikExtension::RecylableObject> currentHat;

    /// Gives back the current hat and puts a copy of `data`'s model on its slot. A missing hat
    /// record or model, or a slot out of range, is logged and leaves the model bare.
    void ChangeHat(const HatDataW* data);
    /// Gives back the current hat.
    void RemoveHat();

    void Awake() override;
};
