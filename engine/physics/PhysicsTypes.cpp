/*
 * Describes the physics enums, plain structs and collider components to the component registry, so
 * that each is tied to a text name. Structs bind their fields directly, while components bind a
 * getter and setter pair. Enums and structs are registered first, then Collider, then the
 * components that name it as their base.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

void RegisterPhysicsTypes() {
    ComponentRegistry& r = ComponentRegistry::Get();
    // The strings are independent of the enumerators: renaming one in C++ leaves the registered
    // name as it was.
    r.RegisterEnum<CapsuleDirection>(
        "CapsuleDirection",
        {{"X", CapsuleDirection::X}, {"Y", CapsuleDirection::Y}, {"Z", CapsuleDirection::Z}});
    // The help text of the "shape" field below spells out these same names, so change both
    // together.
    r.RegisterEnum<MeshPartShape>("MeshPartShape", {{"Box", MeshPartShape::Box},
                                                    {"Sphere", MeshPartShape::Sphere},
                                                    {"Capsule", MeshPartShape::Capsule},
                                                    {"Cylinder", MeshPartShape::Cylinder},
                                                    {"Wedge", MeshPartShape::Wedge}});
    // Parts have no setters of their own; a list of them reaches the collider as a whole through
    // SetAuthoredParts.
    r.RegisterStruct<MeshColliderPart>("MeshColliderPart")
        .Field("shape", &MeshColliderPart::shape, "unit shape: Box, Sphere, Capsule, Cylinder or Wedge")
        .Field("position", &MeshColliderPart::position, "in the object's space, units")
        .Field("rotation", &MeshColliderPart::rotation, "Euler degrees")
        .Field("scale", &MeshColliderPart::scale, "of the unit shape; each axis > 0");
    r.RegisterStruct<MeshTriangle>("MeshTriangle")
        .Field("a", &MeshTriangle::a, "corner in the object's space, units")
        .Field("b", &MeshTriangle::b)
        .Field("c", &MeshTriangle::c);

    // isTrigger is bound once here, and the components below name Collider as their base instead
    // of repeating it. Properties go through setters because PhysicsWorld syncs only colliders
    // queued by MarkChanged, by registration or by a transform change; a bare field write queues
    // nothing.
    r.Register<Collider>("Collider")
        .Property("isTrigger", &Collider::isTrigger, &Collider::SetIsTrigger,
                  "not solid: reports OnTriggerEnter/Stay/Exit instead");
    r.Register<BoxCollider, Collider>("BoxCollider")
        .Property("center", &BoxCollider::center, &BoxCollider::SetCenter, "in the object's space, units")
        .Property("size", &BoxCollider::size, &BoxCollider::SetSize,
                  "edge lengths before scaling, units; > 0");
    // SyncCollider passes on absolute scales, so radius 0.5 under scale (1, -4, 2) gives 0.5 * 4 =
    // 2 units.
    r.Register<SphereCollider, Collider>("SphereCollider")
        .Property("center", &SphereCollider::center, &SphereCollider::SetCenter,
                  "in the object's space, units")
        .Property("radius", &SphereCollider::radius, &SphereCollider::SetRadius,
                  "units before scaling (by the largest axis); > 0");
    // Height counts both caps: height 2 with radius 0.5 leaves 2 - 2 * 0.5 = 1 unit between the
    // sphere centres.
    r.Register<CapsuleCollider, Collider>("CapsuleCollider")
        .Property("center", &CapsuleCollider::center, &CapsuleCollider::SetCenter,
                  "in the object's space, units")
        .Property("radius", &CapsuleCollider::radius, &CapsuleCollider::SetRadius,
                  "units before scaling; > 0")
        .Property("height", &CapsuleCollider::height, &CapsuleCollider::SetHeight,
                  "full length including the caps, units before scaling; > 0")
        .Property("direction", &CapsuleCollider::direction, &CapsuleCollider::SetDirection,
                  "the object axis it runs along");
    // The getter is authoredTriangles, the counterpart of its setter, and not triangles(), which
    // the debug view draws.
    r.Register<MeshCollider, Collider>("MeshCollider")
        .Property("parts", &MeshCollider::parts, &MeshCollider::SetAuthoredParts,
                  "primitive parts the mesh is made of")
        .Property("triangles", &MeshCollider::authoredTriangles, &MeshCollider::SetAuthoredTriangles,
                  "the mesh as triangles, when it is not made of parts");
    using CC = CharacterController;
    // The base is Collider, not CapsuleCollider, so center, radius and height are bound again here
    // and edits to the capsule's entries do not carry over.
    r.Register<CharacterController, Collider>("CharacterController")
        .Property("center", &CC::center, &CC::SetCenter, "capsule centre in the object's space, units")
        .Property("radius", &CC::radius, &CC::SetRadius, "units before scaling; > 0")
        .Property("height", &CC::height, &CC::SetHeight, "full height including the caps, units; > 0")
        .Property("skinWidth", &CC::skinWidth, &CC::SetSkinWidth,
                  "air kept to surfaces, units; below the radius")
        .Property("slopeLimit", &CC::slopeLimit, &CC::SetSlopeLimit, "steepest walkable slope, degrees 0..90")
        .Property("stepOffset", &CC::stepOffset, &CC::SetStepOffset,
                  "tallest step climbed from the ground, units");
}

}  // namespace engine
