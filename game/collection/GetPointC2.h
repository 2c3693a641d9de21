#pragma once
// A pickup point on a land: a stand (main) with a model that offers something through the gift
// popup when the character walks in. Every entry opens the popup again (the point keeps no
// taken state); taking the offer runs Get(). Subclasses say what is offered: a booster, a skin
// or a vehicle.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Collider;
class GameObject;
class Transform;
}  // namespace engine

class GetPointC2 : public engine::Component {
public:
    /// The visible stand; hidden when the offer is taken or no longer applies.
    engine::WeakRef<engine::GameObject> main;
    /// Where the display model is created.
    engine::Transform* modelParent = nullptr;

    virtual int Price() const = 0;
    virtual std::string ID() const = 0;
    virtual std::string Name() const = 0;
    virtual std::string Description() const = 0;
    virtual std::shared_ptr<engine::ui::Sprite> Avatar() const = 0;
    /// Once, when the point starts: the model and the subscriptions.
    virtual void Init() = 0;
    /// Takes the offer.
    virtual void Get() = 0;

    void Start() override { Init(); }
    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void ShowMain(bool show);
    /// A copy of `model` under modelParent (this object when unset), or nullptr.
    engine::GameObject* CreateModel(const engine::GameObject* model);
};
