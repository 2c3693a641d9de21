#pragma once
// Draws a mesh (a built-in primitive or a mesh of its own) with one or more materials; each
// material draws the whole mesh once, in order.
//
// Materials are shared: sharedMaterial()/SetSharedMaterial() read and assign the asset that
// many renderers may use. material()/materials() give this renderer its own copies, made on the
// first call (later calls return the same copies), so a change there (a glass pane fading out)
// touches only this renderer. Assigning a shared material again drops the copy of that slot.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"

namespace engine {

template <class T>
class RenderList;

class MeshRenderer : public Component, private TransformChangeListener {
public:
    /// The built-in shape drawn when no mesh of its own is set.
    PrimitiveType primitive = PrimitiveType::Box;
    /// Scales the mesh in the object's local space (a 4 x 0.5 x 4 platform without scaling
    /// the object's children).
    Vec3 size{1.f};

    /// The mesh drawn: its own if set, else the primitive's.
    const Mesh& mesh() const;
    void SetMesh(std::shared_ptr<const Mesh> mesh);
    const std::shared_ptr<const Mesh>& customMesh() const { return customMesh_; }

    // -- Materials ----------------------------------------------------------------------
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return slots_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    /// The first slot's material (nullptr when there is none).
    Material* sharedMaterial() const { return slots_.empty() ? nullptr : slots_[0].get(); }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    /// This renderer's own copy of the first slot (made on first use; a slot is added if
    /// there is none).
    Material* material();
    /// This renderer's own copies of every slot.
    std::vector<Material*> materials();
    /// Puts `material` in the first slot as this renderer's own (no copy is made of it).
    void SetMaterial(std::shared_ptr<Material> material);
    int materialCount() const { return static_cast<int>(slots_.size()); }

    /// The box around the drawn mesh in world space.
    Bounds worldBounds() const;
    /// Object-to-world matrix including `size`.
    Mat4 localToWorldWithSize() const;

    /// Where the mesh is drawn: its object-to-world matrix (with `size`) and world box. Worked
    /// out again only when the transform, `size` or the mesh changed since the last call, so a
    /// renderer that does not move costs a comparison per frame.
    struct Placement {
        Mat4 model{1.f};
        Bounds bounds;
        /// Inverse transpose of the model's upper 3x3 (for normals), as three columns.
        Vec4 normal0{1, 0, 0, 0}, normal1{0, 1, 0, 0}, normal2{0, 0, 1, 0};
    };
    const Placement& placement() const;

    void OnEnable() override;
    void OnDisable() override;

    /// Increases each time a renderer is enabled: the order renderers were submitted in, which
    /// draws keep where nothing else decides.
    std::uint64_t enableOrder() const { return enableOrder_; }

private:
    friend class RendererGrid;
    template <class>
    friend class RenderList;
    void OnTransformChanged(Transform& transform) override;

    // Its place in the RendererGrid, and its box when the grid last looked.
    enum class GridState : std::uint8_t { Out, Moving, InCell };
    GridState gridState_ = GridState::Out;
    std::uint32_t gridCell_ = 0, gridSlot_ = 0;
    int gridStill_ = 0;
    Bounds gridBounds_;
    std::uint64_t enableOrder_ = 0;
    size_t renderListSlot_ = static_cast<size_t>(-1);  // its place in RenderList<MeshRenderer>
    inline static std::uint64_t sEnableCounter = 0;

    std::shared_ptr<const Mesh> customMesh_;
    std::vector<std::shared_ptr<Material>> slots_;
    std::vector<bool> owned_;  // slot holds this renderer's own copy
    // placement() and what it was worked out from.
    mutable Placement placement_;
    mutable std::uint32_t placedTransformVersion_ = 0;
    mutable const Mesh* placedMesh_ = nullptr;
    mutable std::uint32_t placedMeshVersion_ = 0;
    mutable Vec3 placedSize_{0.f};
};

/// A material for renderers that have none: plain white, lit.
const std::shared_ptr<Material>& DefaultMaterial();

}  // namespace engine
