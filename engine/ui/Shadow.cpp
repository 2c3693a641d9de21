#include "engine/ui/Shadow.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UIMesh.h"

namespace engine::ui {

namespace {

/// The copies first, then the graphic's own triangles on top.
void AppendOriginal(const UIMesh& original, UIMesh& out) {
    const auto base = static_cast<std::uint32_t>(out.vertices.size());
    out.vertices.insert(out.vertices.end(), original.vertices.begin(), original.vertices.end());
    for (std::uint32_t i : original.indices) out.indices.push_back(base + i);
}

}  // namespace

void Shadow::AddCopy(UIMesh& source, UIMesh& out, Vec2 offset) const {
    const auto base = static_cast<std::uint32_t>(out.vertices.size());
    for (const UIVertex& v : source.vertices) {
        Color c = effectColor;
        if (useGraphicAlpha) c.a *= v.color.a;
        out.AddVertex(v.position + offset, v.uv, c);
    }
    for (std::uint32_t i : source.indices) out.indices.push_back(base + i);
}

void Shadow::ModifyMesh(UIMesh& mesh) const {
    if (mesh.empty()) return;
    UIMesh out;
    AddCopy(mesh, out, effectDistance);
    AppendOriginal(mesh, out);
    mesh = std::move(out);
}

void Outline::ModifyMesh(UIMesh& mesh) const {
    if (mesh.empty()) return;
    UIMesh out;
    const Vec2 d = effectDistance;
    for (const Vec2 offset : {Vec2(d.x, d.y), Vec2(d.x, -d.y), Vec2(-d.x, d.y), Vec2(-d.x, -d.y)})
        AddCopy(mesh, out, offset);
    AppendOriginal(mesh, out);
    mesh = std::move(out);
}

// The graphic's cached list of effects changes with the components; the layout epoch makes
// canvases look at it again.
void Shadow::OnEnable() {
    RectTransform::BumpLayoutEpoch();
}
void Shadow::OnDisable() {
    RectTransform::BumpLayoutEpoch();
}

}  // namespace engine::ui
