#pragma once
// Puts a model on its object: when it wakes it builds the model's tree under the object, unless
// the tree is already there (a copy of a built model arrives with its parts). Answers lookups of
// joints and attachment points by name.
//
//   { "type": "ModelInstance", "model": "Models/CharacterRed" }
#include <string_view>
#include <vector>

#include "engine/anim/ModelAsset.h"
#include "engine/core/Component.h"

namespace engine {

class ModelInstance : public Component {
public:
    /// The model (or skin variant) to build.
    AssetRef<ModelAsset> model;

    /// Builds the model if it is not built yet; false when there is no model to build.
    bool Build();
    /// The root node's object (a child of this object), or nullptr before building.
    Transform* rigRoot() const;
    /// A node (joint or attachment point) of the built tree by name, or nullptr.
    Transform* FindNode(std::string_view name) const;
    /// The attachment points of the model, in model order (built tree only).
    std::vector<Transform*> AttachmentPoints() const;

    void Awake() override { Build(); }
};

}  // namespace engine
