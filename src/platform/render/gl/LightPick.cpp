#include "platform/render/gl/LightPick.h"

#include <algorithm>
#include <cmath>

namespace hh::render::gl {
namespace {

// Half extents of the unit primitives (see RenderFrame.h).
Vec3 halfSize(Primitive shape) {
    switch (shape) {
        case Primitive::Capsule:
            return {0.5f, 1.0f, 0.5f};
        case Primitive::Plane:
            return {0.5f, 0.0f, 0.5f};
        case Primitive::Quad:
            return {0.5f, 0.5f, 0.0f};
        default:
            return {0.5f, 0.5f, 0.5f};
    }
}

float toLinear(float c) {
    return std::pow(std::clamp(c, 0.0f, 1.0f), 2.2f);
}

// The shader's falloff, without the facing term.
float falloff(float d2, float range) {
    float x = d2 / (range * range);
    float window = std::clamp(1.0f - x * x, 0.0f, 1.0f);
    return window * window / (1.0f + 25.0f * x);
}

}  // namespace

Bounds worldBounds(Primitive shape, const Mat4& world) {
    const Vec3 h = halfSize(shape);
    const Vec3 centre{world.m[12], world.m[13], world.m[14]};
    Vec3 extent;
    for (int r = 0; r < 3; ++r)
        extent[r] =
            std::abs(world.m[r]) * h.x + std::abs(world.m[4 + r]) * h.y + std::abs(world.m[8 + r]) * h.z;
    return {centre - extent, centre + extent};
}

FrameLight frameLight(const PointLight& l) {
    const float k = std::max(0.0f, l.intensity);
    return {l.position, std::max(1e-3f, l.range),
            Vec3{toLinear(l.color.r), toLinear(l.color.g), toLinear(l.color.b)} * k};
}

int pickLights(const Bounds& b, const std::vector<FrameLight>& lights, int out[kMaxLightsPerDraw]) {
    float strength[kMaxLightsPerDraw];
    int count = 0;
    for (int i = 0; i < int(lights.size()); ++i) {
        const FrameLight& l = lights[i];
        Vec3 nearest{std::clamp(l.position.x, b.min.x, b.max.x), std::clamp(l.position.y, b.min.y, b.max.y),
                     std::clamp(l.position.z, b.min.z, b.max.z)};
        float d2 = (nearest - l.position).lengthSquared();
        if (d2 >= l.range * l.range) continue;
        float s = falloff(d2, l.range) * std::max({l.color.x, l.color.y, l.color.z});
        if (s <= 0) continue;  // a lamp switched down to nothing
        // Insertion into the short list, strongest first; a weaker lamp than
        // all of a full list's is dropped.
        int at = count;
        while (at > 0 && strength[at - 1] < s) --at;
        if (at >= kMaxLightsPerDraw) continue;
        for (int j = std::min(count, kMaxLightsPerDraw - 1); j > at; --j) {
            out[j] = out[j - 1];
            strength[j] = strength[j - 1];
        }
        out[at] = i;
        strength[at] = s;
        count = std::min(count + 1, kMaxLightsPerDraw);
    }
    return count;
}

int cullLampsBehind(Primitive shape, const Mat4& world, Vec3 eye, const std::vector<FrameLight>& lights,
                    int picked[kMaxLightsPerDraw], int count) {
    if (count == 0) return 0;
    if (shape != Primitive::Box && shape != Primitive::Plane && shape != Primitive::Quad) return count;
    // Into the primitive's own space, where its faces are planes of one axis.
    const float* m = world.m;
    auto a = [&](int r, int c) { return m[c * 4 + r]; };
    float inv[3][3];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            inv[c][r] = a((r + 1) % 3, (c + 1) % 3) * a((r + 2) % 3, (c + 2) % 3) -
                        a((r + 1) % 3, (c + 2) % 3) * a((r + 2) % 3, (c + 1) % 3);
    const float det = a(0, 0) * inv[0][0] + a(0, 1) * inv[1][0] + a(0, 2) * inv[2][0];
    if (!(std::abs(det) > 1e-12f)) return count;
    auto local = [&](Vec3 p) {
        const Vec3 d{p.x - m[12], p.y - m[13], p.z - m[14]};
        Vec3 out;
        for (int r = 0; r < 3; ++r) out[r] = (inv[r][0] * d.x + inv[r][1] * d.y + inv[r][2] * d.z) / det;
        return out;
    };
    // A face: the axis it is square to, which way it faces, and its plane.
    struct Face {
        int axis;
        float sign, at;
    };
    Face faces[6];
    int faceCount = 0;
    if (shape == Primitive::Box) {
        for (int axis = 0; axis < 3; ++axis)
            for (float sign : {-1.0f, 1.0f}) faces[faceCount++] = {axis, sign, 0.5f};
    } else if (shape == Primitive::Plane) {
        faces[faceCount++] = {1, 1, 0};
    } else {
        faces[faceCount++] = {2, -1, 0};
    }
    // In front of a face, by a margin that keeps a lamp or an eye on its plane.
    constexpr float kMargin = 1e-3f;
    auto inFront = [&](const Face& f, Vec3 p) { return f.sign * p[f.axis] > f.at - kMargin; };
    const Vec3 e = local(eye);
    bool seen[6];
    for (int i = 0; i < faceCount; ++i) seen[i] = inFront(faces[i], e);
    int kept = 0;
    for (int k = 0; k < count; ++k) {
        const Vec3 l = local(lights[picked[k]].position);
        bool lit = false;
        for (int i = 0; i < faceCount && !lit; ++i) lit = seen[i] && inFront(faces[i], l);
        if (lit) picked[kept++] = picked[k];
    }
    return kept;
}

}  // namespace hh::render::gl
