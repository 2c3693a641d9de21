#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/ColliderBody.h"
#include "engine/physics/detail/Destroying.h"
#include "engine/physics/detail/NativeWorld.h"
#include "engine/physics/detail/PhysicsLog.h"

namespace engine {

namespace {
bool g_debugDraw = false;

// Worlds are kept for the program's life: colliders and transforms may point at them until the
// very end (static scenes are torn down after everything else), and a scene made at the address
// of a dead one simply gets its emptied world back.
std::unordered_map<Scene*, PhysicsWorld*>& Worlds() {
    static auto* worlds = new std::unordered_map<Scene*, PhysicsWorld*>();
    return *worlds;
}

bool IsUsablePosition(Vec3 p) {
    return IsFinite(p) &&
           std::max({std::abs(p.x), std::abs(p.y), std::abs(p.z)}) <= PhysicsWorld::kMaxDistance;
}
}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
    return For(Scene::Active());
}

PhysicsWorld& PhysicsWorld::For(Scene& scene) {
    PhysicsWorld*& world = Worlds()[&scene];
    if (!world) world = new PhysicsWorld(scene);
    return *world;
}

PhysicsWorld::PhysicsWorld(Scene& scene) : native_(std::make_unique<Native>()), scene_(&scene) {
    matrixVersion_ = LayerCollisionMatrix::version();
    stepHook_ = FrameLoop::Get().AddSystem(LoopStage::FixedStep, SystemOrder::PhysicsStep, [this] {
        if (&Scene::Active() == scene_) Step();
    });
    // Query shapes of the debug view are those of the current frame.
    frameHook_ = FrameLoop::Get().AddSystem(LoopStage::Input, SystemOrder::PhysicsQueryReset,
                                            [this] { debugQueries_.clear(); });
}

PhysicsWorld::~PhysicsWorld() = default;

btCollisionWorld& PhysicsWorld::native() {
    return native_->world;
}

size_t PhysicsWorld::colliderCount() const {
    return static_cast<size_t>(native_->world.getNumCollisionObjects());
}

// -- Colliders joining and leaving ----------------------------------------------------------------

void PhysicsWorld::Register(Collider& c) {
    if (c.world_ && c.world_ != this) c.world_->Forget(c, /*deliverExits=*/true);
    c.world_ = this;
    detail::ColliderBody& b = *c.body_;
    if (b.registered) return;
    b.registered = true;
    ++b.generation;
    b.syncedVersion = 0;
    b.registeredIndex = registered_.size();
    registered_.push_back(&c);
    Watch(c);
}

void PhysicsWorld::Unregister(Collider& c) {
    if (IsDying(c)) {
        Forget(c, /*deliverExits=*/true);
        return;
    }
    detail::ColliderBody& b = *c.body_;
    if (!b.registered) return;
    b.registered = false;
    RemoveFromBroadphase(c);
    Collider* last = registered_.back();
    registered_[b.registeredIndex] = last;
    last->body_->registeredIndex = b.registeredIndex;
    registered_.pop_back();
    b.registeredIndex = static_cast<size_t>(-1);
    Unwatch(c);
    // Its pairs stay until the next step, which reports their Exit.
}

void PhysicsWorld::Forget(Collider& c, bool deliverExits) {
    if (c.world_ != this) return;
    if (c.body_->registered) {
        // Leave the world without the destroy check (we are already forgetting).
        detail::ColliderBody& b = *c.body_;
        b.registered = false;
        RemoveFromBroadphase(c);
        Collider* last = registered_.back();
        registered_[b.registeredIndex] = last;
        last->body_->registeredIndex = b.registeredIndex;
        registered_.pop_back();
        b.registeredIndex = static_cast<size_t>(-1);
        Unwatch(c);
    }
    if (c.body_->triggerQueued) {
        std::erase(triggerQueue_, &c);
        c.body_->triggerQueued = false;
    }
    c.world_ = nullptr;

    // End its pairs now, while it still exists; only the surviving side hears of it (each pair
    // here holds the survivor first).
    std::vector<TriggerPair> survivors;
    std::erase_if(pairs_, [&](const TriggerPair& p) {
        if (p.a != &c && p.b != &c) return false;
        survivors.push_back(p.a == &c ? TriggerPair{p.b, p.a, p.idB, p.idA, p.generationB, p.generationA}
                                      : p);
        return true;
    });
    if (!deliverExits || survivors.empty()) return;
    sDeliveries.push_back(&survivors);
    for (const TriggerPair& p : survivors) DeliverToSide(TriggerPhase::Exit, p.a, p.b);
    sDeliveries.pop_back();
}

void PhysicsWorld::MarkChanged(Collider& c) {
    if (!c.body_->registered) return;
    c.body_->syncedVersion = 0;
    auto it = watches_.find(c.transform());
    if (it != watches_.end()) QueueSync(it->second);
}

void PhysicsWorld::Watch(Collider& c) {
    Transform* t = c.transform();
    WatchEntry& w = watches_[t];
    w.world = this;
    w.colliders.push_back(&c);
    t->AddChangeListener(&w);
    QueueSync(w);
}

void PhysicsWorld::Unwatch(Collider& c) {
    Transform* t = c.transform();
    auto it = watches_.find(t);
    if (it == watches_.end()) return;
    std::erase(it->second.colliders, &c);
    if (!it->second.colliders.empty()) return;
    t->RemoveChangeListener(&it->second);
    if (it->second.queued) std::erase(dirtyWatches_, &it->second);
    watches_.erase(it);
}

void PhysicsWorld::QueueSync(WatchEntry& entry) {
    if (entry.queued) return;
    entry.queued = true;
    dirtyWatches_.push_back(&entry);
}

// -- Keeping Bullet in step ---------------------------------------------------------------------

void PhysicsWorld::SyncTransforms() {
    // Syncing calls out to nothing that could watch or unwatch, so the batch's entries stay put.
    // A big batch (a level that has just loaded) joins the moving tree in shuffled order: grown
    // neighbour after neighbour it would be a chain, each insertion walking all of it.
    constexpr size_t kBigBatch = 64;
    while (!dirtyWatches_.empty()) {
        syncBatch_.clear();
        syncBatch_.swap(dirtyWatches_);
        if (syncBatch_.size() > kBigBatch) detail::Shuffle(syncBatch_);
        for (WatchEntry* w : syncBatch_) {
            w->queued = false;
            for (Collider* c : w->colliders) SyncCollider(*c);
        }
    }
}

void PhysicsWorld::SyncCollider(Collider& c) {
    detail::ColliderBody& b = *c.body_;
    Transform& t = *c.transform();
    const std::uint32_t version = t.version();
    if (b.syncedVersion == version && !b.shapeDirty) return;
    b.syncedVersion = version;

    // 1. A pose Bullet can hold (NaN or far-away transforms would corrupt its tree). An object at
    // the root is posed by its local values (the same numbers its world matrix holds, + 0 turning
    // a -0 into the +0 the matrix has), so a crowd of moving roots builds no world matrices.
    const bool root = t.parent() == nullptr;
    const Vec3 position = root ? t.localPosition() + 0.f : t.position();
    const Quat rotation = c.KeepsUpright() ? IdentityQuat() : root ? t.localRotation() : t.rotation();
    const Vec3 scale = glm::abs(t.lossyScale());
    if (!IsUsablePosition(position) || !IsFinite(scale) || !std::isfinite(rotation.w) ||
        !IsFinite(Vec3(rotation.x, rotation.y, rotation.z))) {
        if (!b.poseRejected)
            Log::Error(
                "{} on {}: position {} / scale {} is not usable (must be finite and within {} units of the "
                "origin); it leaves the physics world until it is",
                c.kindName(), detail::ObjectName(c), detail::Describe(position), detail::Describe(scale),
                kMaxDistance);
        b.poseRejected = true;
        RemoveFromBroadphase(c);
        return;
    }
    b.poseRejected = false;

    // 2. The shape for this scale (rebuilt when settings or scale changed).
    bool rebuilt = false;
    if (b.shapeDirty || scale != b.builtScale) {
        rebuilt = true;
        RemoveFromBroadphase(c);
        Collider::ShapeBuild built = c.BuildShape(scale);
        b.shapeDirty = false;
        b.builtScale = scale;
        b.object.setCollisionShape(built.shape.get());
        b.shape = std::move(built.shape);
        b.localCenter = built.localCenter;
    }
    if (!b.shape) {
        RemoveFromBroadphase(c);
        return;  // degenerate at this scale: out of the world until it is usable
    }

    // 3. The pose, then the broadphase bounds (a still collider goes back to the moving tree).
    // A move that keeps the rotation (platforms, zones, the character) only slides the box.
    const btVector3 origin =
        detail::ToBt(b.localCenter == Vec3(0.f) ? position : t.TransformPoint(b.localCenter));
    b.changedAtStep = steps_;
    if (b.inBroadphase && !rebuilt && rotation == b.poseRotation) {
        b.object.getWorldTransform().setOrigin(origin);
        native_->broadphase.setAabb(b.object.getBroadphaseHandle(), origin + b.boxFromOrigin[0],
                                    origin + b.boxFromOrigin[1], nullptr);
    } else {
        b.object.setWorldTransform(btTransform(detail::ToBt(rotation), origin));
        b.poseRotation = rotation;
        if (b.inBroadphase)
            native_->world.updateSingleAabb(&b.object);
        else
            AddToBroadphase(c);
        if (!b.inBroadphase) return;  // refused by Bullet (an absurd size)
        const btBroadphaseProxy* proxy = b.object.getBroadphaseHandle();
        b.boxFromOrigin[0] = proxy->m_aabbMin - origin;
        b.boxFromOrigin[1] = proxy->m_aabbMax - origin;
    }
    if (b.movingIndex == kNotMoving) JoinMoving(c);
    QueueTriggerTest(c);
}

void PhysicsWorld::JoinMoving(Collider& c) {
    c.body_->movingIndex = moving_.size();
    moving_.push_back(&c);
    ++addedSinceRebuild_;
}

void PhysicsWorld::LeaveMoving(Collider& c) {
    detail::ColliderBody& b = *c.body_;
    if (b.movingIndex == kNotMoving) return;
    Collider* last = moving_.back();
    moving_[b.movingIndex] = last;
    last->body_->movingIndex = b.movingIndex;
    moving_.pop_back();
    b.movingIndex = kNotMoving;
}

void PhysicsWorld::AddToBroadphase(Collider& c) {
    detail::ColliderBody& b = *c.body_;
    if (b.inBroadphase || !b.shape) return;
    b.object.setCollisionFlags(c.isTrigger() ? btCollisionObject::CF_NO_CONTACT_RESPONSE
                                             : btCollisionObject::CF_STATIC_OBJECT);
    native_->world.addCollisionObject(&b.object, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    b.inBroadphase = true;
    JoinMoving(c);
}

void PhysicsWorld::RemoveFromBroadphase(Collider& c) {
    detail::ColliderBody& b = *c.body_;
    if (!b.inBroadphase) return;
    LeaveMoving(c);
    native_->world.removeCollisionObject(&b.object);
    b.inBroadphase = false;
}

void PhysicsWorld::QueueTriggerTest(Collider& c) {
    if (c.body_->triggerQueued) return;
    c.body_->triggerQueued = true;
    triggerQueue_.push_back(&c);
}

// -- The step -----------------------------------------------------------------------------------

void PhysicsWorld::Step() {
    if (stepping_) {
        Log::Error("Physics: Step called from inside a physics step (a trigger callback); ignored");
        return;
    }
    stepping_ = true;
    SyncTransforms();
    TendBroadphase();
    exits_.clear();
    enters_.clear();
    stays_.clear();
    UpdateTriggerPairs(exits_, enters_, stays_);
    ++steps_;
    const size_t outer = sDeliveries.size();
    sDeliveries.insert(sDeliveries.end(), {&exits_, &enters_, &stays_});
    Deliver(TriggerPhase::Exit, exits_);
    Deliver(TriggerPhase::Enter, enters_);
    Deliver(TriggerPhase::Stay, stays_);
    sDeliveries.resize(outer);
    stepping_ = false;
}

void PhysicsWorld::TendBroadphase() {
    detail::Broadphase& broadphase = native_->broadphase;
    // 1. Colliders that kept still long enough leave the moving tree for the still ones: moving a
    // platform then costs what the few moving colliders cost, whatever the size of the level.
    settling_.clear();
    for (size_t i = moving_.size(); i-- > 0;) {
        Collider& c = *moving_[i];
        if (steps_ - c.body_->changedAtStep < kSettleSteps || c.NeverSettles()) continue;
        LeaveMoving(c);  // the last entry, already looked at, takes slot i
        settling_.push_back(&c);
    }
    if (!settling_.empty()) SettleBatch();

    // 2. The moving tree is built by insertion, which leaves it lopsided after a level loads; a
    // big batch of new colliders gets a full rebuild, and a couple of incremental passes per step
    // keep moving colliders from wearing it down. The rebuild splits top-down to the last few
    // leaves: Bullet's default hands groups of 128 to a bottom-up pass that compares every pair
    // (a few milliseconds for a couple of hundred colliders that start moving at once).
    btDbvt& moving = broadphase.tree(detail::BroadphaseSet::Moving);
    if (addedSinceRebuild_ > 64 && addedSinceRebuild_ * 8 > static_cast<size_t>(moving.m_leaves)) {
        constexpr int kBottomUpLeaves = 8;
        moving.optimizeTopDown(kBottomUpLeaves);
        addedSinceRebuild_ = 0;
        return;
    }
    constexpr int kIncrementalPasses = 2;
    moving.optimizeIncremental(kIncrementalPasses);
}

void PhysicsWorld::SettleBatch() {
    detail::Broadphase& broadphase = native_->broadphase;
    // A big batch (a level that has just loaded) goes in shuffled, then each still tree that took
    // a good part of it gets the cheaper of that and a top-down rebuild (docs/architecture.md).
    constexpr size_t kBigBatch = 64;
    const bool big = settling_.size() > kBigBatch;
    if (big) detail::Shuffle(settling_);
    size_t solids = 0, triggers = 0;
    for (Collider* c : settling_) {
        detail::ColliderBody& b = *c->body_;
        const bool trigger = c->isTrigger();
        ++(trigger ? triggers : solids);
        broadphase.Settle(b.object.getBroadphaseHandle(), trigger ? detail::BroadphaseSet::StillTriggers
                                                                  : detail::BroadphaseSet::StillSolids);
    }
    if (!big) return;
    for (const auto& [set, added] : {std::pair{detail::BroadphaseSet::StillSolids, solids},
                                     std::pair{detail::BroadphaseSet::StillTriggers, triggers}})
        if (added > kBigBatch && added * 8 > static_cast<size_t>(broadphase.tree(set).m_leaves))
            broadphase.TidyStillTree(set);
}

// -- Debug view ---------------------------------------------------------------------------------

void PhysicsWorld::SetDebugDraw(bool on) {
    g_debugDraw = on;
}
bool PhysicsWorld::IsDebugDrawOn() {
    return g_debugDraw;
}

void PhysicsWorld::RecordQuery(const DebugQuery& q) {
    if (g_debugDraw) debugQueries_.push_back(q);
}

const std::vector<DebugLine>& PhysicsWorld::DebugLines() {
    debugLines_.clear();
    if (!g_debugDraw) return debugLines_;
    SyncTransforms();
    for (Collider* c : registered_)
        if (c->IsInWorld()) AddColliderLines(*c);
    for (const DebugQuery& q : debugQueries_) {
        const Color color = q.hit ? PhysicsDebugColors::QueryHit() : PhysicsDebugColors::QueryMiss();
        const Vec3 end = q.hit ? q.point : q.to;
        switch (q.kind) {
            case DebugQuery::Ray:
                debugLines_.push_back({q.from, end, color});
                break;
            case DebugQuery::Sweep:
                if (q.halfExtents.y > 0.f) {
                    // Capsule sweep: halfExtents.y holds half the distance between the sphere centres.
                    const Vec3 axis = q.rotation * Vec3(0, q.halfExtents.y, 0);
                    debugdraw::AddCapsule(debugLines_, q.from - axis, q.from + axis, q.radius, color);
                    debugdraw::AddCapsule(debugLines_, q.to - axis, q.to + axis, q.radius, color);
                } else {
                    debugdraw::AddSphere(debugLines_, q.from, q.radius, color);
                    debugdraw::AddSphere(debugLines_, q.to, q.radius, color);
                }
                debugLines_.push_back({q.from, q.to, color});
                break;
            case DebugQuery::Overlap:
                if (q.radius > 0.f)
                    debugdraw::AddSphere(debugLines_, q.from, q.radius, color);
                else
                    debugdraw::AddBox(debugLines_, q.from, q.rotation, q.halfExtents, color);
                break;
        }
        if (q.hit)
            debugLines_.push_back({q.point, q.point + q.normal * 0.5f, PhysicsDebugColors::HitNormal()});
    }
    return debugLines_;
}

void PhysicsWorld::AddColliderLines(Collider& c) {
    const btCollisionObject& object = c.body_->object;
    const btCollisionShape* shape = object.getCollisionShape();
    const btTransform& pose = object.getWorldTransform();
    const Vec3 center = detail::FromBt(pose.getOrigin());
    const Quat rotation = detail::FromBt(pose.getRotation());
    const Color color = dynamic_cast<CharacterController*>(&c) ? PhysicsDebugColors::Character()
                        : c.isTrigger()                        ? PhysicsDebugColors::Trigger()
                                                               : PhysicsDebugColors::Solid();
    switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const auto* box = static_cast<const btBoxShape*>(shape);
            debugdraw::AddBox(debugLines_, center, rotation, detail::FromBt(box->getHalfExtentsWithMargin()),
                              color);
            break;
        }
        case SPHERE_SHAPE_PROXYTYPE:
            debugdraw::AddSphere(debugLines_, center, static_cast<const btSphereShape*>(shape)->getRadius(),
                                 color);
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto* capsule = static_cast<const btCapsuleShape*>(shape);
            Vec3 axis(0.f);
            axis[capsule->getUpAxis()] = capsule->getHalfHeight();
            axis = rotation * axis;
            debugdraw::AddCapsule(debugLines_, center - axis, center + axis, capsule->getRadius(), color);
            break;
        }
        default: {
            // Meshes: their triangles while there are not too many to read; anything else: bounds.
            constexpr size_t kMaxDrawnTriangles = 2000;
            if (auto* mesh = dynamic_cast<MeshCollider*>(&c);
                mesh && mesh->triangles().size() <= kMaxDrawnTriangles) {
                const Transform& t = *c.transform();
                for (const MeshTriangle& tri : mesh->triangles()) {
                    const Vec3 a = t.TransformPoint(tri.a), b = t.TransformPoint(tri.b),
                               d = t.TransformPoint(tri.c);
                    debugLines_.push_back({a, b, color});
                    debugLines_.push_back({b, d, color});
                    debugLines_.push_back({d, a, color});
                }
                break;
            }
            btVector3 lo, hi;
            shape->getAabb(pose, lo, hi);
            const Vec3 mn = detail::FromBt(lo), mx = detail::FromBt(hi);
            debugdraw::AddBox(debugLines_, (mn + mx) * 0.5f, IdentityQuat(), (mx - mn) * 0.5f, color);
            break;
        }
    }
}

}  // namespace engine
