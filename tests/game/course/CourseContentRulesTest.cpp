// The content check's course rules on a small content folder of their own: a world of two lands
// that is sound, then one fault per case (a land without a checkpoint, hints outside the land
// or short of the next checkpoint, a land with no route, hazards in another kind's colour).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/ContentValidator.h"
#include "engine/core/Log.h"
#include "game/course/CourseContentRules.h"
#include "tests/game/course/CourseTestSupport.h"

namespace course::test {
namespace {

TEST(CourseColourCode, HuesReadAsTheirKind) {
    struct Case {
        const char* hex;
        HazardColour kind;
    };
    const Case cases[] = {
        {"#E03131", HazardColour::Kills},   {"#FF5A1F", HazardColour::Kills},  // lava's orange-red
        {"#D93A3A", HazardColour::Kills},   {"#3FCF6A", HazardColour::Checkpoint},
        {"#3A86FF", HazardColour::Carries}, {"#2F6FD6", HazardColour::Carries},
        {"#FFD21F", HazardColour::Throws},  {"#FFFFFF", HazardColour::None},  // white
        {"#8C8C99", HazardColour::None},    {"#333340", HazardColour::None},  // grey, dark
        {"#E08A4F", HazardColour::None},    {"#8C4DCC", HazardColour::None},  // orange, purple
        {"#A6ECFF", HazardColour::None},                                      // pale glass
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex);
        const std::optional<engine::Color> colour = engine::Color::FromHex(c.hex);
        ASSERT_TRUE(colour.has_value());
        EXPECT_EQ(ColourKind(*colour), c.kind);
    }
}

class CourseContentRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTypesOnce();
        char pattern[] = "/tmp/obby-course-rules-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        root = dir / "content";
        lines = engine::Log::OnLine().Subscribe([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error) errors.emplace_back(line);
        });
    }
    void TearDown() override {
        lines.Disconnect();
        std::filesystem::remove_all(dir);
    }

    void Write(const std::string& rel, const std::string& text) {
        std::filesystem::create_directories((root / rel).parent_path());
        std::ofstream(root / rel) << text;
    }

    std::filesystem::path dir, root;
    std::vector<std::string> errors;
    engine::Connection lines;
};

std::string Box(const std::string& name, const std::string& pos, const std::string& size,
                const std::string& material, const std::string& extra = "") {
    return R"({"name": ")" + name + R"(", "transform": {"position": )" + pos +
           R"(}, "components": [{"type": "MeshRenderer", "primitive": "Box", "materials": [")" + material +
           R"("], "size": )" + size + R"(}, {"type": "BoxCollider", "size": )" + size + "}" + extra + "]}";
}

std::string Hint(const std::string& name, const std::string& mark, const std::string& pos) {
    return R"({"name": ")" + name + R"(", "transform": {"position": )" + pos +
           R"(}, "components": [{"type": "RouteHintC2", "mark": ")" + mark + R"("}]})";
}

/// A land 10 units long on one floor: its checkpoint at the origin, a deadly volume below,
/// `extra` objects and the route `hints`; `ending` is a finish zone or nothing.
std::string Land(const std::string& stage, const std::vector<std::string>& hints,
                 const std::string& extra = "", bool withCheckPoint = true, bool finish = false) {
    std::string route;
    for (const std::string& h : hints) route += (route.empty() ? "" : ", ") + h;
    std::string text =
        R"({"components": [{"type": "Stage", "Data": "Datas/)" + stage + R"(")" +
        (withCheckPoint ? R"(, "CheckPoint": "#cp")" : "") + R"(}],
      "children": [
        {"name": "CheckPoint", "components": [{"type": "CheckPointC2", "id": "cp", "Stage": "Datas/)" +
        stage +
        R"("}, {"type": "BoxCollider", "isTrigger": true, "center": [0, 1.25, 0], "size": [3, 2.5, 3]}]},
        )" +
        Box("Floor", "[0, -0.5, 5]", "[4, 1, 12]", "Materials/Grey") +
        R"(,
        {"name": "Deadly Volume", "transform": {"position": [0, -10, 5]},
         "components": [{"type": "BoxCollider", "isTrigger": true, "size": [30, 2, 30]}, {"type": "Trap"}]})";
    if (finish)
        text += R"(,
        {"name": "Finish", "transform": {"position": [0, 0, 8]},
         "components": [{"type": "TriggerWin"}, {"type": "BoxCollider", "isTrigger": true, "center": [0, 1, 0], "size": [3, 2, 3]}]})";
    if (!extra.empty()) text += ",\n" + extra;
    if (!hints.empty())
        text += R"(,
        {"name": "Route", "children": [)" +
                route + "]}";
    return text + "]}";
}

TEST_F(CourseContentRulesTest, LandsKeepTheirRouteAndTheColourCode) {
    const std::string s1 = "content/StagesNew/S1.json: children: ";
    const std::string s2 = "content/StagesNew/S2.json: children: ";
    // The second land stands 12 units on: the first land's route ends on its checkpoint.
    const std::vector<std::string> route1 = {Hint("Walk", "Run", "[0, 0, 4]"),
                                             Hint("Over", "Jump", "[0, 0, 12]")};
    const std::vector<std::string> route2 = {Hint("Walk", "Run", "[0, 0, 4]"),
                                             Hint("Win", "Run", "[0, 0, 8]")};
    struct Case {
        const char* what;
        std::string land1, land2;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"sound", Land("S1", route1), Land("S2", route2, "", true, true), {}},
        {"land without a checkpoint",
         Land("S1", route1, "", false),
         Land("S2", route2, "", true, true),
         {"content/StagesNew/S1.json: components: the land's Stage has no CheckPoint"}},
        {"hint outside the land",
         Land("S1", {Hint("Walk", "Run", "[0, 0, 4]"), Hint("Astray", "Run", "[9, 0, 6]"),
                     Hint("Over", "Jump", "[0, 0, 12]")}),
         Land("S2", route2, "", true, true),
         {s1 + "route hint 1 (\"Astray\") lies outside the land"}},
        {"route short of the next checkpoint",
         Land("S1", {Hint("Walk", "Run", "[0, 0, 4]"), Hint("Short", "Jump", "[0, 0, 9.5]")}),
         Land("S2", route2, "", true, true),
         {s1 + "the last route hint (\"Short\") is not at the next land's checkpoint (stage \"s2\")"}},
        {"last land ending beside its finish zone",
         Land("S1", route1),
         Land("S2", {Hint("Walk", "Run", "[0, 0, 4]"), Hint("Beside", "Run", "[0, 0, 10.5]")}, "", true,
              true),
         {s2 + "the last route hint (\"Beside\") of the world's last land is at neither its gate nor its "
               "finish zone"}},
        {"land without a route",
         Land("S1", {}),
         Land("S2", route2, "", true, true),
         {s1 + "the land has no route hints (RouteHintC2 under a \"Route\" object)"}},
        {"trap ground drawn blue",
         Land("S1", route1,
              Box("Bad Trap", "[1, 0, 5]", "[1, 0.2, 1]", "Materials/Blue", R"(, {"type": "TrapGround"})")),
         Land("S2", route2, "", true, true),
         {s1 + "\"Bad Trap\" (TrapGround) is red (kills), drawn blue (carries) by \"Blue\" on \"Bad Trap\"",
          s1 + "\"Bad Trap\" (TrapGround) shows none of its colour, red (kills)"}},
        {"spring in grey only, a carrier in blue with a red rider",
         Land("S1", route1,
              Box("Dull Spring", "[1, 0, 3]", "[1, 0.2, 1]", "Materials/Grey", R"(, {"type": "SpringC2"})") +
                  "," + R"({"name": "Lift", "components": [{"type": "LiftC2"}], "children": [)" +
                  Box("Deck", "[-1, 0, 6]", "[1, 0.2, 1]", "Materials/Blue") + "," +
                  Box("Spikes", "[-1, 0.3, 6]", "[0.5, 0.2, 0.5]", "Materials/Red",
                      R"(, {"type": "TrapGround"})") +
                  "]}"),
         Land("S2", route2, "", true, true),
         {s1 + "\"Dull Spring\" (SpringC2) shows none of its colour, yellow (throws)"}},
        {"checkpoint with a yellow flag",
         Land("S1", route1),
         Land(
             "S2", route2,
             R"({"name": "Flag Holder", "components": [{"type": "CheckPointC2", "Stage": "Datas/S2"}], "children": [)" +
                 Box("Flag", "[1, 1, 0]", "[0.5, 0.3, 0.05]", "Materials/Yellow") + "]}",
             true, true),
         {s2 + "\"Flag Holder\" (CheckPointC2) is green (checkpoint), drawn yellow (throws) by \"Yellow\" on "
               "\"Flag Holder/Flag\"",
          s2 + "\"Flag Holder\" (CheckPointC2) shows none of its colour, green (checkpoint)"}},
    };
    const std::map<std::string, std::string> materials = {
        {"Grey", "#8C8C99"}, {"Blue", "#3A86FF"}, {"Red", "#E03131"}, {"Yellow", "#FFD21F"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(root);
        for (const auto& [name, colour] : materials)
            Write("Materials/" + name + ".json", R"({"type": "Material", "color": ")" + colour + R"("})");
        Write("Datas/S1.json", R"({"type": "StageData", "ID": "s1", "ScenePosition": [0, 0, 0]})");
        Write("Datas/S2.json", R"({"type": "StageData", "ID": "s2", "ScenePosition": [0, 0, 12]})");
        Write("Datas/World.json", R"({"type": "WorldDataW", "ID": "w", "Datas": ["Datas/S1", "Datas/S2"]})");
        Write("StagesNew/S1.json", c.land1);
        Write("StagesNew/S2.json", c.land2);
        errors.clear();
        const int count = engine::ContentValidator::Run(root.string());
        EXPECT_EQ(errors, c.expected);
        EXPECT_EQ(count, static_cast<int>(c.expected.size()));
    }
}

}  // namespace
}  // namespace course::test
