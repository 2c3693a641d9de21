#pragma once
// The collision world of one scene, over Bullet's btCollisionWorld with a DBVT broadphase. There
// are no rigid bodies: colliders sit where their transforms put them, queries look at them, the
// character controller slides along them, and triggers report who is inside them.
//
// Keeping in step. Colliders join the world when enabled and active, leave it when disabled,
// deactivated or destroyed. Their transforms are watched: any move, rotation, scale or
// re-parenting, also mid-frame, is copied into Bullet before the next query or step, so a query
// made in Update right after a move sees the new position.
//
// The step. While its scene is active, the world runs once per physics step at the frame loop's
// FixedStep stage (after FixedUpdate): it syncs moved colliders, finds the trigger pairs that
// overlap, and delivers, in this order and each sorted by the pair's instance ids:
//   OnTriggerExit  for pairs that stopped overlapping (first, so a zone left and a zone entered in
//                  one step end in the new zone),
//   OnTriggerEnter for pairs that started,
//   OnTriggerStay  for pairs that go on.
// Each is called on every enabled component of both objects (the lower instance id first), with
// the other object's collider.
//
// Trigger pairs. A pair needs at least one trigger, two colliders on different objects that
// overlap (resting flush against each other is not overlapping), and layers that collide in the
// LayerCollisionMatrix. A character controller counts as a collider.
// Pairs whose colliders did not move or change keep their state without a new test; a layer
// change alone is noticed when the object next moves or is re-enabled.
//
// Triggers meet what moves. A collider that joins the world, moves or changes is tested at the
// next step against what it overlaps among the colliders that joined, moved or changed within the
// last kSettleSteps steps, the triggers, and the characters. A solid collider that has kept still
// that long has settled (the level's floors and walls): no trigger looks for it any more, so a
// trigger moving through the level reports the character and moving bodies, never the floors it
// passes (a pair found before the solid settled holds until one side moves). Characters never
// settle. Settled colliders sit in the broadphase's still trees (detail/Broadphase.h), so neither
// moving nor testing the few things that move walks the level.
//
// Leaving. A collider that is disabled or deactivated while inside ends its pairs with
// OnTriggerExit at the next step (to the enabled components that remain on both objects); one
// disabled and re-enabled before that step reports Exit then Enter again. A collider being
// destroyed is never called again: the surviving side gets OnTriggerExit with it, in the step if
// the destroy was asked for before it, otherwise at once while the dying collider still exists.
//
// Callbacks may move, disable or destroy anything. The rest of the step's callbacks still go out
// as computed (a collider disabled by a callback gets its Exit at the next step), except to
// components that are disabled, inactive or being destroyed, and to sides whose collider is being
// destroyed or gone.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/core/WeakRef.h"
#include "engine/physics/PhysicsDebugDraw.h"
#include "engine/physics/RaycastHit.h"

class btCollisionWorld;
class btCollisionObject;
struct btBroadphaseProxy;

namespace engine {

class Collider;
class Scene;
enum class TriggerPhase { Enter, Stay, Exit };

class PhysicsWorld final {
public:
    /// Longest query distance and farthest coordinate accepted, in units.
    static constexpr float kMaxDistance = 1e6f;
    /// Physics steps a collider keeps still before it settles among the still colliders (see the
    /// header comment).
    static constexpr std::int64_t kSettleSteps = 25;

    /// The world of the active scene (made on first use; worlds live as long as the program).
    static PhysicsWorld& Get();
    static PhysicsWorld& For(Scene& scene);
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// One physics step (see the header comment). Runs by itself at the FixedStep stage; calling
    /// it from inside a step's callback is refused (logged).
    void Step();
    /// Copies every moved or changed collider into Bullet. Queries and steps do this themselves.
    void SyncTransforms();

    // -- Queries (see Physics.h for the contracts; Physics forwards to the active world) -------
    bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask, RaycastHit& outHit,
                 bool includeTriggers);
    std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                                       bool includeTriggers);
    bool SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, LayerMask mask,
                    RaycastHit& outHit, bool includeTriggers);
    std::vector<RaycastHit> SphereCastAll(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                          LayerMask mask, bool includeTriggers);
    bool CapsuleCast(Vec3 point1, Vec3 point2, float radius, Vec3 direction, float maxDistance,
                     LayerMask mask, RaycastHit& outHit, bool includeTriggers);
    std::vector<Collider*> OverlapSphere(Vec3 center, float radius, LayerMask mask, bool includeTriggers);
    std::vector<Collider*> OverlapBox(Vec3 center, Vec3 halfExtents, Quat orientation, LayerMask mask,
                                      bool includeTriggers);

    // -- Debug view ------------------------------------------------------------------------------
    /// Switches the debug view on or off for every world (off by default).
    static void SetDebugDraw(bool on);
    static bool IsDebugDrawOn();
    /// Outlines of the colliders in the world (solid, trigger, character colours) and the shapes
    /// of this frame's queries, rebuilt on each call; empty while the debug view is off.
    const std::vector<DebugLine>& DebugLines();

    // -- Inspection ------------------------------------------------------------------------------
    /// Colliders that queries and triggers can see now.
    size_t colliderCount() const;
    /// Trigger pairs overlapping after the last step.
    size_t triggerPairCount() const { return pairs_.size(); }
    std::int64_t stepCount() const { return steps_; }
    /// The Bullet world, for benchmarks and engine code that needs a raw call. Sync first.
    btCollisionWorld& native();

private:
    friend class Collider;
    friend class CharacterController;
    struct Native;
    /// The colliders on one transform; it listens to the transform itself, so a move finds its
    /// entry without a lookup.
    struct WatchEntry final : TransformChangeListener {
        void OnTransformChanged(Transform&) override { world->QueueSync(*this); }
        PhysicsWorld* world = nullptr;
        std::vector<Collider*> colliders;
        bool queued = false;
    };
    struct TriggerPair {
        Collider* a;  // the lower instance id
        Collider* b;
        int idA, idB;
        std::uint32_t generationA, generationB;
    };
    struct DebugQuery {
        enum Kind { Ray, Sweep, Overlap } kind;
        Vec3 from, to;
        float radius;  // sweeps and overlap spheres; 0 for rays and boxes
        Vec3 halfExtents;
        Quat rotation;
        bool hit;
        Vec3 point, normal;
    };

    static constexpr size_t kNotMoving = static_cast<size_t>(-1);

    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld();

    // Collider side (Collider.cpp calls these).
    void Register(Collider& c);
    void Unregister(Collider& c);
    void Forget(Collider& c, bool deliverExits);
    void MarkChanged(Collider& c);

    // Keeping in step.
    void QueueSync(WatchEntry& entry);
    void Watch(Collider& c);
    void Unwatch(Collider& c);
    void SyncCollider(Collider& c);
    void AddToBroadphase(Collider& c);
    void RemoveFromBroadphase(Collider& c);
    void QueueTriggerTest(Collider& c);
    void JoinMoving(Collider& c);
    void LeaveMoving(Collider& c);
    void TendBroadphase();
    void SettleBatch();

    // Triggers (PhysicsTriggers.cpp).
    void UpdateTriggerPairs(std::vector<TriggerPair>& exits, std::vector<TriggerPair>& enters,
                            std::vector<TriggerPair>& stays);
    static bool IsDying(const Collider& c);
    /// Whether an active and enabled component on the collider's object overrides OnTriggerStay.
    static bool HearsStay(const Collider& c);
    bool IsLive(const Collider& c) const;
    void ConsiderPair(Collider& x, Collider& y);
    bool Overlaps(Collider& x, Collider& y);
    void Deliver(TriggerPhase phase, const std::vector<TriggerPair>& pairs);
    /// Calls one side's components; `self` and `other` are read again before every call.
    void DeliverToSide(TriggerPhase phase, Collider* const& self, Collider* const& other);
    /// Clears a collider that is being freed from the lists being delivered.
    static void DropFromDeliveries(const Collider& c);

    // Queries.
    void RecordQuery(const DebugQuery& q);
    void AddColliderLines(Collider& c);

    std::unique_ptr<Native> native_;
    Scene* scene_;
    std::vector<Collider*> registered_;
    std::unordered_map<const Transform*, WatchEntry> watches_;
    std::vector<WatchEntry*> dirtyWatches_;
    std::vector<WatchEntry*> syncBatch_;
    std::vector<Collider*> triggerQueue_;
    std::vector<btBroadphaseProxy*> candidateProxies_;
    std::vector<TriggerPair> pairs_;
    std::vector<TriggerPair> nextPairs_;
    // A step's changes, kept between steps (a step never runs inside another).
    std::vector<TriggerPair> exits_, enters_, stays_;
    /// The pair lists whose callbacks are going out now, in any world (nested when a callback's
    /// destroy ends pairs at once): a collider freed meanwhile is cleared from them.
    inline static std::vector<std::vector<TriggerPair>*> sDeliveries;
    /// Colliders in the broadphase's moving tree.
    std::vector<Collider*> moving_;
    std::uint32_t matrixVersion_ = 0;
    /// Colliders that settle at this step (kept between steps).
    std::vector<Collider*> settling_;
    /// Colliders put into the moving tree since it was last rebuilt.
    size_t addedSinceRebuild_ = 0;
    std::int64_t steps_ = 0;
    bool stepping_ = false;
    std::vector<DebugQuery> debugQueries_;
    std::vector<DebugLine> debugLines_;
    Connection stepHook_;
    Connection frameHook_;
};

}  // namespace engine
