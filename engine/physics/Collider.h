#pragma once
// Base of every collision shape on a game object. A collider belongs to its scene's physics world
// while it is enabled and its object is active in the hierarchy; its pose follows the object's
// transform (position, rotation and lossy scale), also when the object moves mid-frame, and its
// layer is the object's layer.
//
// A trigger (isTrigger) is not solid: queries skip it unless asked to include triggers, character
// controllers pass through it, and it reports OnTriggerEnter/Stay/Exit to the components of both
// objects (see PhysicsWorld.h for the rules).
//
// Bad settings (zero, negative or non-finite sizes) are refused with a logged error that names the
// object, and the previous value is kept. A scale that makes the shape degenerate (a zero scale
// during a pop-in animation) quietly takes the collider out of the world until the scale is usable.
#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btCollisionShape;

namespace engine {

class PhysicsWorld;
namespace detail {
struct ColliderBody;
}

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool isTrigger);
    /// The object the collider belongs to (this engine has no rigid bodies to attach to).
    GameObject* attachedObject() const { return gameObject(); }
    /// The object's layer.
    int layer() const;
    /// True while queries and triggers can see this collider: enabled, active, with a usable
    /// shape and a finite pose.
    bool IsInWorld() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// "BoxCollider", "CharacterController"... for log lines.
    virtual const char* kindName() const = 0;

protected:
    struct ShapeBuild {
        std::unique_ptr<btCollisionShape> shape;
        /// The shape's centre in the object's space, before scaling.
        Vec3 localCenter{0.f};
    };
    /// A Bullet shape for the current settings at world scale `scale` (component-wise absolute);
    /// no shape when that scale makes it degenerate.
    virtual ShapeBuild BuildShape(Vec3 scale) const = 0;
    /// Upright shapes keep the world's up axis whatever the object's rotation (the character).
    virtual bool KeepsUpright() const { return false; }
    /// Bodies that move by themselves (the character) stay among the moving colliders even while
    /// they stand still, so a trigger that moves onto them still finds them.
    virtual bool NeverSettles() const { return false; }

    /// The settings changed: the shape is rebuilt before the next query or step.
    void MarkShapeChanged();
    /// Logs a refused setting: "BoxCollider on 'Crate': size (0, 1, 1) refused (must be ...)".
    void LogRefused(std::string_view field, std::string_view value, std::string_view rule) const;
    /// The world holding this collider (nullptr before its first enable).
    PhysicsWorld* world() const { return world_; }
    /// Bullet's copy of this collider.
    const detail::ColliderBody& body() const { return *body_; }

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<detail::ColliderBody> body_;
    bool isTrigger_ = false;
};

}  // namespace engine
