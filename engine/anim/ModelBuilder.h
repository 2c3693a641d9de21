#pragma once
// Builds a model's object tree: one object per node (named as the node, so animators and IK find
// joints by name) and one child object per part with a MeshRenderer of the part's shape, size
// and palette material. The result is an ordinary object tree: it can be copied with Instantiate
// and pooled like any other.
#include "engine/anim/ModelAsset.h"
#include "engine/core/GameObject.h"

namespace engine {

/// Builds `model` under `parent` (or at the scene root); returns the root node's object.
/// Parts whose palette entry is missing are built white and reported once per model and entry.
GameObject* BuildModel(const ModelAsset& model, Transform* parent = nullptr);

}  // namespace engine
