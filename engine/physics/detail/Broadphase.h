#pragma once
// The world's broadphase: three of Bullet's bounding-volume trees, so that what moves pays for
// what moves, not for the size of the level.
//
//   Moving         colliders that joined, moved or changed lately, and characters always. Leaves
//                  are fattened by a margin and stretched ahead along their last move, so a mover
//                  that stays inside its fat box costs no tree update at all, and a steady one
//                  leaves it only every few steps.
//   StillSolids    solid colliders that have stayed put for a while: the level. Queries walk it;
//                  trigger tests never do.
//   StillTriggers  triggers that have stayed put: what moving colliders look for.
//
// A proxy starts in Moving; moving it (setAabb) puts it back there; the world settles it into a
// still tree once it has been still long enough (Settle). Queries ask the trees directly.
//
// Partners. For the trigger test each proxy keeps its partners: the proxies whose tree boxes
// overlap its own, where at least one of the two is a trigger and one is in Moving (a still
// solid is nobody's partner). A proxy whose tree box changed (it joined, left its fat box, came
// back from a still tree) finds its partners afresh at the next RefreshPairs; one that moves
// inside its fat box keeps them, so a crowd of bobbing pickups or platforms costs no tree walk.
// Settling among the still triggers keeps a proxy's partners (its exact box lies inside the fat
// one they were found with); settling among the still solids ends them.
//
// Walking. Casts and box tests read each still tree from a flat copy: its nodes in the order a
// walk meets them (a node, its second child's subtree, then its first's, as Bullet walks), each
// with the index just past its subtree, so a walk reads memory front to back and skips a subtree
// by a jump. The copy is made again on the first walk after its tree changed. The moving tree,
// which changes every step, is walked through its nodes.
#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace engine::detail {

/// Puts `items` in a fixed pseudo-random order (the same every run). A tree grown by inserting a
/// level's colliders neighbour after neighbour degenerates into a chain; shuffled, its depth stays
/// near log n.
template <class T>
void Shuffle(std::vector<T>& items) {
    std::uint32_t state = 0x9E3779B9u;
    for (size_t i = items.size(); i > 1; --i) {
        state = state * 1664525u + 1013904223u;
        std::swap(items[i - 1], items[(state >> 8) % i]);
    }
}

/// What walking a tree costs: the summed surface of its inner boxes, which a cast or box test
/// expects to meet in proportion to their area.
double SurfaceCost(const btDbvt& tree);

enum class BroadphaseSet : std::uint8_t { Moving, StillSolids, StillTriggers };
inline constexpr int kBroadphaseSets = 3;

/// Which trees a test walks: a bit per BroadphaseSet.
using BroadphaseSets = unsigned;
inline constexpr BroadphaseSets SetBit(BroadphaseSet s) {
    return 1u << static_cast<unsigned>(s);
}
inline constexpr BroadphaseSets kAllSets = (1u << kBroadphaseSets) - 1u;

class Broadphase final : public btBroadphaseInterface {
public:
    Broadphase() = default;
    ~Broadphase() override;
    Broadphase(const Broadphase&) = delete;
    Broadphase& operator=(const Broadphase&) = delete;

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                   void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                   btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    /// Moves the proxy's box; a still proxy goes back to the Moving tree.
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override;
    /// Every tree, like Bullet's broadphase (see Cast).
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                 const btVector3& aabbMin = btVector3(0, 0, 0),
                 const btVector3& aabbMax = btVector3(0, 0, 0)) override;
    /// Hands `callback` every proxy of the trees in `sets` whose box, grown by the caster's box
    /// [aabbMin, aabbMax], the ray from `rayFrom` meets within the callback's m_lambda_max, in the
    /// order Bullet's own walk meets them. The callback may shorten m_lambda_max as it goes (a
    /// closest-hit query, once it has a hit, needs nothing that starts beyond it), and ends the
    /// walk by returning false from process.
    void Cast(const btVector3& rayFrom, btBroadphaseRayCallback& callback, const btVector3& aabbMin,
              const btVector3& aabbMax, BroadphaseSets sets);
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                  btBroadphaseAabbCallback& callback) override;
    /// Only the trees in `sets`.
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback,
                  BroadphaseSets sets);

    void calculateOverlappingPairs(btDispatcher*) override {}
    btOverlappingPairCache* getOverlappingPairCache() override { return &pairs_; }
    const btOverlappingPairCache* getOverlappingPairCache() const override { return &pairs_; }
    void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
    void resetPool(btDispatcher*) override {}
    void printStats() override {}

    /// Finds the partners of every proxy whose tree box changed since the last call (one walk of
    /// the trees against each other when most of the moving tree is new).
    void RefreshPairs();
    /// A proxy's partners (see the header comment), as of the last RefreshPairs.
    const std::vector<btBroadphaseProxy*>& Partners(const btBroadphaseProxy* proxy) const;

    /// Moves a proxy from Moving into a still tree, with its exact box.
    void Settle(btBroadphaseProxy* proxy, BroadphaseSet still);
    /// After a big batch settled into a still tree: Bullet's top-down rebuild is kept when it
    /// gives the cheaper tree to walk (a regular grid), otherwise the tree is filled again in a
    /// shuffled order (a scattered level, where the top-down split does badly).
    void TidyStillTree(BroadphaseSet still);
    static BroadphaseSet SetOf(const btBroadphaseProxy* proxy);

    /// A tree for changing (its flat copy is made again before the next walk) or for reading.
    btDbvt& tree(BroadphaseSet s) {
        flat_[static_cast<int>(s)].stale = true;
        return trees_[static_cast<int>(s)];
    }
    const btDbvt& tree(BroadphaseSet s) const { return trees_[static_cast<int>(s)]; }

    /// What the trees hold for each collision object (defined in Broadphase.cpp).
    struct Proxy;

private:
    /// A still tree laid out for walking (see the header comment).
    struct FlatNode {
        btScalar mins[3], maxs[3];
        /// The node just past this one's subtree.
        std::uint32_t next;
        /// Index in FlatTree::leaves, or kInner.
        std::uint32_t leaf;
        static constexpr std::uint32_t kInner = ~std::uint32_t{0};
    };
    struct FlatTree {
        std::vector<FlatNode> nodes;
        std::vector<Proxy*> leaves;
        bool stale = true;
    };
    /// The flat copy of a still tree, made again first if its tree changed.
    const FlatTree& Flat(int set);

    /// Hands `visit` the leaves of the trees in `sets` whose boxes `meets` accepts, depth first
    /// with the second child first (btDbvt's own order), until `visit` returns false. The moving
    /// tree's walk keeps its stack in `stackStore`.
    template <class Meets, class Visit>
    void Walk(BroadphaseSets sets, std::vector<const btDbvtNode*>& stackStore, const Meets& meets,
              const Visit& visit);
    void MarkStale(Proxy* proxy);
    void DropPairs(Proxy* proxy);
    void FindPartners(Proxy* proxy);

    btDbvt trees_[kBroadphaseSets];
    FlatTree flat_[kBroadphaseSets];  // the moving tree's is never made
    /// Proxies whose partners are to be found afresh.
    std::vector<Proxy*> stale_;
    btNullPairCache pairs_;
    /// The nodes a walk of the moving tree still has to look at (kept: casts run many times a
    /// frame).
    std::vector<const btDbvtNode*> castStack_;
    /// The same for box tests.
    std::vector<const btDbvtNode*> boxStack_;
    /// What Flat still has to lay out: nodes, and marks (null) of nodes whose subtree is done.
    std::vector<std::pair<const btDbvtNode*, std::uint32_t>> flattenStack_;
};

}  // namespace engine::detail
