#pragma once
// Registration of the physics module's content types; the app calls it once at start.
namespace engine {

/// Components BoxCollider, SphereCollider, CapsuleCollider, MeshCollider and CharacterController
/// (with Collider's "isTrigger"), the structs MeshColliderPart and MeshTriangle, and the enums
/// CapsuleDirection and MeshPartShape. Safe to call more than once.
void RegisterPhysicsTypes();

}  // namespace engine
