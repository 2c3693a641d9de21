// Saving object trees: what is written loads back into the same tree, references included.
#include <gtest/gtest.h>

#include "AssetsTestSupport.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateWriter.h"

namespace engine::test {
namespace {

// Tests saving by a round trip: a tree is loaded from JSON, written, stored under a second path,
// loaded again and written once more. The two written results must be equal, so whatever is lost
// or altered on the way shows up as a difference. The second path matters, because the first is
// cached and would return the original tree.
class WriterTest : public ContentTest {};

TEST_F(WriterTest, WrittenTreeLoadsBackTheSame) {
    content.Write("Datas/R.json", R"({"type": "TestRecord", "ID": "r"})");
    content.Write("Prefabs/Other.json", R"({"components": [{"type": "Probe"}]})");
    content.Write("Prefabs/Tree.json", R"({
        "tag": "Player", "layer": "UI", "active": false,
        "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [1, 2, 1]},
        "components": [{"type": "AllKinds", "i": 3, "peer": "#b", "transformRef": "#child", "objectRef": "Prefabs/Other",
            "record": "Datas/R", "spring": {"force": 1}, "c": "#FF000080", "enabled": false}],
        "children": [{"name": "Child", "id": "child",
            "components": [{"type": "AllKinds", "id": "b", "peer": "#b", "weakPeer": "#b"}]}]
    })");
    GameObject* original = Resources::Load<GameObject>("Prefabs/Tree");
    ASSERT_NE(original, nullptr);
    const nlohmann::json written = TemplateWriter::Write(*original, &Resources::store());

    EXPECT_EQ(written["name"], "Tree");
    EXPECT_EQ(written["layer"], "UI");
    EXPECT_EQ(written["active"], false);
    const auto& root = written["components"][0];
    EXPECT_EQ(root["i"], 3);
    EXPECT_EQ(root["enabled"], false);
    EXPECT_EQ(root["objectRef"], "Prefabs/Other");
    EXPECT_EQ(root["record"], "Datas/R");
    EXPECT_FALSE(root.contains("f"));  // defaults are left out
    // The writer may choose its own ids, so the test does not look for "#b". It checks that the
    // reference and the id on the child's component match.
    const std::string peerRef = root["peer"];
    ASSERT_EQ(peerRef[0], '#');
    EXPECT_EQ(written["children"][0]["components"][0]["id"], peerRef.substr(1));

    // Load what was written as a new template, write it again: the same JSON.
    content.Write("Prefabs/Saved.json", written.dump(2));
    ErrorCapture errors;
    GameObject* reloaded = Resources::Load<GameObject>("Prefabs/Saved");
    ASSERT_NE(reloaded, nullptr);
    EXPECT_TRUE(errors.lines.empty()) << errors.All();
    nlohmann::json again = TemplateWriter::Write(*reloaded, &Resources::store());
    // A root can take its name from its file, here "Saved", so the name is set back before the two
    // results are compared.
    again["name"] = "Tree";
    EXPECT_EQ(again, written);
    auto* a = reloaded->GetComponent<AllKinds>();
    // Checks the live pointer as well: it must lead into the reloaded tree.
    EXPECT_EQ(a->peer, reloaded->transform()->GetChild(0)->gameObject()->GetComponent<AllKinds>());
}

}  // namespace
}  // namespace engine::test
