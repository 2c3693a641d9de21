#include "engine/physics/Collider.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/ColliderBody.h"
#include "engine/physics/detail/PhysicsLog.h"

namespace engine {

Collider::Collider() : body_(std::make_unique<detail::ColliderBody>()) {
    body_->object.setUserPointer(this);
}

Collider::~Collider() {
    // Normally OnDisable/OnDestroy already left the world; this covers components deleted
    // without them (a scene torn down mid-flight). The derived part is gone: deliver nothing.
    if (world_) world_->Forget(*this, /*deliverExits=*/false);
    PhysicsWorld::DropFromDeliveries(*this);
}

void Collider::SetIsTrigger(bool isTrigger) {
    if (isTrigger_ == isTrigger) return;
    isTrigger_ = isTrigger;
    MarkShapeChanged();
}

int Collider::layer() const {
    return gameObject() ? gameObject()->layer() : 0;
}

bool Collider::IsInWorld() const {
    if (world_) world_->SyncTransforms();  // what the next query would see
    return body_->registered && body_->inBroadphase;
}

void Collider::OnEnable() {
    if (!gameObject() || !gameObject()->scene()) return;
    PhysicsWorld::For(*gameObject()->scene()).Register(*this);
}

void Collider::OnDisable() {
    if (world_) world_->Unregister(*this);
}

void Collider::OnDestroy() {
    if (world_) world_->Forget(*this, /*deliverExits=*/true);
}

void Collider::MarkShapeChanged() {
    body_->shapeDirty = true;
    if (world_) world_->MarkChanged(*this);
}

void Collider::LogRefused(std::string_view field, std::string_view value, std::string_view rule) const {
    Log::Error("{} on {}: {} {} refused ({}); the previous value is kept", kindName(),
               detail::ObjectName(*this), field, value, rule);
}

}  // namespace engine
