/*
 * Rewrites a template's JSON with points or steps computed by the game's own components. Run reads
 * the document, has the store build the same template as live objects, and pairs the two trees in
 * an EntryMap. RunRoute or RunSpiral then takes positions from the live side and stores them in
 * the JSON side. The Session carries both, along with the report lines. The file is written only
 * after the whole action has succeeded, so a failure halfway leaves it as it was.
 */
#include "tools/routetool/RouteTool.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>
#include <unordered_map>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/course/BasePointCreator.h"
#include "game/course/BizierRouteObby.h"
#include "game/course/MoveObjectParkour.h"
#include "game/course/ShipC2.h"
#include "game/course/SpiralSortC2.h"

namespace obby::routetool {

using engine::GameObject;
using engine::Transform;
using engine::Vec3;
using nlohmann::json;

namespace {

// -- Writing JSON the way content files are written ------------------------------------------

/// One line, with a space after each comma and colon.
std::string Flat(const json& v) {
    // Scalars, and the keys below, go through dump() for their quotes and escapes.
    if (!v.is_structured()) return v.dump();
    std::string out = v.is_object() ? "{" : "[";
    bool first = true;
    for (auto it = v.begin(); it != v.end(); ++it) {
        if (!first) out += ", ";
        first = false;
        if (v.is_object()) out += json(it.key()).dump() + ": ";
        out += Flat(*it);
    }
    return out + (v.is_object() ? "}" : "]");
}

void Format(const json& v, int indent, int width, std::string& out) {
    const std::string flat = Flat(v);
    // A value is broken over lines only when it does not fit, and each child is then judged again.
    // At width 10, {"a": [1, 2]} has 13 characters and is split, while [1, 2] at indent 2 needs 8
    // and stays whole. The key in front of a value is not counted.
    if (!v.is_structured() || v.empty() || indent + static_cast<int>(flat.size()) <= width) {
        out += flat;
        return;
    }
    const std::string pad(static_cast<size_t>(indent) + 2, ' ');
    const bool isObject = v.is_object();
    out += isObject ? "{\n" : "[\n";
    bool first = true;
    for (auto it = v.begin(); it != v.end(); ++it) {
        if (!first) out += ",\n";
        first = false;
        out += pad;
        if (isObject) out += json(it.key()).dump() + ": ";
        Format(*it, indent + 2, width, out);
    }
    out += "\n" + std::string(static_cast<size_t>(indent), ' ') + (isObject ? "}" : "]");
}

json Floats(Vec3 v) {
    // Rounded to a thousandth of a unit: designers read these files, and a millimetre is finer
    // than anything placed in a land.
    auto r = [](float f) {
        // Worked out in double so the text stays short: 0.1f widens to 0.10000000149, and rounding
        // brings it back to 0.1.
        const double d = std::round(static_cast<double>(f) * 1000.0) / 1000.0;
        return d == 0.0 ? 0.0 : d;  // no "-0.0"
    };
    return json::array({r(v.x), r(v.y), r(v.z)});
}

// -- The template file and its live copy ------------------------------------------------------

/// Pairs each live object of the built template with its entry in the file. Entries of nested
/// templates are not in the file: their objects have no entry.
class EntryMap {
public:
    void Build(json& entry, GameObject* go) {
        // Keeps raw pointers into the JSON tree. They hold only while the arrays containing the
        // entries are neither resized nor replaced, so pair the trees after the document is in its
        // final place.
        entries_[go] = &entry;
        auto children = entry.find("children");
        if (children == entry.end() || !children->is_array()) return;
        // A nested template's own children come first; the entry's added children follow.
        const int live = go->transform()->childCount();
        const int added = static_cast<int>(children->size());
        // With three children from a nested template and two added in the file, there are five
        // live ones and the offset is 3, so the file's child 0 pairs with live child 3.
        const int offset = live - added;
        if (offset < 0) return;  // the build failed for some of them: leave them unpaired
        for (int i = 0; i < added; ++i)
            Build((*children)[static_cast<size_t>(i)], go->transform()->GetChild(offset + i)->gameObject());
    }
    // Null means that the object has no entry to edit, and callers must handle that.
    json* Find(const GameObject* go) const {
        auto it = entries_.find(go);
        return it == entries_.end() ? nullptr : it->second;
    }

private:
    std::unordered_map<const GameObject*, json*> entries_;
};

void CollectIds(const json& entry, std::set<std::string>& ids) {
    if (!entry.is_object()) return;
    // Ids of objects and of components go into one set, since a new point's id must differ from
    // both.
    if (auto id = entry.find("id"); id != entry.end() && id->is_string()) ids.insert(id->get<std::string>());
    if (auto comps = entry.find("components"); comps != entry.end() && comps->is_array())
        for (const json& c : *comps)
            if (auto id = c.find("id"); id != c.end() && id->is_string()) ids.insert(id->get<std::string>());
    if (auto children = entry.find("children"); children != entry.end() && children->is_array())
        for (const json& c : *children) CollectIds(c, ids);
}

/// The k-th component entry of `typeName` in an object entry, where k counts the components of
/// that registered type on the live object before `component`.
json* ComponentEntry(json& entry, const engine::Component& component) {
    const std::string typeName = component.typeName();
    int k = 0;
    for (const auto& c : component.gameObject()->components()) {
        if (c.get() == &component) break;
        if (typeName == c->typeName()) ++k;
    }
    auto comps = entry.find("components");
    if (comps == entry.end() || !comps->is_array()) return nullptr;
    for (json& c : *comps)
        if (c.value("type", "") == typeName && k-- == 0) return &c;
    return nullptr;
}

// The entry map points into root, so a Session must not be copied or have its root reassigned once
// the map is built. It also refers to the caller's options and must not outlive them.
struct Session {
    const Options& options;
    Result result;
    json root;
    EntryMap entries;
    GameObject* live = nullptr;
    std::string file;

    // Returns false so that a caller can report and leave in one statement.
    bool Fail(std::string line) {
        result.ok = false;
        result.lines.push_back(std::move(line));
        return false;
    }
    std::string Where() const { return options.templatePath; }
};

/// The creators of a template: a name for the report, the object, pointParents, reversePath,
/// pointTag and the sampling.
struct Creator {
    const char* kind;
    GameObject* object;
    Transform* pointParents;
    bool reversePath;
    std::string pointTag;
    // Holds a pointer to the live component, so it may be called only while the template is
    // loaded.
    std::function<std::vector<Vec3>()> sample;
};

std::vector<Creator> FindCreators(GameObject* root) {
    // The two component types are turned into one record here, which lets RunRoute treat them
    // alike. Creators of the first type come first, and so do their report lines.
    std::vector<Creator> out;
    for (BasePointCreator* c : root->GetComponentsInChildren<BasePointCreator>(true))
        out.push_back({c->typeName(), c->gameObject(), c->pointParents, c->reversePath, c->pointTag,
                       [c] { return c->GetPath(); }});
    for (BizierRouteObby* c : root->GetComponentsInChildren<BizierRouteObby>(true))
        out.push_back({c->typeName(), c->gameObject(), c->pointParents, c->reversePath, c->pointTag,
                       [c] { return c->GetPath(); }});
    return out;
}

/// Sets a list of point references in the mover's component entry.
template <class Mover>
int LinkMovers(Session& s, Transform* parent, Transform* Mover::*parentField, const char* listField,
               const json& refs) {
    int linked = 0;
    for (Mover* m : s.live->GetComponentsInChildren<Mover>(true)) {
        // The member pointer is needed because the mover types name this field differently. Only
        // movers that follow the very parent being filled are changed.
        if (m->*parentField != parent) continue;
        json* entry = s.entries.Find(m->gameObject());
        json* comp = entry ? ComponentEntry(*entry, *m) : nullptr;
        // Reported without failing: the points are still valid, and only this mover's list is left
        // for the user to set.
        if (!comp) {
            s.result.lines.push_back(
                engine::Format("{}: {} on '{}' is inside a nested template; set its {} by hand", s.Where(),
                               m->typeName(), m->gameObject()->name(), listField));
            continue;
        }
        (*comp)[listField] = refs;
        ++linked;
    }
    return linked;
}

bool RunRoute(Session& s) {
    std::set<std::string> ids;
    // Gathered once and kept up to date as points are replaced, so two creators in one run cannot
    // give out the same id.
    CollectIds(s.root, ids);
    int done = 0;
    for (const Creator& c : FindCreators(s.live)) {
        if (!s.options.creator.empty() && c.object->name() != s.options.creator) continue;
        const std::string who = engine::Format("{} '{}'", c.kind, c.object->name());
        if (!c.pointParents) return s.Fail(engine::Format("{}: {}: pointParents is not set", s.Where(), who));
        // The points become children of this entry and their ids are built from its id, so both
        // are required.
        json* parentEntry = s.entries.Find(c.pointParents->gameObject());
        const std::string parentId = parentEntry ? parentEntry->value("id", "") : "";
        if (!parentEntry || parentId.empty())
            return s.Fail(engine::Format("{}: {}: pointParents must be an entry of this file with an id",
                                         s.Where(), who));

        std::vector<Vec3> path = c.sample();
        if (path.empty())
            return s.Fail(engine::Format("{}: {}: no points (see the error above)", s.Where(), who));
        // Done before numbering, so ids, names and the movers' references all follow the reversed
        // order.
        if (c.reversePath) std::reverse(path.begin(), path.end());

        // The old points go; their ids may be used again.
        if (auto old = parentEntry->find("children"); old != parentEntry->end()) {
            // Without this a second run would fail on its own output: a parent "path" with three
            // points already owns path_0 to path_2. Ids nested deeper in the old children are
            // released as well.
            std::set<std::string> oldIds;
            for (const json& child : *old) CollectIds(child, oldIds);
            for (const std::string& id : oldIds) ids.erase(id);
        }
        // Built in full before it replaces the old array. Every existing child of the parent goes,
        // including any that was not a point.
        json children = json::array();
        json refs = json::array();
        for (size_t k = 0; k < path.size(); ++k) {
            const std::string id = engine::Format("{}_{}", parentId, k);
            // Here the id belongs to something outside the old points. Stopping is harmless to the
            // file, since the edits so far exist only in memory.
            if (ids.count(id))
                return s.Fail(
                    engine::Format("{}: {}: id '{}' is already used in the file", s.Where(), who, id));
            ids.insert(id);
            json point = {{"id", id}, {"name", engine::Format("Point {}", k)}};
            if (!c.pointTag.empty()) point["tag"] = c.pointTag;
            // Sampled points are turned into the parent's local space, because a child's position
            // in the file is relative to its parent.
            point["transform"] = {{"position", Floats(c.pointParents->InverseTransformPoint(path[k]))}};
            children.push_back(std::move(point));
            refs.push_back("#" + id);
        }
        (*parentEntry)["children"] = std::move(children);
        // Runs even when no mover follows this parent; the count in the report is then 0.
        const int linked =
            LinkMovers<MoveObjectParkour>(s, c.pointParents, &MoveObjectParkour::pointParent, "points",
                                          refs) +
            LinkMovers<ShipC2>(s, c.pointParents, &ShipC2::movePointParent, "movePoints", refs);
        s.result.lines.push_back(engine::Format("{}: {}: {} points under '{}', {} mover(s) linked", s.Where(),
                                                who, path.size(), c.pointParents->gameObject()->name(),
                                                linked));
        ++done;
    }
    // Treated as an error so that a misspelt creator name does not pass as success.
    if (done == 0)
        return s.Fail(s.options.creator.empty()
                          ? engine::Format("{}: no point creator in the template", s.Where())
                          : engine::Format("{}: no point creator on an object named '{}'", s.Where(),
                                           s.options.creator));
    return true;
}

bool RunSpiral(Session& s) {
    int done = 0;
    for (SpiralSortC2* spiral : s.live->GetComponentsInChildren<SpiralSortC2>(true)) {
        json* entry = s.entries.Find(spiral->gameObject());
        // The empty iterator is only a placeholder; the test below checks entry first and never
        // compares it.
        auto children = entry ? entry->find("children") : json::iterator{};
        Transform* t = spiral->transform();
        // Equal counts mean that no step comes from a nested template, so index i names the same
        // step in the file and in the live object.
        if (!entry || children == entry->end() || static_cast<int>(children->size()) != t->childCount())
            return s.Fail(engine::Format("{}: SpiralSortC2 '{}': its steps must be entries of this file",
                                         s.Where(), spiral->gameObject()->name()));
        // Moves the live steps, so it has to run before their positions are read below.
        spiral->Sort();
        for (int i = 0; i < t->childCount(); ++i) {
            json& step = (*children)[static_cast<size_t>(i)];
            // Created if the step has none. Only position and rotation are overwritten, so other
            // transform fields keep their values.
            json& tr = step["transform"];
            tr["position"] = Floats(t->GetChild(i)->localPosition());
            // Computed from the index and not wrapped: a stepAngle of 30 gives step 3 a turn of 90
            // and step 13 one of 390.
            tr["rotation"] = Floats({0.f, spiral->stepAngle * static_cast<float>(i), 0.f});
        }
        s.result.lines.push_back(engine::Format("{}: SpiralSortC2 '{}': {} steps laid out", s.Where(),
                                                spiral->gameObject()->name(), t->childCount()));
        ++done;
    }
    if (done == 0) return s.Fail(engine::Format("{}: no SpiralSortC2 in the template", s.Where()));
    return true;
}

}  // namespace

std::string FormatJson(const json& value, int width) {
    std::string out;
    Format(value, 0, width, out);
    // Ends the text with a newline, which Format leaves out because it also writes nested values.
    out += "\n";
    return out;
}

Result Run(const Options& options) {
    Session s{options, {}, {}, {}, nullptr, {}};
    // Checked before anything is loaded, so a mistyped action costs no work and leaves the store
    // alone.
    if (options.action != "route" && options.action != "spiral") {
        s.Fail(engine::Format("unknown action '{}' (route or spiral)", options.action));
        return s.result;
    }
    engine::ResourceStore& store = engine::Resources::store();
    auto doc = store.ReadDocument(options.templatePath);
    if (!doc || !doc->json) {
        s.Fail(engine::Format("{}: no such template (or it is not valid JSON)", options.templatePath));
        return s.result;
    }
    s.file = doc->filePath;
    // A copy, so edits do not reach the document held by the store.
    s.root = *doc->json;

    // The template as the game builds it, so world positions and references are the game's.
    const int errorsBefore = store.errorCount();
    GameObject* original = store.LoadTemplate(options.templatePath);
    bool ok = original && store.errorCount() == errorsBefore;
    if (!ok)
        s.Fail(engine::Format("{}: the template has content errors (see above); nothing written",
                              options.templatePath));
    if (ok) {
        s.live = original;
        // Must follow the copy into root, since the map stores pointers into it.
        s.entries.Build(s.root, s.live);
        ok = options.action == "route" ? RunRoute(s) : RunSpiral(s);
    }
    // A dry run has done all the same work and reports the same lines up to here; it only skips
    // the write.
    if (ok && !options.dryRun) {
        std::ofstream out(s.file, std::ios::binary | std::ios::trunc);
        out << FormatJson(s.root);
        if (!out) ok = s.Fail(engine::Format("{}: cannot write {}", options.templatePath, s.file));
    }
    // The store caches the old file and its template: forget both.
    engine::Resources::UnloadAll();
    s.result.ok = ok;
    return s.result;
}

}  // namespace obby::routetool
