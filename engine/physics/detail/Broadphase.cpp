#include "engine/physics/detail/Broadphase.h"

namespace engine::detail {

namespace {

struct Proxy final : btBroadphaseProxy {
    Proxy(const btVector3& aabbMin, const btVector3& aabbMax, void* userPtr, int group, int mask)
        : btBroadphaseProxy(aabbMin, aabbMax, userPtr, group, mask) {}
    btDbvtNode* leaf = nullptr;
    BroadphaseSet set = BroadphaseSet::Moving;
};

Proxy* AsProxy(btBroadphaseProxy* p) {
    return static_cast<Proxy*>(p);
}

struct RayLeaves final : btDbvt::ICollide {
    explicit RayLeaves(btBroadphaseRayCallback& cb) : callback(cb) {}
    void Process(const btDbvtNode* leaf) override { callback.process(static_cast<Proxy*>(leaf->data)); }
    btBroadphaseRayCallback& callback;
};

struct BoxLeaves final : btDbvt::ICollide {
    explicit BoxLeaves(btBroadphaseAabbCallback& cb) : callback(cb) {}
    void Process(const btDbvtNode* leaf) override { callback.process(static_cast<Proxy*>(leaf->data)); }
    btBroadphaseAabbCallback& callback;
};

struct LeafPairs final : btDbvt::ICollide {
    explicit LeafPairs(Broadphase::PairSink& s) : sink(s) {}
    void Process(const btDbvtNode* a, const btDbvtNode* b) override {
        sink.Pair(static_cast<Proxy*>(a->data), static_cast<Proxy*>(b->data));
    }
    Broadphase::PairSink& sink;
};

}  // namespace

Broadphase::~Broadphase() = default;

void Broadphase::CollideMoving(BroadphaseSets others, PairSink& sink) {
    btDbvt& moving = tree(BroadphaseSet::Moving);
    if (!moving.m_root) return;
    LeafPairs pairs(sink);
    moving.collideTTpersistentStack(moving.m_root, moving.m_root, pairs);
    for (int s = 0; s < kBroadphaseSets; ++s) {
        if (s == static_cast<int>(BroadphaseSet::Moving) || !(others & (1u << s)) || !trees_[s].m_root)
            continue;
        moving.collideTTpersistentStack(moving.m_root, trees_[s].m_root, pairs);
    }
}

btBroadphaseProxy* Broadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int,
                                           void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                           btDispatcher*) {
    auto* proxy = new Proxy(aabbMin, aabbMax, userPtr, collisionFilterGroup, collisionFilterMask);
    proxy->leaf = tree(BroadphaseSet::Moving).insert(btDbvtVolume::FromMM(aabbMin, aabbMax), proxy);
    return proxy;
}

void Broadphase::destroyProxy(btBroadphaseProxy* absProxy, btDispatcher*) {
    Proxy* proxy = AsProxy(absProxy);
    tree(proxy->set).remove(proxy->leaf);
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
    } else {
        // Inside its fat box: nothing to do; otherwise re-inserted with a margin around it.
        moving.update(proxy->leaf, box, gDbvtMargin);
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
    RayLeaves leaves(rayCallback);
    for (const btDbvt& t : trees_)
        t.rayTestInternal(t.m_root, rayFrom, rayTo, rayCallback.m_rayDirectionInverse, rayCallback.m_signs,
                          rayCallback.m_lambda_max, aabbMin, aabbMax, rayStack_, leaves);
}

void Broadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                          btBroadphaseAabbCallback& callback) {
    aabbTest(aabbMin, aabbMax, callback, kAllSets);
}

void Broadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                          btBroadphaseAabbCallback& callback, BroadphaseSets sets) {
    BoxLeaves leaves(callback);
    const btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
    for (int s = 0; s < kBroadphaseSets; ++s)
        if (sets & (1u << s)) trees_[s].collideTV(trees_[s].m_root, box, leaves);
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
