// The content check: every file under a folder, each problem one line naming file and field,
// game rules added through a hook, and nothing woken or cached on the way.
#include <gtest/gtest.h>

#include <algorithm>

#include "AssetsTestSupport.h"
#include "engine/assets/ContentValidator.h"
#include "engine/assets/Resources.h"

namespace engine::test {
namespace {

// Runs the content check over a temporary folder and compares its report with the files written
// there. Run goes through the folder, returns the number of errors and logs a line for each, which
// ErrorCapture collects. Rules have to be added before Run: an ordinary rule is called with a
// single file, a final rule with the whole list after reading. They are kept by ContentValidator
// and not by the fixture, so they are removed after each test.
class ValidatorTest : public AssetsTest {
protected:
    // A rule may hold references to a test's local variables, as the final rule below does. Left
    // registered, it would be called in the next test after those variables are gone.
    void TearDown() override {
        ContentValidator::ClearRules();
        AssetsTest::TearDown();
    }
    TempContent content;
};

TEST_F(ValidatorTest, BrokenTreeReportsEveryProblemOnceWithFileAndField) {
    content.Write("scenes/main.json", R"({"objects": [
        {"name": "A", "components": [{"type": "Probe", "other": "#missing"}, {"type": "Ghost"}]},
        {"template": "Prefabs/Good"},
        {"template": "Prefabs/Bad"}
    ], "sky": {"top": "#000000"}})");
    content.Write("Prefabs/Good.json", R"({"components": [{"type": "Probe", "label": "fine"}]})");
    // The trailing comma makes the closing brace an error: it is the 20th character of the second
    // line.
    content.Write("Prefabs/Bad.json", "{\"components\": [\n  {\"type\": \"Probe\",}\n]}");
    // This file and the scene both use the broken template, yet neither gets a line for it. The
    // fault is reported once, against the file that has it.
    content.Write("Prefabs/UsesBad.json", R"({"children": [{"template": "Prefabs/Bad"}]})");
    // Two faults in one record, and both are expected: a bad field does not stop the reading of
    // the next.
    content.Write("Datas/R.json", R"({"type": "TestRecord", "SortPriority": "high", "next": "Datas/Gone"})");
    content.Write("Datas/Ok.json", R"({"type": "TestRecord", "ID": "ok", "next": "Datas/R"})");
    content.Write("config/settings.json", R"({"volume": 1, "type": 3})");
    content.Write("StagesNew/Land1.json", R"({"children": [{"name": "Floor"}]})");
    content.Write("notes.txt", "not json: ignored");

    // A game rule: every land carries a Probe on its root.
    ContentValidator::AddRule([](const ContentFile& file, ContentValidator::Report& report) {
        // The rule is called for other files too, so it first leaves unless this is a template
        // whose path starts with "StagesNew/".
        if (file.kind != ContentFile::Kind::Template || file.resourcePath.rfind("StagesNew/", 0) != 0) return;
        // The empty check comes first, so roots[0] is not read for a file without objects.
        if (file.roots.empty() || !file.roots[0]->GetComponent<Probe>())
            report.Error("components", "a land needs a Probe");
    });

    ErrorCapture errors;
    const int count = ContentValidator::Run(content.root());
    // Files come in byte order of their paths, where capitals precede small letters: "StagesNew"
    // before "scenes". In the scene, components[1] is listed before components[0] because unknown
    // types show up while building, and references are resolved afterwards.
    const std::vector<std::string> expected = {
        "content/Datas/R.json: SortPriority: expected an integer, got a string",
        "content/Datas/R.json: next: no asset at \"Datas/Gone\"",
        "content/Prefabs/Bad.json: line 2, column 20: syntax error while parsing object key - unexpected "
        "'}'; "
        "expected string literal",
        "content/StagesNew/Land1.json: components: a land needs a Probe",
        "content/scenes/main.json: objects[0].components[1].type: unknown component type \"Ghost\"; skipped",
        "content/scenes/main.json: objects[0].components[0].other: no object or component with id "
        "\"#missing\" in "
        "this template",
    };
    EXPECT_EQ(errors.lines, expected);
    EXPECT_EQ(count, static_cast<int>(expected.size()));
    EXPECT_TRUE(Probe::Calls().empty());       // built, never woken
    EXPECT_TRUE(scene.RootObjects().empty());  // built in a scratch scene of its own
}

TEST_F(ValidatorTest, FinalRulesSeeEveryFileOnceAllAreRead) {
    content.Write("Datas/A.json", R"({"type": "TestRecord", "ID": "same"})");
    content.Write("Datas/B.json", R"({"type": "TestRecord", "ID": "other"})");
    content.Write("Datas/C.json", R"({"type": "TestRecord", "ID": "same"})");
    content.Write("Prefabs/P.json", R"({"components": [{"type": "Probe"}]})");
    // Ids unique across records: only a rule that sees every file can tell.
    std::vector<std::string> seen;
    ContentValidator::AddFinalRule([&](const std::vector<ContentFile>& files, ResourceStore& store) {
        std::vector<std::string> ids;
        for (const ContentFile& file : files) {
            seen.push_back(file.resourcePath);
            auto* record = dynamic_cast<TestRecord*>(file.asset.get());
            // Gives null for whatever is not a TestRecord, such as the prefab, which is then
            // skipped after being noted as seen.
            if (!record) continue;
            // The first holder of an id is only remembered. "same" is stored for A, so the error
            // falls on C, the later one.
            if (std::find(ids.begin(), ids.end(), record->ID) != ids.end())
                ContentValidator::Report(store, file).Error("ID", "\"" + record->ID + "\" is used twice");
            ids.push_back(record->ID);
        }
    });
    ErrorCapture errors;
    // An error reported from a final rule counts towards the result like those found while
    // reading.
    EXPECT_EQ(ContentValidator::Run(content.root()), 1);
    EXPECT_EQ(errors.lines, (std::vector<std::string>{"content/Datas/C.json: ID: \"same\" is used twice"}));
    EXPECT_EQ(seen, (std::vector<std::string>{"Datas/A", "Datas/B", "Datas/C", "Prefabs/P"}));
}

TEST_F(ValidatorTest, SoundTreeHasNoErrors) {
    content.Write("scenes/a.json", R"({"objects": [{"template": "Prefabs/P", "id": "p"},
        {"components": [{"type": "Probe", "other": "#p"}]}]})");
    content.Write("Prefabs/P.json", R"({"components": [{"type": "Probe"}]})");
    content.Write("Datas/List.json", R"({"type": "TestListRecord", "Datas": ["Datas/One"]})");
    content.Write("Datas/One.json", R"({"type": "TestRecord", "ID": "1"})");
    ErrorCapture errors;
    EXPECT_EQ(ContentValidator::Run(content.root()), 0);
    EXPECT_TRUE(errors.lines.empty()) << errors.All();
    // A folder that does not exist counts as one error, so a mistyped path does not pass as a
    // sound tree. It comes last because the capture above must still be empty when checked.
    EXPECT_EQ(ContentValidator::Run(content.root() + "/no-such-folder"), 1);
}

}  // namespace
}  // namespace engine::test
