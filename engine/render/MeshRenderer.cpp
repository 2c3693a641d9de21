/*
 * Decides what a renderer draws, with which materials and where. Material slots run parallel to
 * flags that say which slots hold this renderer's own copy, so both vectors must change size
 * together. The placement is cached and checked on each call against the transform, mesh and size
 * it was built from. Enabling registers with the render list, the grid and the transform;
 * disabling undoes that in reverse order.
 */
#include "engine/render/MeshRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RendererGrid.h"

namespace engine {

const std::shared_ptr<Material>& DefaultMaterial() {
    // One instance is shared by all callers, which is why material() and materials() clone it for
    // an empty slot instead of handing it out.
    static std::shared_ptr<Material> m =
        Material::Create("Default-Material", Color(0.85f, 0.85f, 0.85f, 1.f));
    return m;
}

const Mesh& MeshRenderer::mesh() const {
    return customMesh_ ? *customMesh_ : PrimitiveMesh(primitive);
}

void MeshRenderer::SetMesh(std::shared_ptr<const Mesh> mesh) {
    customMesh_ = std::move(mesh);
    placedMesh_ = nullptr;  // a new mesh may reuse the old one's address
}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    slots_ = std::move(materials);
    // Assigned slots count as shared again, so the next material() or materials() call clones
    // them.
    owned_.assign(slots_.size(), false);
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (slots_.empty()) {
        slots_.push_back(std::move(material));
        owned_.push_back(false);
        return;
    }
    slots_[0] = std::move(material);
    owned_[0] = false;
}

Material* MeshRenderer::material() {
    if (slots_.empty()) {
        slots_.push_back(nullptr);
        owned_.push_back(false);
    }
    if (!owned_[0]) {
        slots_[0] = (slots_[0] ? slots_[0] : DefaultMaterial())->Clone();
        owned_[0] = true;
    }
    return slots_[0].get();
}

std::vector<Material*> MeshRenderer::materials() {
    std::vector<Material*> out;
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (!owned_[i]) {
            slots_[i] = (slots_[i] ? slots_[i] : DefaultMaterial())->Clone();
            owned_[i] = true;
        }
        // The slot keeps ownership, so the raw pointer is only good while something still holds
        // that material; reassigning the slot may free it.
        out.push_back(slots_[i].get());
    }
    return out;
}

void MeshRenderer::SetMaterial(std::shared_ptr<Material> material) {
    SetSharedMaterial(std::move(material));
    // SetSharedMaterial made slot 0 if there was none, so the index is valid. It also cleared the
    // flag; setting it here stops material() from cloning what was just assigned.
    owned_[0] = true;
}

Mat4 MeshRenderer::localToWorldWithSize() const {
    // glm::scale multiplies on the right, so size acts on the mesh's vertices before the transform
    // does.
    return glm::scale(transform()->localToWorldMatrix(), size);
}

Bounds MeshRenderer::worldBounds() const {
    return placement().bounds;
}

const MeshRenderer::Placement& MeshRenderer::placement() const {
    const Mesh& drawn = mesh();
    const std::uint32_t version = transform()->version();
    // The address catches a switch of primitive or custom mesh, while the mesh version catches
    // SetGeometry on the same object.
    if (version != placedTransformVersion_ || &drawn != placedMesh_ ||
        drawn.version() != placedMeshVersion_ || size != placedSize_) {
        placement_.model = localToWorldWithSize();
        placement_.bounds = drawn.bounds().Transformed(placement_.model);
        // Uneven scale would tilt normals off their surface if they used the model matrix. With a
        // scale of (2, 1, 1), the inverse transpose multiplies a normal's x by 0.5 instead of 2.
        const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(placement_.model)));
        placement_.normal0 = Vec4(n[0], 0.f);
        placement_.normal1 = Vec4(n[1], 0.f);
        placement_.normal2 = Vec4(n[2], 0.f);
        placedTransformVersion_ = version;
        placedMesh_ = &drawn;
        placedMeshVersion_ = drawn.version();
        placedSize_ = size;
    }
    return placement_;
}

void MeshRenderer::OnEnable() {
    // Counts before assigning, so the first renderer enabled gets 1 and 0 means it was never
    // enabled.
    enableOrder_ = ++sEnableCounter;
    RenderList<MeshRenderer>::Add(this);
    RendererGrid::Get().Add(*this);
    transform()->AddChangeListener(this);
}

void MeshRenderer::OnDisable() {
    transform()->RemoveChangeListener(this);
    RendererGrid::Get().Remove(*this);
    RenderList<MeshRenderer>::Remove(this);
}

void MeshRenderer::OnTransformChanged(Transform&) {
    // Only the grid needs telling; placement() notices the move through the transform's version.
    RendererGrid::Get().MarkMoved(*this);
}

}  // namespace engine
