// The content check's course rules on a small content folder of their own: a world of two lands
// that is sound, then one fault per case (a land without a checkpoint, hints outside the land
// or short of the next checkpoint, a land with no route, hazards in another kind's colour).
// Then the shipped lands' pickups: each stands on solid ground, none inside a wall, and the
// offers stand beside the route rather than on it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/ContentValidator.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/collection/CoinC2.h"
#include "game/collection/GetPointC2.h"
#include "game/collection/GetVehiclePointC2.h"
#include "game/collection/WatchAdsTriggerC2.h"
#include "game/course/CourseContentRules.h"
#include "game/course/RouteHintC2.h"
#include "game/stage/ListWorldDataW.h"
#include "game/stage/StageData.h"
#include "game/stage/WorldDataW.h"
#include "tests/game/course/CourseTestSupport.h"

namespace course::test {
namespace {

// The table holds near misses as well as clear hues: the orange-red #FF5A1F (hue near 16 degrees)
// must read as Kills while the softer orange #E08A4F (near 24) must read as None, and the pale
// #A6ECFF must not pass for Carries.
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
        // A fatal check, so a colour that does not parse ends the test before the optional is
        // dereferenced below.
        ASSERT_TRUE(colour.has_value());
        EXPECT_EQ(ColourKind(*colour), c.kind);
    }
}

// Each test gets a temporary folder of its own and a listener that gathers the engine's error
// lines, which is how the validator's messages reach the expectations.
class CourseContentRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTypesOnce();
        // A writable array rather than a pointer to a literal, because mkdtemp replaces the X's in
        // place with the name it picked.
        char pattern[] = "/tmp/obby-course-rules-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        // The folder's name matters: the expected messages begin with "content/". It is not
        // created here; Write makes it along with the first file.
        root = dir / "content";
        lines = engine::Log::OnLine().Subscribe([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error) errors.emplace_back(line);
        });
    }
    void TearDown() override {
        // Disconnected first, since the subscribed lambda holds `this` and must not be called once
        // the fixture is gone.
        lines.Disconnect();
        std::filesystem::remove_all(dir);
    }

    void Write(const std::string& rel, const std::string& text) {
        std::filesystem::create_directories((root / rel).parent_path());
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before the validator reads it.
        std::ofstream(root / rel) << text;
    }

    std::filesystem::path dir, root;
    // Error lines in the order they were logged; the test compares the whole list, so order counts
    // as well as wording.
    std::vector<std::string> errors;
    engine::Connection lines;
};

// JSON for a drawn box with a solid collider of the same size. `pos` and `size` are JSON arrays as
// text, and `extra` is spliced in after the collider, so it has to start with a comma, as in `,
// {"type": "TrapGround"}`.
std::string Box(const std::string& name, const std::string& pos, const std::string& size,
                const std::string& material, const std::string& extra = "") {
    return R"({"name": ")" + name + R"(", "transform": {"position": )" + pos +
           R"(}, "components": [{"type": "MeshRenderer", "primitive": "Box", "materials": [")" + material +
           R"("], "size": )" + size + R"(}, {"type": "BoxCollider", "size": )" + size + "}" + extra + "]}";
}

// JSON for one route hint. The position is relative to the parent, and as Land gives neither its
// root nor the Route object a transform, it reads as land coordinates.
std::string Hint(const std::string& name, const std::string& mark, const std::string& pos) {
    return R"({"name": ")" + name + R"(", "transform": {"position": )" + pos +
           R"(}, "components": [{"type": "RouteHintC2", "mark": ")" + mark + R"("}]})";
}

/// A land 10 units long on one floor: its checkpoint at the origin, a deadly volume below,
/// `extra` objects and the route `hints`; `ending` is a finish zone or nothing.
std::string Land(const std::string& stage, const std::vector<std::string>& hints,
                 const std::string& extra = "", bool withCheckPoint = true, bool finish = false) {
    std::string route;
    // The comma goes before every hint but the first, since JSON allows no trailing comma.
    for (const std::string& h : hints) route += (route.empty() ? "" : ", ") + h;
    // Without `withCheckPoint` only the Stage's reference "#cp" is dropped; the CheckPoint child
    // stays, which keeps the case down to one fault. The floor is centred at y -0.5 and 1 high, so
    // its top is at y 0, and it covers x -2 to 2 and z -1 to 11.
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
    // The finish trigger is 3 deep around z 8, so it covers z 6.5 to 9.5. A hint at z 8 lies
    // within it; one at z 10.5 is past it yet still over the floor.
    if (finish)
        text += R"(,
        {"name": "Finish", "transform": {"position": [0, 0, 8]},
         "components": [{"type": "TriggerWin"}, {"type": "BoxCollider", "isTrigger": true, "center": [0, 1, 0], "size": [3, 2, 3]}]})";
    if (!extra.empty()) text += ",\n" + extra;
    // With no hints the Route object is left out altogether rather than written with an empty
    // child list.
    if (!hints.empty())
        text += R"(,
        {"name": "Route", "children": [)" +
                route + "]}";
    return text + "]}";
}

// Every case rebuilds the two-land world on disk, runs the validator over it and expects exactly
// the listed errors, so an extra complaint fails a case just as a missing one does.
TEST_F(CourseContentRulesTest, LandsKeepTheirRouteAndTheColourCode) {
    // Shared prefixes for faults found among a land's children. The missing checkpoint is reported
    // under "components:" instead, so that case spells out its whole message.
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
    // One wrong colour can cost two errors: blue trap ground is drawn in another kind's colour and
    // also shows no red. A grey spring costs only the second, as grey belongs to no kind. The red
    // spikes riding the blue lift must raise nothing, because they carry a TrapGround of their
    // own. "Astray" at x 9 is off the floor but within the deadly volume's width (x -15 to 15), so
    // that volume must not count as part of the land. "Short" ends at z 9.5, 2.5 before the next
    // checkpoint at z 12.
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
    // Keys become file names and are the material names quoted in the messages. The same hex
    // values appear in the colour table above, which fixes the kind each one reads as.
    const std::map<std::string, std::string> materials = {
        {"Grey", "#8C8C99"}, {"Blue", "#3A86FF"}, {"Red", "#E03131"}, {"Yellow", "#FFD21F"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case from an empty content folder, so nothing written for an earlier case
        // can affect it.
        std::filesystem::remove_all(root);
        for (const auto& [name, colour] : materials)
            Write("Materials/" + name + ".json", R"({"type": "Material", "color": ")" + colour + R"("})");
        Write("Datas/S1.json", R"({"type": "StageData", "ID": "s1", "ScenePosition": [0, 0, 0]})");
        Write("Datas/S2.json", R"({"type": "StageData", "ID": "s2", "ScenePosition": [0, 0, 12]})");
        // The order of "Datas" makes S2 the land after S1 and the last of the world, which the
        // route-end cases rely on.
        Write("Datas/World.json", R"({"type": "WorldDataW", "ID": "w", "Datas": ["Datas/S1", "Datas/S2"]})");
        Write("StagesNew/S1.json", c.land1);
        Write("StagesNew/S2.json", c.land2);
        // Cleared right before the run, so the list holds this case's lines alone.
        errors.clear();
        const int count = engine::ContentValidator::Run(root.string());
        EXPECT_EQ(errors, c.expected);
        // The returned count is checked apart from the log, so the two cannot drift away from each
        // other.
        EXPECT_EQ(count, static_cast<int>(c.expected.size()));
    }
}

// -- The shipped lands' pickups ---------------------------------------------------------------

/// A solid box of a land, as its world transform places it.
struct SolidBox {
    // Not owned: a SolidBox is usable only while the land it was read from stays loaded.
    const engine::Transform* transform;
    engine::Vec3 center, half;
    /// The point in the box's own frame, relative to its centre.
    engine::Vec3 Local(engine::Vec3 world) const { return transform->InverseTransformPoint(world) - center; }
    // `margin` shrinks the box on every side. With half.y 0.5 and margin 0.05 a point counts as
    // inside only below 0.45, so a pickup resting on the top face is not taken to be in the box.
    bool Holds(engine::Vec3 world, float margin = 0.f) const {
        const engine::Vec3 p = Local(world);
        return std::abs(p.x) < half.x - margin && std::abs(p.y) < half.y - margin &&
               std::abs(p.z) < half.z - margin;
    }
    /// Height of `world` above the box's top face when it stands over the face, else a negative.
    float HeightAbove(engine::Vec3 world) const {
        const engine::Vec3 p = Local(world);
        // Points beside the face give -1, and points under the top give a negative too;
        // checkGround turns down both because it accepts nothing below -0.05.
        if (std::abs(p.x) > half.x || std::abs(p.z) > half.z) return -1.f;
        return p.y - half.y;
    }
};

/// Horizontal distance from `p` to the segment a-b.
float FlatDistanceToSegment(engine::Vec3 p, engine::Vec3 a, engine::Vec3 b) {
    const engine::Vec2 q(p.x, p.z), u(a.x, a.z), v(b.x, b.z);
    const engine::Vec2 d = v - u;
    const float len2 = glm::dot(d, d);
    // `t` is the projection of the point on the segment, clamped to its ends; a zero-length
    // segment takes 0, avoiding a division by zero. For a (0,0,0), b (0,0,10) and p (2,0,12),
    // 120/100 is clamped to 1 and the distance is measured to b, about 2.83.
    const float t = len2 > 0.f ? std::clamp(glm::dot(q - u, d) / len2, 0.f, 1.f) : 0.f;
    return glm::length(q - (u + d * t));
}

TEST(ShippedLands, PickupsStandOnTheGroundAndOffersBesideTheRoute) {
    RegisterTypesOnce();
    engine::Resources::SetContentRoot(std::string(OBBY_SOURCE_DIR) + "/content");
    const auto worlds = engine::Resources::Load<ListWorldDataW>("Datas/_List/Worlds");
    ASSERT_TRUE(worlds);
    int lands = 0, coins = 0, offers = 0;
    for (const auto& world : worlds->Datas) {
        ASSERT_TRUE(world);
        for (const auto& stage : world->Datas) {
            ASSERT_TRUE(stage);
            SCOPED_TRACE(stage->LandPath());
            // The loaded land is examined directly, without instantiating a copy, so the positions
            // below are those of the template.
            engine::GameObject* land = engine::Resources::Load<engine::GameObject>(stage->LandPath());
            ASSERT_NE(land, nullptr);
            ++lands;
            std::vector<SolidBox> solids;
            for (const engine::BoxCollider* box : land->GetComponentsInChildren<engine::BoxCollider>(true))
                if (!box->isTrigger())
                    solids.push_back({box->transform(), box->center(), box->size() * 0.5f});
            // The order of this list is taken as the order in which the route is walked; the leg
            // check further down joins neighbours in it.
            const std::vector<RouteHintC2*> hints = land->GetComponentsInChildren<RouteHintC2>(true);
            bool flies = false;
            for (const RouteHintC2* h : hints) flies = flies || h->mark == RouteMark::Fly;

            // Every pickup has a floor within `reach` below it and stands in no solid box.
            auto checkGround = [&](const engine::Component* pickup, float reach) {
                const engine::Vec3 at = pickup->transform()->position();
                bool grounded = false;
                for (const SolidBox& box : solids) {
                    // Otherwise a pickup floating in the air could count its own child box as the
                    // ground beneath it.
                    if (box.transform->IsChildOf(pickup->transform())) continue;  // its own stand
                    EXPECT_FALSE(box.Holds(at, 0.05f)) << pickup->gameObject()->name() << " stands inside "
                                                       << box.transform->gameObject()->name();
                    const float h = box.HeightAbove(at);
                    // A pickup may sink 0.05 into its floor. A height of 1.0 passes with the
                    // coins' reach of 1.2 but fails with the offers' 0.1. The loop does not stop
                    // at the first floor found, as the remaining boxes still need the inside
                    // check.
                    grounded = grounded || (h >= -0.05f && h <= reach);
                }
                return grounded;
            };
            for (const CoinC2* coin : land->GetComponentsInChildren<CoinC2>(true)) {
                ++coins;
                // Coins on flight waypoints float on purpose; every other coin hangs at chest height.
                bool onFlight = false;
                for (const RouteHintC2* h : hints)
                    onFlight = onFlight || (h->mark == RouteMark::Fly &&
                                            glm::distance(h->transform()->position(),
                                                          coin->transform()->position()) < 0.1f);
                // Coins within 0.1 of a Fly hint skip checkGround as a whole, so they are not
                // tested for standing inside a box either.
                if (!onFlight) {
                    EXPECT_TRUE(checkGround(coin, 1.2f)) << coin->gameObject()->name() << " floats";
                }
            }
            std::vector<const engine::Component*> stands;
            // Vehicle points are dropped only in lands whose route has a Fly hint; there they miss
            // the ground check and the route check alike. Elsewhere they are held to the same
            // rules as other points.
            for (const GetPointC2* point : land->GetComponentsInChildren<GetPointC2>(true))
                // The vehicle a flying route boards stands on the route itself.
                if (!(flies && dynamic_cast<const GetVehiclePointC2*>(point))) stands.push_back(point);
            for (const WatchAdsTriggerC2* pad : land->GetComponentsInChildren<WatchAdsTriggerC2>(true))
                stands.push_back(pad);
            for (const engine::Component* stand : stands) {
                ++offers;
                EXPECT_TRUE(checkGround(stand, 0.1f)) << stand->gameObject()->name() << " floats";
                // Its trigger (1.8 wide; the pad's 1.6) stays clear of the character (radius 0.4)
                // walking the straight legs of the route.
                engine::Vec3 from = land->transform()->position();
                // The first leg runs from the land's own position to the first hint, and each
                // later one from hint to hint. Heights are ignored, so a stand above or below a
                // leg still counts as on it.
                for (const RouteHintC2* h : hints) {
                    const engine::Vec3 to = h->transform()->position();
                    // Half the 1.8 trigger plus the character's radius gives 1.3: a stand 1.5 from
                    // a leg passes and one at 1.2 fails. The narrower pad is held to the same
                    // distance.
                    EXPECT_GT(FlatDistanceToSegment(stand->transform()->position(), from, to), 0.9f + 0.4f)
                        << stand->gameObject()->name() << " stands on the route to "
                        << h->gameObject()->name();
                    from = to;
                }
            }
        }
    }
    // These counts keep the test from passing without having looked at anything, for instance with
    // an empty world list or lands that hold no pickups.
    EXPECT_GT(lands, 0);
    EXPECT_GT(coins, 0);
    EXPECT_GT(offers, 0);
    // Comes last because the collected boxes, hints and stands point into the loaded lands.
    engine::Resources::UnloadAll();
}

}  // namespace
}  // namespace course::test
