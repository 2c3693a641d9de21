#include <glm/gtc/epsilon.hpp>

#include "CoreTestSupport.h"

namespace engine::test {
namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTest : public SceneTest {};

TEST_F(TransformTest, ChildWorldFollowsParent) {
    Transform* p = GameObject::Create("p")->transform();
    Transform* c = GameObject::Create("c", p)->transform();
    p->SetPosition({10, 0, 0});
    p->SetEulerAngles({0, 90, 0});
    c->SetLocalPosition({0, 0, 1});
    // Yaw 90 turns forward (+Z) into right (+X).
    ExpectNear(c->position(), {11, 0, 0});
    ExpectNear(c->forward(), {1, 0, 0});
    p->SetLocalScale({2, 2, 2});
    ExpectNear(c->position(), {12, 0, 0});
}

TEST_F(TransformTest, PoseWritesSetBothValuesAndSkipWhatIsAlreadyThere) {
    Transform* p = GameObject::Create("p")->transform();
    Transform* c = GameObject::Create("c", p)->transform();
    const Quat turn = EulerToQuat({0, 90, 0});
    p->SetLocalPositionAndRotation({1, 2, 3}, turn * 2.f);  // normalised like SetLocalRotation
    ExpectNear(p->localPosition(), {1, 2, 3});
    EXPECT_NEAR(AngleBetween(p->localRotation(), turn), 0.f, 1e-4f);
    c->SetLocalPosition({0, 0, 1});
    ExpectNear(c->position(), {2, 2, 3});

    // The same values again change nothing a watcher could see.
    const auto before = c->version();
    p->SetLocalPositionAndRotation(p->localPosition(), p->localRotation());
    EXPECT_EQ(c->version(), before);
    p->SetLocalPositionAndRotation({1, 2, 4}, p->localRotation());
    EXPECT_NE(c->version(), before);
    ExpectNear(c->position(), {2, 2, 4});
}

TEST_F(TransformTest, ReparentKeepsOrResetsWorld) {
    Transform* p = GameObject::Create("p")->transform();
    p->SetPosition({5, 1, 0});
    p->SetEulerAngles({0, 45, 0});
    p->SetLocalScale({2, 1, 1});
    Transform* a = GameObject::Create("a")->transform();
    a->SetPosition({1, 2, 3});
    a->SetParent(p, true);
    ExpectNear(a->position(), {1, 2, 3});
    Transform* b = GameObject::Create("b")->transform();
    b->SetPosition({1, 2, 3});
    b->SetParent(p, false);
    ExpectNear(b->localPosition(), {1, 2, 3});
    ExpectNear(b->position(), p->TransformPoint({1, 2, 3}));
    a->SetParent(nullptr, true);
    ExpectNear(a->position(), {1, 2, 3});
}

TEST_F(TransformTest, RefusesCycles) {
    Transform* p = GameObject::Create("p")->transform();
    Transform* c = GameObject::Create("c", p)->transform();
    EXPECT_FALSE(p->SetParent(c));
    EXPECT_EQ(c->parent(), p);
    EXPECT_EQ(p->parent(), nullptr);
}

TEST_F(TransformTest, EulerAnglesRoundTrip) {
    const Vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 270, 0}, {10, 20, 30}, {350, 180, 5}, {45, 45, 45}};
    for (Vec3 e : cases) {
        const Quat q = EulerToQuat(e);
        const Quat back = EulerToQuat(QuatToEuler(q));
        EXPECT_LT(AngleBetween(q, back), 0.01f) << e.x << "," << e.y << "," << e.z;
    }
    ExpectNear(QuatToEuler(EulerToQuat({10, 20, 30})), {10, 20, 30}, 1e-3f);
}

TEST_F(TransformTest, VersionBumpsOnAncestorMove) {
    Transform* p = GameObject::Create("p")->transform();
    Transform* c = GameObject::Create("c", p)->transform();
    const auto v = c->version();
    p->SetPosition({1, 0, 0});
    EXPECT_NE(c->version(), v);
}

// Counts how often each watched transform is told it moved.
struct CountingListener : TransformChangeListener {
    int calls = 0;
    void OnTransformChanged(Transform&) override { ++calls; }
};

TEST_F(TransformTest, AnUnreadDirtySubtreeIsNotToldAgainAndCachedRotationsFollowTheParent) {
    Transform* p = GameObject::Create("p")->transform();
    Transform* c = GameObject::Create("c", p)->transform();
    Transform* g = GameObject::Create("g", c)->transform();
    CountingListener heard, alsoHeard;
    g->AddChangeListener(&heard);
    g->AddChangeListener(&alsoHeard);
    g->AddChangeListener(&heard);  // once is enough
    (void)g->position();           // read: the next move is news
    for (int i = 0; i < 5; ++i) p->SetPosition({float(i), 0, 0});
    EXPECT_EQ(heard.calls, 1);  // the four later moves found the subtree dirty and unread
    EXPECT_EQ(alsoHeard.calls, 1);
    g->RemoveChangeListener(&alsoHeard);
    const auto seen = g->version();
    p->SetEulerAngles({0, 90, 0});
    EXPECT_EQ(heard.calls, 2);  // reading the version counts as looking
    EXPECT_NE(g->version(), seen);
    // The cached world rotation is rebuilt from the parent's after each change.
    c->SetLocalEulerAngles({0, 90, 0});
    ExpectNear(g->forward(), {0, 0, -1});
    p->SetEulerAngles({0, 0, 0});
    ExpectNear(g->forward(), {1, 0, 0});
    ExpectNear(g->position(), {4, 0, 0});
    EXPECT_EQ(alsoHeard.calls, 1) << "removed listeners hear nothing more";
    g->RemoveChangeListener(&heard);
}

TEST_F(TransformTest, ThePlaceOfAChangedObjectIsExactAndReadingItCountsAsLooking) {
    // position() of a transform changed since its last read works out only its place: the very
    // number the full matrix holds, on a root and below turned, scaled, moved parents.
    Transform* p = GameObject::Create("p")->transform();
    Transform* c = GameObject::Create("c", p)->transform();
    Transform* g = GameObject::Create("g", c)->transform();
    CountingListener heard;
    g->AddChangeListener(&heard);
    for (int i = 0; i < 40; ++i) {
        const float f = static_cast<float>(i);
        p->SetLocalPosition({0.37f * f - 3.f, 1e3f / (f + 1.f), -0.013f * f * f});
        p->SetLocalEulerAngles({7.f * f, -13.f * f, 3.1f * f});
        p->SetLocalScale({1.f + 0.1f * f, 0.7f, 1.3f});
        c->SetLocalPosition({-0.f, 2.5f, 1.f / (f + 3.f)});
        c->SetLocalEulerAngles({0.f, 11.f * f, 0.f});
        g->SetLocalPosition({0.1f * f, -0.f, 4.f});
        g->SetLocalEulerAngles({0.f, 0.f, 17.f * f});
        // Read the place of each while it is dirty, then the full matrix.
        const Vec3 places[] = {p->position(), c->position(), g->position()};
        const Transform* ts[] = {p, c, g};
        for (int k = 0; k < 3; ++k) {
            const Vec3 full(ts[k]->localToWorldMatrix()[3]);
            EXPECT_EQ(places[k], full) << "transform " << k << ", round " << i;
        }
    }
    // Reading only the place of a turning child counts as looking: its next turn is told.
    heard.calls = 0;
    for (int i = 0; i < 5; ++i) {
        g->SetLocalEulerAngles({0.f, 0.f, 20.f * static_cast<float>(i)});
        (void)g->position();
    }
    EXPECT_EQ(heard.calls, 5);
    // And a move of an ancestor after such a read is told too.
    p->SetLocalPosition({1, 2, 3});
    EXPECT_EQ(heard.calls, 6);
    g->RemoveChangeListener(&heard);
}

TEST_F(TransformTest, FindByPathAndSiblingOrder) {
    Transform* root = GameObject::Create("root")->transform();
    Transform* a = GameObject::Create("a", root)->transform();
    GameObject::Create("b", root);
    Transform* deep = GameObject::Create("deep", a)->transform();
    EXPECT_EQ(root->Find("a/deep"), deep);
    EXPECT_EQ(root->Find("a/none"), nullptr);
    EXPECT_EQ(root->Find("deep"), nullptr);  // paths name direct children only
    EXPECT_EQ(root->FindInHierarchy("deep"), deep);
    EXPECT_EQ(root->FindInHierarchy("root"), root);
    EXPECT_EQ(root->FindInHierarchy("none"), nullptr);
    a->SetAsLastSibling();
    EXPECT_EQ(root->GetChild(1), a);
    EXPECT_EQ(a->GetSiblingIndex(), 1);
}

}  // namespace
}  // namespace engine::test
