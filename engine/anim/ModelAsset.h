#pragma once
// A character or prop model as content: a tree of nodes (joints and attachment points) carrying
// primitive parts with colours, stored in content/Models/<name>.json as a record:
//
//   { "type": "ModelAsset",
//     "palette": [ { "name": "skin", "color": "#F6C7A1" }, { "name": "shirt", "color": "#3D8BFF" } ],
//     "root": { "name": "Root",
//               "children": [ { "name": "Hips", "position": [0, 0.9, 0],
//                               "parts": [ { "shape": "Box", "size": [0.5, 0.3, 0.3], "material": "pants" }
//                               ], "children": [ ... ] },
//                             { "name": "Hat", "attachment": true, "position": [0, 1.9, 0] } ] } }
//
// Node positions and rotations (Euler degrees) are local to the parent node; joints rest with
// the rotation given here, and animation clips turn them relative to it. A part is a child
// object with a MeshRenderer of the primitive shape at `size` (Box 1 x 1 x 1, Sphere diameter
// 1, Capsule and Cylinder 1 wide and 2 tall, Wedge), coloured by its palette `material` or its
// own `color`. Attachment points are nodes marked "attachment" (hats, glasses, vehicle slots).
//
// A variant (a skin: ModelVariant) names another model as its `base` and only overrides palette
// colours:
//   { "type": "ModelVariant", "base": "Models/Character", "palette": [ { "name": "shirt", "color": "#E84855"
//   } ] }
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetRef.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Primitives.h"

namespace engine {

class Material;

struct ModelPart {
    /// Object name; default "<node>_<Shape><index>".
    std::string name;
    PrimitiveType shape = PrimitiveType::Box;
    /// Size of the shape, units (see the header comment for each shape's unit size).
    Vec3 size{1.f};
    /// Local to the node, units.
    Vec3 position{0.f};
    /// Local to the node (Euler degrees in content).
    Quat rotation{1.f, 0.f, 0.f, 0.f};
    /// Palette entry colouring it; empty: `color`.
    std::string material;
    Color color = Color::White();
};

struct ModelNode {
    std::string name;
    /// Local to the parent node, units.
    Vec3 position{0.f};
    /// Rest rotation, local to the parent node (Euler degrees in content).
    Quat rotation{1.f, 0.f, 0.f, 0.f};
    /// A point other models are attached to (hat, glasses, vehicle slots).
    bool attachment = false;
    std::vector<ModelPart> parts;
    std::vector<ModelNode> children;
};

struct ModelColor {
    std::string name;
    Color color = Color::White();
};

class ModelAsset : public Asset {
public:
    std::vector<ModelColor> palette;
    ModelNode root;

    /// The node tree built for this model (a variant's is its base's).
    virtual const ModelNode& EffectiveRoot() const { return root; }
    /// The palette colour of an entry (a variant looks through its base too); white when unknown.
    virtual Color PaletteColor(const std::string& name, bool* found = nullptr) const;
    /// A lit material of a palette entry (or of a plain colour), shared by every model built
    /// from this asset.
    std::shared_ptr<Material> MaterialFor(const ModelPart& part) const;

protected:
    const ModelColor* OwnColor(const std::string& name) const;

private:
    mutable std::unordered_map<std::string, std::shared_ptr<Material>> materials_;
};

/// A colour variant of another model: the base's nodes with some palette entries replaced.
class ModelVariant : public ModelAsset {
public:
    AssetRef<ModelAsset> base;

    const ModelNode& EffectiveRoot() const override;
    Color PaletteColor(const std::string& name, bool* found = nullptr) const override;
};

}  // namespace engine
