// Looking components up by type: through a hierarchy of classes, through an interface beside
// Component (the cast must move the pointer), skipping destroyed ones, and asked in any order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/core/GameObject.h"

namespace engine::test {
namespace {

// A small tree of classes:  Component <- Shape <- Box <- Crate,  Shape <- Ball,  Marker alone;
// Crate and Marker also implement the interface ITouchable (with a field of its own first, so a
// wrong cast reads the wrong bytes).
struct ITouchable {
    int touchId = 0;
    virtual ~ITouchable() = default;
    virtual std::string Touch() const = 0;
};
struct Shape : Component {
    virtual std::string Kind() const { return "shape"; }
};
struct Box : Shape {
    std::string Kind() const override { return "box"; }
};
struct Crate final : Box, ITouchable {
    Crate() { touchId = 7; }
    std::string Kind() const override { return "crate"; }
    std::string Touch() const override { return "crate touched"; }
};
struct Ball final : Shape {
    std::string Kind() const override { return "ball"; }
};
struct Marker final : Component, ITouchable {
    Marker() { touchId = 9; }
    std::string Touch() const override { return "marker touched"; }
};

class LookupTest : public SceneTest {};

TEST_F(LookupTest, GetComponentFindsTheFirstComponentOfEachTypeInTheClassTree) {
    // One object per layout of components; each row asks for one type and names the kind found.
    struct Case {
        const char* name;
        std::vector<std::string> components;  // in the order they are added
        std::string shape, box, crate, ball;  // the Kind() found, or "" for none
    };
    const Case cases[] = {
        {"crate only", {"crate"}, "crate", "crate", "crate", ""},
        {"ball then crate", {"ball", "crate"}, "ball", "crate", "crate", "ball"},
        {"box then crate", {"box", "crate"}, "box", "box", "crate", ""},
        {"marker only", {"marker"}, "", "", "", ""},
        {"marker, shape, ball", {"marker", "shape", "ball"}, "shape", "", "", "ball"},
    };
    for (const Case& c : cases) {
        GameObject* go = GameObject::Create(c.name);
        for (const std::string& kind : c.components) {
            if (kind == "shape") go->AddComponent<Shape>();
            if (kind == "box") go->AddComponent<Box>();
            if (kind == "crate") go->AddComponent<Crate>();
            if (kind == "ball") go->AddComponent<Ball>();
            if (kind == "marker") go->AddComponent<Marker>();
        }
        const auto kindOf = [](const Shape* s) { return s ? s->Kind() : std::string(); };
        // Asked twice: the second answer comes from what the first one learnt.
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(std::string(c.name) + ", round " + std::to_string(round));
            EXPECT_EQ(kindOf(go->GetComponent<Shape>()), c.shape);
            EXPECT_EQ(kindOf(go->GetComponent<Box>()), c.box);
            EXPECT_EQ(kindOf(go->GetComponent<Crate>()), c.crate);
            EXPECT_EQ(kindOf(go->GetComponent<Ball>()), c.ball);
        }
    }
}

TEST_F(LookupTest, AnInterfaceBesideComponentComesBackAtItsOwnAddress) {
    GameObject* go = GameObject::Create("touchables");
    go->AddComponent<Ball>();
    Crate* crate = go->AddComponent<Crate>();
    Marker* marker = go->AddComponent<Marker>();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ITouchable* first = go->GetComponent<ITouchable>();
        ASSERT_EQ(first, static_cast<ITouchable*>(crate));
        EXPECT_EQ(first->touchId, 7);
        EXPECT_EQ(first->Touch(), "crate touched");
        const std::vector<ITouchable*> all = go->GetComponents<ITouchable>();
        ASSERT_EQ(all.size(), 2u);
        EXPECT_EQ(all[1], static_cast<ITouchable*>(marker));
        EXPECT_EQ(all[1]->touchId, 9);
    }
    EXPECT_EQ(ComponentCast<ITouchable>(go->GetComponent<Ball>()), nullptr);
    EXPECT_EQ(ComponentCast<Shape>(static_cast<Component*>(marker)), nullptr);
    EXPECT_EQ(ComponentCast<Box>(static_cast<Component*>(crate)), static_cast<Box*>(crate));
}

TEST_F(LookupTest, DestroyedComponentsAreSkippedFromTheDestroyOn) {
    GameObject* go = GameObject::Create("mixed");
    Box* box = go->AddComponent<Box>();
    Crate* crate = go->AddComponent<Crate>();
    EXPECT_EQ(go->GetComponent<Box>(), box);
    Object::Destroy(box);
    Frames(1);
    EXPECT_EQ(go->GetComponent<Box>(), static_cast<Box*>(crate));
    EXPECT_EQ(go->GetComponents<Shape>().size(), 1u);
}

TEST_F(LookupTest, InChildrenAndInParentUseTheSameAnswers) {
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid", root->transform());
    GameObject* leaf = GameObject::Create("leaf", mid->transform());
    Ball* ball = root->AddComponent<Ball>();
    Crate* crate = leaf->AddComponent<Crate>();
    EXPECT_EQ(root->GetComponentInChildren<Box>(), static_cast<Box*>(crate));
    EXPECT_EQ(leaf->GetComponentInParent<Shape>(), static_cast<Shape*>(crate));
    EXPECT_EQ(leaf->GetComponentInParent<Ball>(), ball);
    EXPECT_EQ(mid->GetComponentInParent<ITouchable>(), nullptr);
    EXPECT_EQ(root->GetComponentsInChildren<Shape>().size(), 2u);
}

}  // namespace
}  // namespace engine::test
