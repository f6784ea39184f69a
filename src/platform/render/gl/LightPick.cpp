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

}  // namespace hh::render::gl
