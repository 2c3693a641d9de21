/*
 * Checks the built-in primitive meshes against known extents and volumes, along with the Mesh and
 * Bounds types. One table lists each shape's expected box, volume and tolerance; a single loop
 * tests indices, normals, bounds, winding and volume from it, and the name test walks the same
 * table. The last tests build a mesh by hand to see bad indices dropped, and rotate a box to see
 * its bounds grow.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"

namespace engine {
namespace {

struct PrimitiveCase {
    PrimitiveType type;
    Vec3 min, max;
    /// Enclosed volume for closed solids (0: open surface, not checked).
    float volume;
    // A fraction of the volume, not an absolute amount. Round shapes need a few percent, as their
    // flat facets cut inside the true surface.
    float volumeTolerance;
};

// Volumes follow from a radius of 0.5: the capsule is a cylinder of height 1 plus a full sphere,
// about 0.785 + 0.524 = 1.309, and the wedge is half of the unit box.
const PrimitiveCase kCases[] = {
    {PrimitiveType::Box, Vec3(-0.5f), Vec3(0.5f), 1.f, 1e-4f},
    {PrimitiveType::Sphere, Vec3(-0.5f), Vec3(0.5f), 3.14159265f / 6.f, 0.03f},
    {PrimitiveType::Capsule,
     {-0.5f, -1.f, -0.5f},
     {0.5f, 1.f, 0.5f},
     3.14159265f * 0.25f + 3.14159265f / 6.f,
     0.05f},
    {PrimitiveType::Cylinder, {-0.5f, -1.f, -0.5f}, {0.5f, 1.f, 0.5f}, 3.14159265f * 0.5f, 0.03f},
    {PrimitiveType::Plane, {-5.f, 0.f, -5.f}, {5.f, 0.f, 5.f}, 0.f, 0.f},
    {PrimitiveType::Quad, {-0.5f, -0.5f, 0.f}, {0.5f, 0.5f, 0.f}, 0.f, 0.f},
    {PrimitiveType::Wedge, Vec3(-0.5f), Vec3(0.5f), 0.5f, 1e-4f},
};

TEST(Primitives, CountsNormalsBoundsAndWinding) {
    for (const PrimitiveCase& c : kCases) {
        SCOPED_TRACE(std::string(PrimitiveTypeName(c.type)));
        const Mesh& mesh = PrimitiveMesh(c.type);
        ASSERT_FALSE(mesh.vertices().empty());
        ASSERT_FALSE(mesh.indices().empty());
        EXPECT_EQ(mesh.indices().size() % 3, 0u);
        // An assertion that ends the test, because the winding loop below uses these indices to
        // read the vertex array.
        for (std::uint32_t i : mesh.indices()) ASSERT_LT(i, mesh.vertices().size());
        for (const MeshVertex& v : mesh.vertices()) EXPECT_NEAR(glm::length(v.normal), 1.f, 1e-4f);

        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR(mesh.bounds().min[a], c.min[a], 1e-4f);
            EXPECT_NEAR(mesh.bounds().max[a], c.max[a], 1e-4f);
        }

        // Every triangle winds counter-clockwise about its vertices' normals, and closed solids
        // enclose their volume with outward faces (the divergence theorem gives it positive).
        double volume = 0.0;
        const auto& v = mesh.vertices();
        const auto& idx = mesh.indices();
        for (size_t t = 0; t < idx.size(); t += 3) {
            const Vec3 a = v[idx[t]].position, b = v[idx[t + 1]].position, d = v[idx[t + 2]].position;
            const Vec3 faceNormal = glm::cross(b - a, d - a);
            // Left as a plain sum, since only the sign of the dot product matters. A triangle
            // without area has a zero face normal and fails the strict comparison too.
            const Vec3 vertexNormals = v[idx[t]].normal + v[idx[t + 1]].normal + v[idx[t + 2]].normal;
            EXPECT_GT(glm::dot(faceNormal, vertexNormals), 0.f) << "triangle " << t / 3;
            // Signed volume of the tetrahedron between the origin and the triangle. Faces turned
            // away from the origin add and faces turned towards it subtract, so the total over a
            // closed solid is what it encloses.
            volume += glm::dot(a, glm::cross(b, d)) / 6.0;
        }
        if (c.volume > 0.f) {
            EXPECT_NEAR(volume, c.volume, c.volume * c.volumeTolerance);
        }
    }
}

TEST(Primitives, SharedAndNamed) {
    // Compares addresses: asking twice for one type must return the same mesh object.
    EXPECT_EQ(&PrimitiveMesh(PrimitiveType::Sphere), &PrimitiveMesh(PrimitiveType::Sphere));
    // Six faces with four corners each make 24 vertices, though a box has only 8 corner points.
    // Two triangles a face make the 12 below.
    EXPECT_EQ(PrimitiveMesh(PrimitiveType::Box).vertices().size(), 24u)
        << "a sharp edge needs its own normals";
    EXPECT_EQ(PrimitiveMesh(PrimitiveType::Box).triangleCount(), 12u);
    for (const PrimitiveCase& c : kCases) EXPECT_EQ(PrimitiveTypeFromName(PrimitiveTypeName(c.type)), c.type);
    EXPECT_EQ(PrimitiveTypeFromName("Cube"), PrimitiveType::Box);
    EXPECT_EQ(PrimitiveTypeFromName("Ramp"), PrimitiveType::Wedge);
    EXPECT_FALSE(PrimitiveTypeFromName("Torus"));
}

TEST(Primitives, QuadFacesMinusZAndWedgeRisesTowardsPlusZ) {
    for (const MeshVertex& v : PrimitiveMesh(PrimitiveType::Quad).vertices())
        EXPECT_EQ(v.normal, Vec3(0, 0, -1));
    // The wedge's top edge is at +Z: no vertex at full height has z < 0.5.
    for (const MeshVertex& v : PrimitiveMesh(PrimitiveType::Wedge).vertices())
        if (v.position.y > 0.49f) {
            EXPECT_NEAR(v.position.z, 0.5f, 1e-5f);
        }
}

TEST(Mesh, DropsIndicesThatNameNoVertexAndComputesBounds) {
    std::vector<MeshVertex> verts(3);
    verts[0].position = {0, 0, 0};
    verts[1].position = {1, 0, 0};
    verts[2].position = {0, 2, -1};
    // Read in threes: 0, 1, 2 is kept, 0, 1, 7 goes as a whole because there are only three
    // vertices, and the last 2 starts a triangle that never completes.
    Mesh mesh(verts, {0, 1, 2, 0, 1, 7, 2});
    EXPECT_EQ(mesh.indices().size(), 3u) << "one bad triangle and one partial one are dropped";
    EXPECT_EQ(mesh.bounds().min, Vec3(0, 0, -1));
    EXPECT_EQ(mesh.bounds().max, Vec3(1, 2, 0));
    const std::uint32_t version = mesh.version();
    mesh.SetGeometry(verts, {2, 1, 0});
    EXPECT_GT(mesh.version(), version);
    EXPECT_NE(Mesh().id(), mesh.id());
}

TEST(Bounds, TransformedEnclosesTheMovedCorners) {
    const Bounds unit{Vec3(-0.5f), Vec3(0.5f)};
    // The rotation applies first, then the move; the other order would swing the box around the
    // origin. Turned by 45 degrees, a vertical edge 0.707 from the centre points along x, so the
    // minimum is about 9.293 while the height stays the same.
    const Mat4 m = glm::translate(Mat4(1.f), Vec3(10, 0, 0)) * glm::mat4_cast(EulerToQuat({0, 45, 0}));
    const Bounds b = unit.Transformed(m);
    const float half = std::sqrt(0.5f);
    EXPECT_NEAR(b.min.x, 10.f - half, 1e-4f);
    EXPECT_NEAR(b.max.z, half, 1e-4f);
    EXPECT_NEAR(b.max.y, 0.5f, 1e-5f);
}

}  // namespace
}  // namespace engine
