/*
 * Builds each listed primitive and checks its triangles by geometry alone. One pass over the
 * vertices finds the extent and checks the length of the normals; another over the index triples
 * checks the winding and adds up a volume, which for closed shapes is compared with the exact
 * formula.
 */
#include <gtest/gtest.h>

#include "platform/render/gl/Meshes.h"

namespace hh::render::gl {
namespace {

struct Extent {
    Primitive shape;
    Vec3 min, max;
    bool closed;
};

// Every primitive fills its documented unit box, with unit outward normals,
// triangles wound about their normals, and no hole in the solids.
TEST(MeshTest, PrimitivesFillTheirUnitSizeAndFaceOutwards) {
    const Extent extents[] = {
        {Primitive::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
        {Primitive::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
        {Primitive::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
        {Primitive::Cylinder, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
        {Primitive::Plane, {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, false},
        {Primitive::Quad, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, false},
    };
    for (const Extent& e : extents) {
        SCOPED_TRACE(int(e.shape));
        MeshData m = buildPrimitive(e.shape);
        ASSERT_FALSE(m.indices.empty());
        ASSERT_EQ(m.indices.size() % 3, 0u);
        // Starts inside out, so the first vertex sets both ends.
        Vec3 lo{1e9f, 1e9f, 1e9f}, hi = -lo;
        for (const MeshVertex& v : m.vertices) {
            EXPECT_NEAR(v.normal.length(), 1.0f, 1e-4f);
            for (int a = 0; a < 3; ++a) {
                lo[a] = std::min(lo[a], v.position[a]);
                hi[a] = std::max(hi[a], v.position[a]);
            }
        }
        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR(lo[a], e.min[a], 1e-4f);
            EXPECT_NEAR(hi[a], e.max[a], 1e-4f);
        }
        // Signed volume by the divergence theorem: positive and close to the
        // solid's for outward winding, and only a closed surface gets it right.
        double volume = 0;
        int inward = 0;
        for (std::size_t i = 0; i < m.indices.size(); i += 3) {
            const MeshVertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]],
                             &c = m.vertices[m.indices[i + 2]];
            Vec3 face = cross(b.position - a.position, c.position - a.position);
            // A triangle of no area gives 0 and counts as inward too, so degenerate ones fail as
            // well.
            if (dot(face, a.normal + b.normal + c.normal) <= 0) ++inward;
            volume += dot(a.position, cross(b.position, c.position)) / 6.0;
        }
        EXPECT_EQ(inward, 0);
        if (e.closed) {
            const double r = 0.5;
            // At r = 0.5 the sphere is about 0.524 and the cylinder, 1 high, about 0.785. The
            // capsule, 2 high, is that cylinder with a half sphere at each end, about 1.309.
            double expected = e.shape == Primitive::Box        ? 1.0
                              : e.shape == Primitive::Sphere   ? 4.0 / 3.0 * kPi * r * r * r
                              : e.shape == Primitive::Cylinder ? kPi * r * r
                                                               : kPi * r * r + 4.0 / 3.0 * kPi * r * r * r;
            // Flat facets cut inside the curved surfaces, so a small loss of volume is allowed.
            EXPECT_NEAR(volume, expected, expected * 0.05);
        }
    }
}

}  // namespace
}  // namespace hh::render::gl
