/*
 * Checks course content in two passes that report errors to the content validator. The colour pass
 * takes one file at a time, derives a kind from each object's components and compares it with the
 * hue of the materials that draw it. The route pass needs the whole file list, because it follows
 * a world's stages to their land files and compares the end of one land with the start of the
 * next. RegisterCourseContentRules hooks both in.
 */
#include "game/course/CourseContentRules.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/ContentValidator.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/course/DeadlyStream.h"
#include "game/course/HiddenTrap.h"
#include "game/course/MoveObjectParkour.h"
#include "game/course/RouteHintC2.h"
#include "game/course/SpringBombC2.h"
#include "game/course/SpringC2.h"
#include "game/course/TransporterC2.h"
#include "game/course/Trap.h"
#include "game/course/TrapGround.h"
#include "game/stage/CheckPointC2.h"
#include "game/stage/NextStageGate.h"
#include "game/stage/Stage.h"
#include "game/stage/TriggerWin.h"
#include "game/stage/WorldDataW.h"

using engine::ContentFile;
using engine::ContentValidator;
using engine::Vec3;

// Derives the hue in degrees from the largest channel and the spread between the channels, then
// looks it up in fixed ranges. For (1, 0.8, 0) hi is 1 and chroma is 1, so hue is 60 * 0.8 = 48,
// which is Throws.
HazardColour ColourKind(engine::Color c) {
    const float hi = std::max({c.r, c.g, c.b});
    const float lo = std::min({c.r, c.g, c.b});
    const float chroma = hi - lo;
    // Greys, whites, darks and pastels read as no colour of the code.
    if (hi < 0.35f || chroma / hi < 0.4f) return HazardColour::None;
    float hue;
    // Adding 6 before the fmod keeps the hue from going negative when blue exceeds green: (1, 0,
    // 0.2) gives -0.2 + 6 = 5.8, so 348 degrees and still red.
    if (hi == c.r)
        hue = 60.f * std::fmod((c.g - c.b) / chroma + 6.f, 6.f);
    else if (hi == c.g)
        hue = 60.f * ((c.b - c.r) / chroma + 2.f);
    else
        hue = 60.f * ((c.r - c.g) / chroma + 4.f);
    // Red lies on both sides of 0 degrees, so its test joins two ends of the circle. The ranges
    // leave gaps on purpose for hues that belong to no kind; widening one must not make it overlap
    // its neighbour, since the first match wins.
    if (hue < 20.f || hue >= 335.f) return HazardColour::Kills;
    if (hue >= 40.f && hue < 70.f) return HazardColour::Throws;
    if (hue >= 85.f && hue < 170.f) return HazardColour::Checkpoint;
    if (hue >= 185.f && hue < 255.f) return HazardColour::Carries;
    return HazardColour::None;  // orange, lime, teal, purple, pink
}

std::string_view ColourKindName(HazardColour kind) {
    switch (kind) {
        case HazardColour::Kills:
            return "red (kills)";
        case HazardColour::Checkpoint:
            return "green (checkpoint)";
        case HazardColour::Carries:
            return "blue (carries)";
        case HazardColour::Throws:
            return "yellow (throws)";
        case HazardColour::None:
            break;
    }
    return "no colour of the code";
}

namespace {

/// The kind an object's components make it, and the component that says so.
HazardColour KindOf(const engine::GameObject& object, std::string& what) {
    // Writes the name only when the component is present, so what stays untouched for an object of
    // no kind.
    auto has = [&](auto* component, const char* name) {
        if (component) what = name;
        return component != nullptr;
    };
    // The order of the tests is the priority: an object that has both a Trap and a TransporterC2
    // counts as one that kills. A component type missing from these tests gets no colour check.
    if (has(object.GetComponent<TrapGround>(), "TrapGround") ||
        has(object.GetComponent<DeadlyStream>(), "DeadlyStream") ||
        has(object.GetComponent<Trap>(), "Trap") || has(object.GetComponent<HiddenTrap>(), "HiddenTrap"))
        return HazardColour::Kills;
    if (has(object.GetComponent<TransporterC2>(), "a transporter") ||
        has(object.GetComponent<MoveObjectParkour>(), "MoveObjectParkour"))
        return HazardColour::Carries;
    if (has(object.GetComponent<SpringC2>(), "SpringC2") ||
        has(object.GetComponent<SpringBombC2>(), "SpringBombC2"))
        return HazardColour::Throws;
    if (has(object.GetComponent<CheckPointC2>(), "CheckPointC2")) return HazardColour::Checkpoint;
    return HazardColour::None;
}

/// Renderers that draw `object`: its own and its children's, leaving out children that are
/// objects of a kind themselves (they are checked on their own).
void CollectRenderers(const engine::GameObject& object, bool isRoot,
                      std::vector<const engine::MeshRenderer*>& out) {
    // The root is collected even though it has a kind, since it is the object being checked. A
    // child with a kind ends the descent there, which leaves out its whole subtree.
    std::string ignored;
    if (!isRoot && KindOf(object, ignored) != HazardColour::None) return;
    for (const engine::MeshRenderer* r : object.GetComponents<engine::MeshRenderer>()) out.push_back(r);
    for (const engine::Transform* child : object.transform()->children())
        CollectRenderers(*child->gameObject(), false, out);
}

/// The object's path below the file's root object (scenes: from their top objects).
std::string PathOf(const engine::GameObject& object, const engine::GameObject* root) {
    // Builds the path from the object upwards and leaves the root's own name out: a Spike under
    // Traps under the root gives "Traps/Spike".
    std::string path = object.name();
    for (const engine::Transform* t = object.transform()->parent();
         t && t->gameObject() != root && t->parent(); t = t->parent())
        path = t->gameObject()->name() + "/" + path;
    return path;
}

// Checks one object against its own kind, then goes down to its children. An object of no kind is
// not judged, but its children still are.
void CheckColours(const engine::GameObject& object, const engine::GameObject* root,
                  ContentValidator::Report& report) {
    std::string what;
    const HazardColour kind = KindOf(object, what);
    if (kind != HazardColour::None) {
        std::vector<const engine::MeshRenderer*> renderers;
        CollectRenderers(object, true, renderers);
        // These gather over all renderers of the object: one material in the right colour is
        // enough for ownColour, while each material in another kind's colour is reported by
        // itself.
        bool ownColour = false, anyMaterial = false;
        for (const engine::MeshRenderer* r : renderers)
            for (const auto& material : r->sharedMaterials()) {
                // Empty material slots draw no colour to judge and do not count towards
                // anyMaterial.
                if (!material) continue;
                anyMaterial = true;
                const HazardColour shown = ColourKind(material->GetColor(engine::Material::kBaseColor));
                ownColour |= shown == kind;
                if (shown != HazardColour::None && shown != kind)
                    report.Error("children", engine::Format("\"{}\" ({}) is {}, drawn {} by \"{}\" on \"{}\"",
                                                            PathOf(object, root), what, ColourKindName(kind),
                                                            ColourKindName(shown), material->name(),
                                                            PathOf(*r->gameObject(), root)));
            }
        // Without any material there is nothing to show a colour, so a bare trigger volume passes.
        if (anyMaterial && !ownColour)
            report.Error("children", engine::Format("\"{}\" ({}) shows none of its colour, {}",
                                                    PathOf(object, root), what, ColourKindName(kind)));
    }
    // This visits every child, including those of a kind that CollectRenderers skipped, so each is
    // judged once as its own object.
    for (const engine::Transform* child : object.transform()->children())
        CheckColours(*child->gameObject(), root, report);
}

// Other kinds of file are passed over. A template hands its root on so that paths in messages
// start below it; a scene can have several roots and hands on none.
void CheckColourFile(const ContentFile& file, ContentValidator::Report& report) {
    if (file.kind != ContentFile::Kind::Template && file.kind != ContentFile::Kind::Scene) return;
    for (const engine::GameObject* root : file.roots)
        if (root) CheckColours(*root, file.kind == ContentFile::Kind::Template ? root : nullptr, report);
}

/// The point lies inside the collider's own shape.
bool Encloses(const engine::Collider& collider, Vec3 worldPoint) {
    // Testing in the collider's local space lets the plain box and sphere formulas hold for a
    // moved, turned or scaled object. A point exactly on the surface counts as inside.
    const Vec3 local = collider.transform()->InverseTransformPoint(worldPoint);
    if (auto* box = dynamic_cast<const engine::BoxCollider*>(&collider)) {
        const Vec3 d = glm::abs(local - box->center());
        const Vec3 half = box->size() * 0.5f;
        return d.x <= half.x && d.y <= half.y && d.z <= half.z;
    }
    if (auto* sphere = dynamic_cast<const engine::SphereCollider*>(&collider))
        return glm::length(local - sphere->center()) <= sphere->radius();
    // Colliders of other shapes never enclose a point here, so a trigger built from one does not
    // satisfy the route check.
    return false;
}

// Looks for T anywhere under root, but tests only colliders on the same object as the T; a trigger
// on a child of that object is not considered.
template <class T>
bool InsideTriggerOf(const engine::GameObject& root, Vec3 point) {
    for (const T* owner : root.GetComponentsInChildren<T>(true))
        for (const engine::Collider* c : owner->gameObject()->template GetComponents<engine::Collider>())
            if (c->isTrigger() && Encloses(*c, point)) return true;
    return false;
}

/// Solid ground of a land, as a box around its solid colliders in the land's own frame.
struct Bounds {
    // The box starts inside out, so the first corner sets both ends. A land without solid box
    // colliders keeps it that way, and Contains then refuses any ordinary point.
    Vec3 min{1e30f}, max{-1e30f};
    // The upper side gets twice the margin: with 1.5 and a top at y = 2, a point passes up to y =
    // 5, but below the box only 1.5 units are allowed.
    bool Contains(Vec3 p, float margin) const {
        return p.x >= min.x - margin && p.x <= max.x + margin && p.z >= min.z - margin &&
               p.z <= max.z + margin && p.y >= min.y - margin && p.y <= max.y + 2 * margin;
    }
};

Bounds SolidBounds(const engine::GameObject& root) {
    Bounds b;
    for (const engine::BoxCollider* box : root.GetComponentsInChildren<engine::BoxCollider>(true)) {
        if (box->isTrigger()) continue;
        const Vec3 half = box->size() * 0.5f;
        // The three low bits of i choose the sign on each axis, so i = 5 is the corner +x, -y, +z.
        // All eight are needed because a rotated box may reach its extremes at any of them.
        for (int i = 0; i < 8; ++i) {
            const Vec3 corner = box->center() + Vec3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y,
                                                     i & 4 ? half.z : -half.z);
            const Vec3 p = box->transform()->TransformPoint(corner);
            b.min = glm::min(b.min, p);
            b.max = glm::max(b.max, p);
        }
    }
    return b;
}

// A hint may stand this far beyond the land's solid ground (a jump's landing at its edge).
constexpr float kHintMargin = 1.5f;
// Arrival is judged for a character standing at the point, whose body is above the floor.
const Vec3 kStandingLift{0.f, 0.5f, 0.f};

// Walks each world's stages in order and checks the route hints of each land. Lands are looked up
// by resource path among the files given, so the map's pointers are good only while that list is
// unchanged.
void CheckRoutes(const std::vector<ContentFile>& files, engine::ResourceStore& store) {
    std::map<std::string, const ContentFile*> byPath;
    for (const ContentFile& file : files) byPath[file.resourcePath] = &file;
    for (const ContentFile& worldFile : files) {
        auto* world = dynamic_cast<WorldDataW*>(worldFile.asset.get());
        if (!world) continue;
        for (size_t i = 0; i < world->Datas.size(); ++i) {
            const StageData* stage = world->Datas[i].get();
            if (!stage) continue;
            auto it = byPath.find(stage->LandPath());
            // A stage whose land file is not in the list, or has no root, is passed over without a
            // report from this rule.
            if (it == byPath.end() || it->second->roots.empty() || !it->second->roots.front()) continue;
            const ContentFile& landFile = *it->second;
            // Errors are filed under the land's file, not the world's, as the hints are stored
            // there.
            ContentValidator::Report report(store, landFile);
            const engine::GameObject& root = *landFile.roots.front();
            // The order of this list is taken as the order of the route, with its last entry as
            // the arrival point.
            const std::vector<RouteHintC2*> hints = root.GetComponentsInChildren<RouteHintC2>(true);
            if (hints.empty()) {
                report.Error("children",
                             "the land has no route hints (RouteHintC2 under a \"Route\" object)");
                continue;
            }
            const Bounds bounds = SolidBounds(root);
            // The last hint is left out because the arrival check below judges it. Writing h + 1
            // on the left avoids subtracting from an unsigned size.
            for (size_t h = 0; h + 1 < hints.size(); ++h)
                if (!bounds.Contains(hints[h]->transform()->position(), kHintMargin))
                    report.Error("children", engine::Format("route hint {} (\"{}\") lies outside the land", h,
                                                            hints[h]->gameObject()->name()));
            const Vec3 last = hints.back()->transform()->position() + kStandingLift;
            // A land with a successor must end at that land's checkpoint; the last one must end at
            // a gate or a finish zone.
            if (i + 1 < world->Datas.size()) {
                // The next land's checkpoint, in this land's frame.
                const StageData* next = world->Datas[i + 1].get();
                auto nextIt = next ? byPath.find(next->LandPath()) : byPath.end();
                if (nextIt == byPath.end() || nextIt->second->roots.empty()) continue;
                const engine::GameObject& nextRoot = *nextIt->second->roots.front();
                const engine::Quat here = engine::EulerToQuat(stage->SceneEulerAngles);
                const engine::Quat there = engine::EulerToQuat(next->SceneEulerAngles);
                // Goes from this land's frame to the world and back into the next land's. Without
                // rotation, a last point (0, 0.5, 20) in a land at z = 10 is at z = 30 in the
                // world, and at z = 2 in a next land placed at z = 28.
                const Vec3 world = stage->ScenePosition + here * last;
                const Vec3 inNext = glm::inverse(there) * (world - next->ScenePosition);
                if (!InsideTriggerOf<CheckPointC2>(nextRoot, inNext))
                    report.Error(
                        "children",
                        engine::Format("the last route hint (\"{}\") is not at the next land's checkpoint "
                                       "(stage \"{}\")",
                                       hints.back()->gameObject()->name(), next->ID));
            } else if (!InsideTriggerOf<NextStageGate>(root, last) &&
                       !InsideTriggerOf<TriggerWin>(root, last)) {
                // Reached only when both tests fail; standing in either trigger is enough.
                report.Error(
                    "children",
                    engine::Format("the last route hint (\"{}\") of the world's last land is at neither "
                                   "its gate nor its finish zone",
                                   hints.back()->gameObject()->name()));
            }
        }
    }
}

}  // namespace

// The flag makes later calls do nothing; a second registration would run both rules twice and
// repeat their errors.
void RegisterCourseContentRules() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    ContentValidator::AddRule(CheckColourFile);
    ContentValidator::AddFinalRule(CheckRoutes);
}
