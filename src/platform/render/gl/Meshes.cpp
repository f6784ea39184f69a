/*
 * Turns a primitive's name into vertex and index lists in its own unit space. A fresh mesh is
 * wrapped in a builder, and one function per shape appends its faces to it as flat quads, flat
 * discs or bands swept round the y axis. These all end in the same triangle step, which settles
 * the winding from an outward direction, so the shapes never have to order their corners. Vertices
 * are only ever appended, so an index stays good while later parts of a shape are added.
 */
#include "platform/render/gl/Meshes.h"

namespace hh::render::gl {
namespace {

constexpr int kSegments = 24;
// Keep this even: the capsule gives half to each cap, and an odd count would lose a ring in the
// division.
constexpr int kRings = 12;

class Builder {
  public:
    explicit Builder(MeshData& out) : out_(out) {}

    std::uint32_t vertex(Vec3 p, Vec3 n, Vec2 uv = {}) {
        out_.vertices.push_back({p, n.normalized(), uv});
        return std::uint32_t(out_.vertices.size() - 1);
    }
    // Emits a triangle wound counter-clockwise about `outward`, whatever the
    // order it is given in, so each shape below can list corners naturally.
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, Vec3 outward) {
        const Vec3& pa = out_.vertices[a].position;
        Vec3 face = cross(out_.vertices[b].position - pa, out_.vertices[c].position - pa);
        // For the Plane's first triangle the edges (1, 0, 0) and (1, 0, 1) cross to (0, -1, 0),
        // against the outward (0, 1, 0), so b and c are swapped.
        if (dot(face, outward) < 0) std::swap(b, c);
        out_.indices.insert(out_.indices.end(), {a, b, c});
    }
    // Corners must run round the outline, since the two triangles share the diagonal from a to c.
    void quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
        std::uint32_t ia = vertex(a, n), ib = vertex(b, n), ic = vertex(c, n), id = vertex(d, n);
        triangle(ia, ib, ic, n);
        triangle(ia, ic, id, n);
    }

    // A surface of revolution about y: `profile(t)` gives (radius, height) and
    // `normal(t)` the profile's outward normal in the (radial, y) plane, for t
    // running from the bottom (0) to the top (1) over `rings` steps.
    template <class Profile, class Normal>
    void revolve(int rings, Profile profile, Normal normal) {
        // Rows are counted from here because a capsule sweeps three bands into one mesh.
        std::uint32_t base = std::uint32_t(out_.vertices.size());
        for (int r = 0; r <= rings; ++r) {
            float t = float(r) / rings;
            Vec2 p = profile(t), n = normal(t);
            // The last column repeats the first one's place with a fraction of 1; sharing vertices
            // would run the pattern backwards from 23/24 to 0 across the seam.
            for (int s = 0; s <= kSegments; ++s) {
                float a = 2 * kPi * s / kSegments;
                float ca = std::cos(a), sa = std::sin(a);
                vertex({p.x * ca, p.y, p.x * sa}, {n.x * ca, n.y, n.x * sa}, {float(s) / kSegments, 1});
            }
        }
        const std::uint32_t row = kSegments + 1;
        for (int r = 0; r < rings; ++r)
            for (int s = 0; s < kSegments; ++s) {
                std::uint32_t i0 = base + r * row + s, i1 = i0 + 1, i2 = i0 + row, i3 = i2 + 1;
                // At the poles two corners coincide; orient by the corners' normals instead.
                Vec3 outward = out_.vertices[i0].normal + out_.vertices[i1].normal +
                               out_.vertices[i2].normal + out_.vertices[i3].normal;
                // Compared with a tolerance of a millionth of a unit, as the cosine at a pole
                // rounds to a tiny radius rather than zero. A pole cell thus gives one triangle,
                // not two.
                auto apart = [&](std::uint32_t a, std::uint32_t b) {
                    return (out_.vertices[a].position - out_.vertices[b].position).lengthSquared() > 1e-12f;
                };
                if (apart(i0, i1)) triangle(i0, i1, i3, outward);
                if (apart(i2, i3)) triangle(i0, i3, i2, outward);
            }
    }

    void disc(float y, float radius, Vec3 n) {
        std::uint32_t centre = vertex({0, y, 0}, n);
        std::uint32_t first = std::uint32_t(out_.vertices.size());
        for (int s = 0; s <= kSegments; ++s) {
            float a = 2 * kPi * s / kSegments;
            vertex({radius * std::cos(a), y, radius * std::sin(a)}, n);
        }
        for (int s = 0; s < kSegments; ++s) triangle(centre, first + s, first + s + 1, n);
    }

  private:
    MeshData& out_;
};

void box(Builder& b) {
    const float h = 0.5f;
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f}) {
            // For axis 0 and sign 1 the centre is (0.5, 0, 0) and u and v span y and z, giving
            // corners (0.5, ±0.5, ±0.5).
            Vec3 n, u, v;
            n[axis] = sign;
            u[(axis + 1) % 3] = h;
            v[(axis + 2) % 3] = h;
            Vec3 c = n * h;
            b.quad(c - u - v, c + u - v, c + u + v, c - u + v, n);
        }
}

void sphere(Builder& b) {
    b.revolve(
        kRings,
        [](float t) {
            float a = kPi * (t - 0.5f);
            return Vec2{0.5f * std::cos(a), 0.5f * std::sin(a)};
        },
        [](float t) {
            float a = kPi * (t - 0.5f);
            return Vec2{std::cos(a), std::sin(a)};
        });
}

// The straight side of a capsule or cylinder: radius 0.5, from y -0.5 to 0.5.
void side(Builder& b) {
    b.revolve(
        1,
        [](float t) {
            return Vec2{0.5f, t - 0.5f};
        },
        [](float) {
            return Vec2{1, 0};
        });
}

void capsule(Builder& b) {
    // Each half-sphere gets half the rings, and the straight side one more.
    const int half = kRings / 2;
    // The caps' centres at y -0.5 and 0.5 make the whole capsule 2 high. Where a cap meets the
    // side both normals are horizontal, so the doubled ring shades without a crease.
    auto cap = [](float t, float centre, float from) {
        float a = from + 0.5f * kPi * t;
        return Vec2{0.5f * std::cos(a), centre + 0.5f * std::sin(a)};
    };
    b.revolve(
        half, [&](float t) { return cap(t, -0.5f, -0.5f * kPi); },
        [](float t) {
            float a = -0.5f * kPi + 0.5f * kPi * t;
            return Vec2{std::cos(a), std::sin(a)};
        });
    side(b);
    b.revolve(
        half, [&](float t) { return cap(t, 0.5f, 0.0f); },
        [](float t) {
            float a = 0.5f * kPi * t;
            return Vec2{std::cos(a), std::sin(a)};
        });
}

void cylinder(Builder& b) {
    side(b);
    // The discs bring their own rim vertices, whose vertical normals keep the edge sharp against
    // the side.
    b.disc(-0.5f, 0.5f, {0, -1, 0});
    b.disc(0.5f, 0.5f, {0, 1, 0});
}

}  // namespace

// The sizes must agree with halfSize in LightPick.cpp, or the bounds used to pick lamps would no
// longer hold the mesh.
MeshData buildPrimitive(Primitive shape) {
    MeshData out;
    Builder b(out);
    switch (shape) {
        case Primitive::Box:
            box(b);
            break;
        case Primitive::Sphere:
            sphere(b);
            break;
        case Primitive::Capsule:
            capsule(b);
            break;
        case Primitive::Cylinder:
            cylinder(b);
            break;
        case Primitive::Plane:
            // Plane and Quad have one face only, towards +y and -z, the same sides cullLampsBehind
            // tests.
            b.quad({-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, {0, 1, 0});
            break;
        case Primitive::Quad:
            b.quad({-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1});
            break;
    }
    return out;
}

}  // namespace hh::render::gl
