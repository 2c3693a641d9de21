#include "engine/physics/detail/Broadphase.h"

#include <algorithm>

namespace engine::detail {

struct Broadphase::Proxy final : btBroadphaseProxy {
    Proxy(const btVector3& aabbMin, const btVector3& aabbMax, void* userPtr, int group, int mask)
        : btBroadphaseProxy(aabbMin, aabbMax, userPtr, group, mask) {}
    btDbvtNode* leaf = nullptr;
    BroadphaseSet set = BroadphaseSet::Moving;
    /// A trigger (no contact response): pairs of two solids are never kept.
    bool trigger = false;
    /// Index in stale_, or kFresh.
    size_t staleIndex = kFresh;
    std::vector<btBroadphaseProxy*> partners;
    static constexpr size_t kFresh = static_cast<size_t>(-1);
};

namespace {

using Proxy = Broadphase::Proxy;

/// How far ahead a moving proxy's fat box reaches: this many moves like its last, at most
/// kMaxLookAhead units along each axis (a teleport does not make a huge box).
constexpr btScalar kLookAheadMoves = 8;
constexpr btScalar kMaxLookAhead = 1;

Proxy* AsProxy(btBroadphaseProxy* p) {
    return static_cast<Proxy*>(p);
}

void Unlink(std::vector<btBroadphaseProxy*>& partners, const btBroadphaseProxy* proxy) {
    for (size_t i = 0; i < partners.size(); ++i)
        if (partners[i] == proxy) {
            partners[i] = partners.back();
            partners.pop_back();
            return;
        }
}

}  // namespace

Broadphase::~Broadphase() = default;

// -- Partners ------------------------------------------------------------------------------------

void Broadphase::MarkStale(Proxy* proxy) {
    if (proxy->staleIndex != Proxy::kFresh) return;
    proxy->staleIndex = stale_.size();
    stale_.push_back(proxy);
}

void Broadphase::DropPairs(Proxy* proxy) {
    for (btBroadphaseProxy* other : proxy->partners) Unlink(AsProxy(other)->partners, proxy);
    proxy->partners.clear();
}

void Broadphase::FindPartners(Proxy* proxy) {
    // A stale proxy met here finds this one itself when its turn comes: each pair is made once.
    struct Finder final : btDbvt::ICollide {
        explicit Finder(Proxy* p) : self(p) {}
        void Process(const btDbvtNode* leaf) override {
            Proxy* other = static_cast<Proxy*>(leaf->data);
            if (other == self || other->staleIndex != Proxy::kFresh || !(self->trigger || other->trigger))
                return;
            self->partners.push_back(other);
            other->partners.push_back(self);
        }
        Proxy* self;
    } finder(proxy);
    if (proxy->set == BroadphaseSet::StillSolids) return;
    btDbvt& moving = trees_[static_cast<int>(BroadphaseSet::Moving)];
    moving.collideTV(moving.m_root, proxy->leaf->volume, finder);
    if (proxy->set == BroadphaseSet::Moving) {
        btDbvt& stillTriggers = trees_[static_cast<int>(BroadphaseSet::StillTriggers)];
        stillTriggers.collideTV(stillTriggers.m_root, proxy->leaf->volume, finder);
    }
}

void Broadphase::RefreshPairs() {
    btDbvt& moving = trees_[static_cast<int>(BroadphaseSet::Moving)];
    if (stale_.size() * 2 < static_cast<size_t>(moving.m_leaves)) {
        for (Proxy* proxy : stale_) {
            proxy->staleIndex = Proxy::kFresh;
            FindPartners(proxy);
        }
        stale_.clear();
        return;
    }
    // Most of the moving tree is new (a level that has just loaded): one walk of the trees
    // against each other meets every pair once, cheaper than a box test per proxy.
    struct NewPairs final : btDbvt::ICollide {
        void Process(const btDbvtNode* a, const btDbvtNode* b) override {
            Proxy* p = static_cast<Proxy*>(a->data);
            Proxy* q = static_cast<Proxy*>(b->data);
            if (p->staleIndex == Proxy::kFresh && q->staleIndex == Proxy::kFresh) return;
            if (!(p->trigger || q->trigger)) return;
            p->partners.push_back(q);
            q->partners.push_back(p);
        }
    } pairs;
    moving.collideTTpersistentStack(moving.m_root, moving.m_root, pairs);
    const btDbvt& stillTriggers = trees_[static_cast<int>(BroadphaseSet::StillTriggers)];
    moving.collideTTpersistentStack(moving.m_root, stillTriggers.m_root, pairs);
    for (Proxy* proxy : stale_) proxy->staleIndex = Proxy::kFresh;
    stale_.clear();
}

const std::vector<btBroadphaseProxy*>& Broadphase::Partners(const btBroadphaseProxy* proxy) const {
    return static_cast<const Proxy*>(proxy)->partners;
}

// -- Bullet's broadphase interface ------------------------------------------------------------

btBroadphaseProxy* Broadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int,
                                           void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                           btDispatcher*) {
    auto* proxy = new Proxy(aabbMin, aabbMax, userPtr, collisionFilterGroup, collisionFilterMask);
    proxy->trigger = (static_cast<const btCollisionObject*>(userPtr)->getCollisionFlags() &
                      btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
    proxy->leaf = tree(BroadphaseSet::Moving).insert(btDbvtVolume::FromMM(aabbMin, aabbMax), proxy);
    MarkStale(proxy);
    return proxy;
}

void Broadphase::destroyProxy(btBroadphaseProxy* absProxy, btDispatcher*) {
    Proxy* proxy = AsProxy(absProxy);
    tree(proxy->set).remove(proxy->leaf);
    DropPairs(proxy);
    if (proxy->staleIndex != Proxy::kFresh) {
        Proxy* last = stale_.back();
        stale_[proxy->staleIndex] = last;
        last->staleIndex = proxy->staleIndex;
        stale_.pop_back();
    }
    delete proxy;
}

void Broadphase::setAabb(btBroadphaseProxy* absProxy, const btVector3& aabbMin, const btVector3& aabbMax,
                         btDispatcher*) {
    Proxy* proxy = AsProxy(absProxy);
    btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
    btDbvt& moving = tree(BroadphaseSet::Moving);
    if (proxy->set != BroadphaseSet::Moving) {
        tree(proxy->set).remove(proxy->leaf);
        box.Expand(btVector3(gDbvtMargin, gDbvtMargin, gDbvtMargin));
        proxy->leaf = moving.insert(box, proxy);
        proxy->set = BroadphaseSet::Moving;
        DropPairs(proxy);
        MarkStale(proxy);
    } else if (!proxy->leaf->volume.Contain(box)) {
        // Out of its fat box: re-inserted with a margin around it, stretched ahead along its
        // motion, so that a steady mover leaves its box only every few moves. Inside it nothing
        // changes, not even its partners.
        btVector3 ahead = (aabbMin - proxy->m_aabbMin) * kLookAheadMoves;
        ahead.setMax(btVector3(-kMaxLookAhead, -kMaxLookAhead, -kMaxLookAhead));
        ahead.setMin(btVector3(kMaxLookAhead, kMaxLookAhead, kMaxLookAhead));
        box.Expand(btVector3(gDbvtMargin, gDbvtMargin, gDbvtMargin));
        box.SignedExpand(ahead);
        moving.update(proxy->leaf, box);
        DropPairs(proxy);
        MarkStale(proxy);
    }
    proxy->m_aabbMin = aabbMin;
    proxy->m_aabbMax = aabbMax;
}

void Broadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const {
    aabbMin = proxy->m_aabbMin;
    aabbMax = proxy->m_aabbMax;
}

void Broadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo,
                         btBroadphaseRayCallback& rayCallback, const btVector3& aabbMin,
                         const btVector3& aabbMax) {
    (void)rayTo;  // the callback holds the ray's direction and length
    Cast(rayFrom, rayCallback, aabbMin, aabbMax, kAllSets);
}

template <class Meets, class Visit>
void Broadphase::Walk(BroadphaseSets sets, std::vector<const btDbvtNode*>& stackStore, const Meets& meets,
                      const Visit& visit) {
    for (int s = 0; s < kBroadphaseSets; ++s) {
        if (!(sets & (1u << s)) || !trees_[s].m_root) continue;
        if (s != static_cast<int>(BroadphaseSet::Moving)) {
            const FlatTree& flat = Flat(s);
            const FlatNode* nodes = flat.nodes.data();
            for (std::uint32_t i = 0, end = static_cast<std::uint32_t>(flat.nodes.size()); i < end;) {
                const FlatNode& node = nodes[i];
                if (!meets(node.mins, node.maxs)) {
                    i = node.next;
                    continue;
                }
                if (node.leaf != FlatNode::kInner && !visit(flat.leaves[node.leaf])) return;
                ++i;
            }
            continue;
        }
        // The stack is a plain array over the kept storage, grown (rarely) when a deep tree
        // needs it.
        if (stackStore.size() < 64) stackStore.resize(64);
        const btDbvtNode** stack = stackStore.data();
        size_t depth = 0;
        stack[depth++] = trees_[s].m_root;
        while (depth > 0) {
            const btDbvtNode* node = stack[--depth];
            if (!meets(node->volume.Mins(), node->volume.Maxs())) continue;
            if (node->isinternal()) {
                if (depth + 2 > stackStore.size()) {
                    stackStore.resize(stackStore.size() * 2);
                    stack = stackStore.data();
                }
                stack[depth++] = node->childs[0];
                stack[depth++] = node->childs[1];
            } else if (!visit(static_cast<Proxy*>(node->data))) {
                return;
            }
        }
    }
}

void Broadphase::Cast(const btVector3& rayFrom, btBroadphaseRayCallback& callback, const btVector3& aabbMin,
                      const btVector3& aabbMax, BroadphaseSets sets) {
    // Depth first, the second child first, as btDbvt::rayTestInternal walks: a closest-hit query
    // that meets two hits at the same distance keeps the one met last, so the order is part of
    // the result. The slab test is Bullet's btRayAabb2, float for float, on the node's box grown
    // by the caster's: along each axis the near face is the low one for a ray going up the axis.
    struct Axis {
        btScalar from, inverse, nearGrow, farGrow;
        int nearFace;  // 0: the box's low face, 1: its high one
    } axes[3];
    for (int i = 0; i < 3; ++i) {
        const bool down = callback.m_signs[i] != 0;
        axes[i] = {rayFrom[i], callback.m_rayDirectionInverse[i], down ? aabbMin[i] : aabbMax[i],
                   down ? aabbMax[i] : aabbMin[i], down ? 1 : 0};
    }
    const auto along = [&axes](const btScalar* const faces[2], int i, btScalar& near, btScalar& far) {
        const Axis& a = axes[i];
        near = (faces[a.nearFace][i] - a.nearGrow - a.from) * a.inverse;
        far = (faces[1 - a.nearFace][i] - a.farGrow - a.from) * a.inverse;
    };
    const auto meets = [&](const btScalar* mins, const btScalar* maxs) {
        const btScalar* const faces[2] = {mins, maxs};
        btScalar tmin, tmax, near, far;
        along(faces, 0, tmin, tmax);
        along(faces, 1, near, far);
        if (tmin > far || near > tmax) return false;
        tmin = std::max(tmin, near);
        tmax = std::min(tmax, far);
        along(faces, 2, near, far);
        if (tmin > far || near > tmax) return false;
        tmin = std::max(tmin, near);
        tmax = std::min(tmax, far);
        return tmin < callback.m_lambda_max && tmax > btScalar(0);
    };
    Walk(sets, castStack_, meets, [&callback](Proxy* proxy) { return callback.process(proxy); });
}

void Broadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                          btBroadphaseAabbCallback& callback) {
    aabbTest(aabbMin, aabbMax, callback, kAllSets);
}

void Broadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                          btBroadphaseAabbCallback& callback, BroadphaseSets sets) {
    // The leaves in btDbvt::collideTV's order, with its overlap test (touching counts).
    const auto meets = [&aabbMin, &aabbMax](const btScalar* mins, const btScalar* maxs) {
        for (int i = 0; i < 3; ++i)
            if (aabbMax[i] < mins[i] || maxs[i] < aabbMin[i]) return false;
        return true;
    };
    Walk(sets, boxStack_, meets, [&callback](Proxy* proxy) {
        callback.process(proxy);
        return true;
    });
}

const Broadphase::FlatTree& Broadphase::Flat(int set) {
    FlatTree& flat = flat_[set];
    if (!flat.stale) return flat;
    flat.stale = false;
    flat.nodes.clear();
    flat.leaves.clear();
    // Each node, then its second child's subtree, then its first's. A node's `next` is written
    // when the walk comes back to the mark left under its children.
    std::vector<std::pair<const btDbvtNode*, std::uint32_t>>& stack = flattenStack_;
    stack.clear();
    if (trees_[set].m_root) stack.emplace_back(trees_[set].m_root, 0);
    while (!stack.empty()) {
        const auto [node, closes] = stack.back();
        stack.pop_back();
        if (!node) {
            flat.nodes[closes].next = static_cast<std::uint32_t>(flat.nodes.size());
            continue;
        }
        const auto index = static_cast<std::uint32_t>(flat.nodes.size());
        FlatNode entry{};
        for (int i = 0; i < 3; ++i) {
            entry.mins[i] = node->volume.Mins()[i];
            entry.maxs[i] = node->volume.Maxs()[i];
        }
        entry.leaf = FlatNode::kInner;
        if (node->isleaf()) {
            entry.leaf = static_cast<std::uint32_t>(flat.leaves.size());
            flat.leaves.push_back(static_cast<Proxy*>(node->data));
        }
        flat.nodes.push_back(entry);
        stack.emplace_back(nullptr, index);
        if (node->isinternal()) {
            stack.emplace_back(node->childs[0], 0);
            stack.emplace_back(node->childs[1], 0);
        }
    }
    return flat;
}

void Broadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
    bool any = false;
    btDbvtVolume bounds;
    for (const btDbvt& t : trees_) {
        if (!t.m_root) continue;
        if (any)
            Merge(bounds, t.m_root->volume, bounds);
        else
            bounds = t.m_root->volume;
        any = true;
    }
    if (!any) bounds = btDbvtVolume::FromCR(btVector3(0, 0, 0), 0);
    aabbMin = bounds.Mins();
    aabbMax = bounds.Maxs();
}

void Broadphase::Settle(btBroadphaseProxy* absProxy, BroadphaseSet still) {
    Proxy* proxy = AsProxy(absProxy);
    if (proxy->set == still) return;
    tree(proxy->set).remove(proxy->leaf);
    proxy->leaf = tree(still).insert(btDbvtVolume::FromMM(proxy->m_aabbMin, proxy->m_aabbMax), proxy);
    proxy->set = still;
    if (still == BroadphaseSet::StillSolids) DropPairs(proxy);
}

double SurfaceCost(const btDbvt& tree) {
    double cost = 0.0;
    std::vector<const btDbvtNode*> stack;
    if (tree.m_root) stack.push_back(tree.m_root);
    while (!stack.empty()) {
        const btDbvtNode* n = stack.back();
        stack.pop_back();
        if (n->isleaf()) continue;
        const btVector3 e = n->volume.Lengths();
        cost += double(e.x()) * e.y() + double(e.y()) * e.z() + double(e.z()) * e.x();
        stack.push_back(n->childs[0]);
        stack.push_back(n->childs[1]);
    }
    return cost;
}

void Broadphase::TidyStillTree(BroadphaseSet still) {
    btDbvt& t = tree(still);
    if (t.m_leaves < 2) return;
    const double grown = SurfaceCost(t);
    t.optimizeTopDown();  // keeps the leaf nodes, so every proxy's leaf stays valid
    if (SurfaceCost(t) <= grown) return;
    std::vector<Proxy*> proxies;
    proxies.reserve(static_cast<size_t>(t.m_leaves));
    std::vector<const btDbvtNode*> stack{t.m_root};
    while (!stack.empty()) {
        const btDbvtNode* n = stack.back();
        stack.pop_back();
        if (n->isleaf()) {
            proxies.push_back(static_cast<Proxy*>(n->data));
        } else {
            stack.push_back(n->childs[0]);
            stack.push_back(n->childs[1]);
        }
    }
    t.clear();  // the top-down tree is shallow, so its recursive teardown is too
    t.m_leaves = 0;
    Shuffle(proxies);
    for (Proxy* p : proxies) p->leaf = t.insert(btDbvtVolume::FromMM(p->m_aabbMin, p->m_aabbMax), p);
}

BroadphaseSet Broadphase::SetOf(const btBroadphaseProxy* proxy) {
    return static_cast<const Proxy*>(proxy)->set;
}

}  // namespace engine::detail
