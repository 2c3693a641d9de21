// The route tool on small land templates in a scratch content folder: the samples land in the
// template as points under pointParents, movers are linked to them, and the game then patrols
// exactly the sampled points.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "game/course/MoveObjectParkour.h"
#include "tests/game/course/CourseTestSupport.h"
#include "tools/routetool/RouteTool.h"

namespace course::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Runs the route tool on small JSON lands and compares the file it leaves behind with worked-out
// values. The fixture points the content root at a scratch folder, so the tool and the engine's
// loader both find "Lands/Land" there. A test writes a land, runs the tool, then reads the file
// back parsed, or as raw text where the layout counts. One test also instantiates the result to
// see the patrol follow the written points.
class RouteToolTest : public engine::test::SceneTest {
protected:
    void SetUp() override {
        RegisterTypesOnce();
        SceneTest::SetUp();
        // The folder name carries the test's name, so tests of this fixture do not write into each
        // other's land.
        root = fs::temp_directory_path() /
               ("obby-route-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a run that stopped before its teardown may have left under the same name.
        fs::remove_all(root);
        fs::create_directories(root / "Lands");
        previousRoot = engine::Resources::contentRoot();
        engine::Resources::SetContentRoot(root.string());
    }
    // The previous content root is put back before the folder is deleted, so the root does not
    // name a missing folder.
    void TearDown() override {
        SceneTest::TearDown();
        engine::Resources::SetContentRoot(previousRoot);
        fs::remove_all(root);
    }
    // The temporary stream is closed at the end of the statement, so the whole text is in the file
    // before the tool opens it.
    void WriteLand(const json& land) { std::ofstream(root / "Lands" / "Land.json") << land.dump(2); }
    json ReadLand() const { return json::parse(std::ifstream(root / "Lands" / "Land.json")); }
    // Parsing would lose spacing and line breaks, so checks on layout or on an untouched file need
    // the raw text.
    std::string ReadText() const {
        std::stringstream s;
        s << std::ifstream(root / "Lands" / "Land.json").rdbuf();
        return s.str();
    }
    // With no creator named, the tool handles the creators it finds in the land: the land with two
    // of them gives two result lines.
    obby::routetool::Result Tool(const char* action, std::string creator = {}) {
        obby::routetool::Options o;
        o.action = action;
        o.templatePath = "Lands/Land";
        o.creator = std::move(creator);
        return obby::routetool::Run(o);
    }
    static json Point(const char* id, Vec3 p) {
        return {{"id", id}, {"transform", {{"position", {p.x, p.y, p.z}}}}};
    }
    /// A land with a Bézier creator over an arch (offset by the land's own position) writing
    /// under "Rail" (itself moved by (0, 2, 0)), and a patrol laid out along the rail.
    static json ArchLand(int numOfPoint, bool reverse = false) {
        // The order of the children matters, because the tests reach them by index: the curve is
        // 4, the rail 5 and the platform 6. The rail starts with a stale point so that replacing
        // can be told from adding.
        return {{"name", "Land"},
                {"transform", {{"position", {10, 0, 0}}}},
                {"children",
                 {Point("p0", {0, 0, 0}),
                  Point("p1", {0, 1, 0}),
                  Point("p2", {1, 1, 0}),
                  Point("p3", {1, 0, 0}),
                  {{"name", "Curve"},
                   {"components",
                    {{{"type", "BizierPointCreator"},
                      {"controlPoints", {"#p0", "#p1", "#p2", "#p3"}},
                      {"numOfPoint", numOfPoint},
                      {"reversePath", reverse},
                      {"pointTag", "RoutePoint"},
                      {"pointParents", "#rail"}}}}},
                  {{"id", "rail"},
                   {"name", "Rail"},
                   {"transform", {{"position", {0, 2, 0}}}},
                   {"children", {Point("stale", {9, 9, 9})}}},
                  {{"name", "Platform"},
                   {"components",
                    {{{"type", "MoveObjectParkour"}, {"pointParent", "#rail"}, {"timeMove", 2}}}}}}}};
    }

    fs::path root;
    std::string previousRoot;
};

TEST_F(RouteToolTest, WritesTheSamplesAndLinksTheMover) {
    WriteLand(ArchLand(5));
    const auto result = Tool("route");
    ASSERT_TRUE(result.ok) << result.lines.back();
    ASSERT_EQ(result.lines.size(), 1u);
    EXPECT_NE(result.lines[0].find("5 points under 'Rail', 1 mover(s) linked"), std::string::npos)
        << result.lines[0];

    const json land = ReadLand();
    const json& rail = land["children"][5];
    ASSERT_EQ(rail["children"].size(), 5u) << "the old points are replaced";
    // Positions are relative to the rail, which sits 2 units above the arch.
    const std::vector<Vec3> want = {
        {0, -2, 0}, {0.156f, -1.438f, 0}, {0.5f, -1.25f, 0}, {0.844f, -1.438f, 0}, {1, -2, 0}};
    // The arch's second sample is (0.15625, 0.5625); less the rail's height of 2 it becomes
    // (0.156, -1.438) to three decimals. The land's own x offset of 10 moves curve and rail alike,
    // so it drops out.
    for (size_t k = 0; k < want.size(); ++k) {
        const json& point = rail["children"][k];
        EXPECT_EQ(point["id"], "rail_" + std::to_string(k));
        EXPECT_EQ(point["name"], "Point " + std::to_string(k));
        EXPECT_EQ(point["tag"], "RoutePoint");
        const auto p = point["transform"]["position"].get<std::vector<float>>();
        EXPECT_NEAR(p[0], want[k].x, 1e-3f) << k;
        EXPECT_NEAR(p[1], want[k].y, 1e-3f) << k;
    }
    // The platform was written with pointParent only; the tool has to add the list of references,
    // in route order.
    EXPECT_EQ(land["children"][6]["components"][0]["points"],
              json({"#rail_0", "#rail_1", "#rail_2", "#rail_3", "#rail_4"}));
    // Short objects stay on one line, as content files are written.
    EXPECT_NE(ReadText().find(R"({"id": "rail_0", "name": "Point 0", "tag": "RoutePoint", "transform": )"),
              std::string::npos);

    // The game reads it back without errors and patrols the sampled points in world space.
    engine::GameObject* copy = engine::Instantiate(engine::Resources::Load<engine::GameObject>("Lands/Land"));
    // Gives the new copy a frame to start in before its path is read.
    Frames(1);
    const auto& path = copy->GetComponentInChildren<MoveObjectParkour>()->path();
    ASSERT_EQ(path.size(), 5u);
    // In world space the rail's height cancels out again, -1.4375 + 2 = 0.5625, while the land's
    // offset shows: 10 + 0.15625.
    EXPECT_NEAR(path[1].x, 10.15625f, 1e-3f);
    EXPECT_NEAR(path[1].y, 0.5625f, 1e-3f);
}

TEST_F(RouteToolTest, ReversedAndResampledRoutes) {
    json land = ArchLand(5, true);
    // A second creator: a polyline of two points 10 apart, 3 points wanted, on its own parent.
    land["children"].push_back(Point("q0", {0, 0, 5}));
    // The added children take the indices 7 to 10, which makes the line's parent number 9 in the
    // checks below.
    land["children"].push_back(Point("q1", {10, 0, 5}));
    land["children"].push_back({{"id", "line"}, {"name", "Line"}});
    land["children"].push_back({{"name", "Poly"},
                                {"components",
                                 {{{"type", "SimplePointCreator"},
                                   {"points", {"#q0", "#q1"}},
                                   {"numPoint", 3},
                                   {"pointParents", "#line"}}}}});
    WriteLand(land);
    const auto result = Tool("route");
    ASSERT_TRUE(result.ok) << result.lines.back();
    EXPECT_EQ(result.lines.size(), 2u);
    const json out = ReadLand();
    const auto first = out["children"][5]["children"][0]["transform"]["position"].get<std::vector<float>>();
    EXPECT_NEAR(first[0], 1.f, 1e-3f) << "reversed: the route starts at P3";
    const json& line = out["children"][9]["children"];
    // Two points 10 apart with 3 wanted give a spacing of 5, so the points lie 0, 5 and 10 along
    // the line, with the end written twice.
    ASSERT_EQ(line.size(), 4u) << "start, middle, end and the end again";
    EXPECT_EQ(line[3]["transform"]["position"], line[2]["transform"]["position"]);
}

TEST_F(RouteToolTest, RefusedRoutesLeaveTheFileAsItWas) {
    struct Case {
        const char* what;
        json land;
        const char* creator;
        const char* message;
    };
    json noParent = ArchLand(5);
    // Index 4 is the curve, whose only component is the creator.
    noParent["children"][4]["components"][0].erase("pointParents");
    const Case cases[] = {
        {"a count of 0", ArchLand(0), "", "numOfPoint 0 refused"},
        {"no pointParents", noParent, "", "pointParents is not set"},
        {"an unknown creator", ArchLand(5), "Nope", "no point creator on an object named 'Nope'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteLand(c.land);
        const std::string before = ReadText();
        std::vector<std::string> logged;
        // The reason for a refusal may come through the log or in the result lines, so both are
        // gathered and searched together. The list is declared before the subscription and
        // therefore outlives it.
        auto sub = engine::Log::OnLine().Subscribe(
            [&](engine::LogLevel, std::string_view l) { logged.emplace_back(l); });
        const auto result = Tool("route", c.creator);
        EXPECT_FALSE(result.ok);
        std::string all;
        for (const auto& l : logged) all += l + "\n";
        for (const auto& l : result.lines) all += l + "\n";
        EXPECT_NE(all.find(c.message), std::string::npos) << all;
        // Comparing the raw text also catches a rewrite that keeps the same data but changes the
        // layout.
        EXPECT_EQ(ReadText(), before);
    }
}

TEST_F(RouteToolTest, SpiralLaysOutTheSteps) {
    json steps = json::array();
    for (int i = 0; i < 4; ++i) steps.push_back({{"name", "Step " + std::to_string(i)}});
    WriteLand({{"name", "Land"},
               {"children",
                {{{"name", "Stairs"},
                  {"components", {{{"type", "SpiralSortC2"}, {"stepHeight", 0.5}, {"stepAngle", 30}}}},
                  {"children", steps}}}}});
    const auto result = Tool("spiral");
    ASSERT_TRUE(result.ok) << result.lines.back();
    const json land = ReadLand();
    const json& out = land["children"][0]["children"];
    // Step i is raised by i * stepHeight and turned by i * stepAngle about Y: for i = 3 that is
    // 1.5 and 90, and step 0 stays unturned. The JSON comparison goes by numeric value, so 0 also
    // matches 0.0.
    EXPECT_EQ(out[3]["transform"]["position"], json({0, 1.5, 0}));
    EXPECT_EQ(out[3]["transform"]["rotation"], json({0, 90, 0}));
    EXPECT_EQ(out[0]["transform"]["rotation"], json({0, 0, 0}));
}

}  // namespace
}  // namespace course::test
