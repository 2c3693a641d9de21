// The trigger part of PhysicsWorld: which pairs overlap after a step, and the callbacks.
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/ColliderBody.h"
#include "engine/physics/detail/Destroying.h"
#include "engine/physics/detail/NativeWorld.h"

namespace engine {

namespace {

/// Collects the proxies whose broadphase bounds touch a box.
struct ProxyCollector final : btBroadphaseAabbCallback {
    explicit ProxyCollector(std::vector<btBroadphaseProxy*>& out) : out_(out) {}
    bool process(const btBroadphaseProxy* proxy) override {
        out_.push_back(const_cast<btBroadphaseProxy*>(proxy));
        return true;
    }
    std::vector<btBroadphaseProxy*>& out_;
};

/// Inside means overlapping by more than this, units: a trigger resting flush on a floor is not
/// touching it in the trigger sense.
constexpr float kTriggerDepth = 1e-4f;

/// True once a contact deeper than kTriggerDepth was seen.
struct OverlapProbe final : btCollisionWorld::ContactResultCallback {
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (point.getDistance() < -kTriggerDepth) overlapping = true;
        return 0.f;
    }
    bool overlapping = false;
};

Collider* ColliderOfProxy(const btBroadphaseProxy* proxy) {
    return static_cast<Collider*>(
        static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
}

bool SameKey(int a1, int b1, int a2, int b2) {
    return a1 == a2 && b1 == b2;
}
bool KeyLess(int a1, int b1, int a2, int b2) {
    return a1 != a2 ? a1 < a2 : b1 < b2;
}

}  // namespace

bool PhysicsWorld::IsDying(const Collider& c) {
    return detail::IsBeingDestroyed(c, *c.body_);
}

bool PhysicsWorld::HearsStay(const Collider& c) {
    detail::ColliderBody& b = *c.body_;
    if (b.stayCheckedAt != Component::enabledChanges()) {
        b.stayCheckedAt = Component::enabledChanges();
        b.hearsStay = false;
        for (const std::unique_ptr<Component>& component : c.gameObject()->components())
            if (component->isActiveAndEnabled() && component->handlesTriggerStay()) b.hearsStay = true;
    }
    return b.hearsStay;
}

bool PhysicsWorld::IsLive(const Collider& c) const {
    return c.body_->registered && c.body_->inBroadphase && !IsDying(c);
}

bool PhysicsWorld::Overlaps(Collider& x, Collider& y) {
    const btCollisionObject& a = x.body_->object;
    const btCollisionObject& b = y.body_->object;
    const btCollisionShape* sa = a.getCollisionShape();
    const btCollisionShape* sb = b.getCollisionShape();
    // Shapes lie inside their boxes: boxes that overlap by no more than the trigger depth along
    // some axis hold shapes that do not overlap deeper, so no exact test is needed (a zone
    // resting on the floor it stands on, the commonest candidate of all).
    btVector3 minA, maxA, minB, maxB;
    sa->getAabb(a.getWorldTransform(), minA, maxA);
    sb->getAabb(b.getWorldTransform(), minB, maxB);
    for (int i = 0; i < 3; ++i)
        if (std::min(maxA[i], maxB[i]) - std::max(minA[i], minB[i]) <= kTriggerDepth) return false;
    if (!sa->isConvex() || !sb->isConvex()) {
        // Meshes: Bullet's pair test (no mesh-mesh test exists; such pairs never overlap).
        OverlapProbe probe;
        native_->world.contactPairTest(const_cast<btCollisionObject*>(&a), const_cast<btCollisionObject*>(&b),
                                       probe);
        return probe.overlapping;
    }
    // Convex pairs: GJK on the shapes' cores (a box less its rounding, a sphere's centre, a
    // capsule's segment), then the margins. Cores that intersect overlap deeply; otherwise the
    // overlap is the margins less the core distance. No penetration solver is needed.
    const auto* ca = static_cast<const btConvexShape*>(sa);
    const auto* cb = static_cast<const btConvexShape*>(sb);
    const btVector3 guess = b.getWorldTransform().getOrigin() - a.getWorldTransform().getOrigin();
    btGjkEpaSolver2::sResults result;
    if (!btGjkEpaSolver2::Distance(ca, a.getWorldTransform(), cb, b.getWorldTransform(), guess, result))
        return true;
    return result.distance < ca->getMargin() + cb->getMargin() - kTriggerDepth;
}

void PhysicsWorld::ConsiderPair(Collider& x, Collider& y) {
    if (&y == &x || (!x.isTrigger() && !y.isTrigger())) return;
    if (y.gameObject() == x.gameObject()) return;
    if (!(LayerCollisionMatrix::CollisionMask(x.layer()) & Layers::Bit(y.layer()))) return;
    if (!IsLive(y) || !Overlaps(x, y)) return;
    Collider* a = x.GetInstanceID() < y.GetInstanceID() ? &x : &y;
    Collider* b = a == &x ? &y : &x;
    nextPairs_.push_back(
        {a, b, a->GetInstanceID(), b->GetInstanceID(), a->body_->generation, b->body_->generation});
}

void PhysicsWorld::UpdateTriggerPairs(std::vector<TriggerPair>& exits, std::vector<TriggerPair>& enters,
                                      std::vector<TriggerPair>& stays) {
    // 1. A new layer matrix: every pair is tested afresh, as if everything had just joined.
    // Otherwise what changed looks for the moving colliders and the still triggers: still solids
    // (the level) are never a trigger's candidates.
    detail::BroadphaseSets searched =
        detail::SetBit(detail::BroadphaseSet::Moving) | detail::SetBit(detail::BroadphaseSet::StillTriggers);
    if (matrixVersion_ != LayerCollisionMatrix::version()) {
        matrixVersion_ = LayerCollisionMatrix::version();
        for (Collider* c : registered_) QueueTriggerTest(*c);
        searched = detail::kAllSets;
    }

    // 2. Pairs of two colliders that neither moved nor changed keep their state.
    nextPairs_.clear();
    for (const TriggerPair& p : pairs_) {
        if (!IsLive(*p.a) || !IsLive(*p.b)) continue;
        if (p.a->body_->generation != p.generationA || p.b->body_->generation != p.generationB) continue;
        if (p.a->body_->triggerQueued || p.b->body_->triggerQueued) continue;
        nextPairs_.push_back(p);
    }

    // 3. Every collider that moved or changed is tested against its broadphase partners (what its
    // box overlaps among the moving colliders and the still triggers, kept between steps). A new
    // layer matrix asks every tree instead.
    detail::Broadphase& broadphase = native_->broadphase;
    broadphase.RefreshPairs();
    for (Collider* x : triggerQueue_) {
        if (!x->body_->inBroadphase || !IsLive(*x)) continue;
        const btBroadphaseProxy* proxy = x->body_->object.getBroadphaseHandle();
        const std::vector<btBroadphaseProxy*>* partners = &broadphase.Partners(proxy);
        if (searched == detail::kAllSets ||
            detail::Broadphase::SetOf(proxy) != detail::BroadphaseSet::Moving) {
            candidateProxies_.clear();
            ProxyCollector collector(candidateProxies_);
            broadphase.aabbTest(proxy->m_aabbMin, proxy->m_aabbMax, collector, searched);
            partners = &candidateProxies_;
        }
        for (btBroadphaseProxy* partner : *partners) {
            Collider* y = ColliderOfProxy(partner);
            // Both changed: the pair is tested once, from the lower instance id.
            if (!y || (y->body_->triggerQueued && y->GetInstanceID() < x->GetInstanceID())) continue;
            ConsiderPair(*x, *y);
        }
    }
    for (Collider* c : triggerQueue_) c->body_->triggerQueued = false;
    triggerQueue_.clear();
    std::sort(nextPairs_.begin(), nextPairs_.end(),
              [](const TriggerPair& l, const TriggerPair& r) { return KeyLess(l.idA, l.idB, r.idA, r.idB); });

    // 4. Compare with the last step: both sorted by key.
    size_t i = 0, j = 0;
    while (i < pairs_.size() || j < nextPairs_.size()) {
        if (j == nextPairs_.size() || (i < pairs_.size() && KeyLess(pairs_[i].idA, pairs_[i].idB,
                                                                    nextPairs_[j].idA, nextPairs_[j].idB))) {
            exits.push_back(pairs_[i++]);
        } else if (i == pairs_.size() ||
                   !SameKey(pairs_[i].idA, pairs_[i].idB, nextPairs_[j].idA, nextPairs_[j].idB)) {
            enters.push_back(nextPairs_[j++]);
        } else {
            const TriggerPair& before = pairs_[i++];
            const TriggerPair& now = nextPairs_[j++];
            if (before.generationA == now.generationA && before.generationB == now.generationB) {
                stays.push_back(now);
            } else {
                // Left the world and came back in between: a new contact.
                exits.push_back(before);
                enters.push_back(now);
            }
        }
    }
    pairs_.swap(nextPairs_);
}

void PhysicsWorld::Deliver(TriggerPhase phase, const std::vector<TriggerPair>& pairs) {
    // The pairs' colliders are read from the list before every call: one freed by a callback
    // (an immediate destroy) reads null there from then on (see DropFromDeliveries).
    for (const TriggerPair& p : pairs) {
        DeliverToSide(phase, p.a, p.b);
        DeliverToSide(phase, p.b, p.a);
    }
}

void PhysicsWorld::DeliverToSide(TriggerPhase phase, Collider* const& self, Collider* const& other) {
    if (!self || !other || IsDying(*self)) return;
    // Most objects inside a trigger have nothing to hear every step (a coin in a zone).
    if (phase == TriggerPhase::Stay && !HearsStay(*self)) return;
    for (size_t i = 0; self; ++i) {
        // A live collider's object is live: an object frees its components before itself.
        const std::vector<std::unique_ptr<Component>>& components = self->gameObject()->components();
        if (i >= components.size()) return;
        Component* target = components[i].get();
        // A class with the empty hook has nothing to hear every step.
        if (phase == TriggerPhase::Stay && !target->handlesTriggerStay()) continue;
        if (!other || IsDying(*self)) return;
        if (!target->isActiveAndEnabled() || target->IsDestroyRequested()) continue;
        switch (phase) {
            case TriggerPhase::Enter:
                target->OnTriggerEnter(*other);
                break;
            case TriggerPhase::Stay:
                target->OnTriggerStay(*other);
                break;
            case TriggerPhase::Exit:
                target->OnTriggerExit(*other);
                break;
        }
    }
}

void PhysicsWorld::DropFromDeliveries(const Collider& c) {
    for (std::vector<TriggerPair>* list : sDeliveries)
        for (TriggerPair& p : *list) {
            if (p.a == &c) p.a = nullptr;
            if (p.b == &c) p.b = nullptr;
        }
}

}  // namespace engine
