/*
 * Picks the cameras that draw a scene and converts between screen pixels and world space. Both
 * camera queries share one filtered list sorted by depth, and the overlays are then measured
 * against the active camera. A Viewpoint copies the camera's pose and lens, so it does not follow
 * later camera changes; ray and project are inverse mappings over the same values.
 */
#include "platform/scene/Viewpoint.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/scene/SceneComponents.h"

namespace hh {

static std::vector<Camera*> cameras(const Scene& scene, bool overlay) {
    std::vector<Camera*> out = scene.componentsOf<Camera>();
    std::erase_if(out, [&](Camera* c) {
        return !c->enabled() || c->overlay != overlay || !c->gameObject().activeInHierarchy();
    });
    // Stability matters: cameras of equal depth keep the order componentsOf gave them, which
    // activeCamera relies on to break ties.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

Camera* activeCamera(const Scene& scene) {
    auto list = cameras(scene, false);
    if (list.empty()) return nullptr;
    // Highest depth wins; among equals the first in hierarchy order.
    int top = list.back()->depth;
    // Scans from the front because back() would be the last of the equals: with depths 0, 5, 5
    // this returns the second camera, not the third.
    for (Camera* c : list)
        if (c->depth == top) return c;
    return nullptr;
}

std::vector<Camera*> overlayCameras(const Scene& scene) {
    // A view camera of higher depth covers the overlays below it (a hiding
    // spot's camera hides the hand), as it covers lower view cameras.
    std::vector<Camera*> list = cameras(scene, true);
    // An overlay at the same depth as the view camera is dropped too. With no active camera, every
    // overlay stays.
    if (Camera* main = activeCamera(scene))
        std::erase_if(list, [&](Camera* c) { return c->depth <= main->depth; });
    return list;
}

Viewpoint Viewpoint::of(const Camera& camera, Vec2 screenSize) {
    Viewpoint v;
    v.position = camera.transform().position();
    v.rotation = camera.transform().rotation();
    v.fieldOfView = camera.fieldOfView;
    v.nearPlane = camera.nearPlane;
    v.farPlane = camera.farPlane;
    v.screen = screenSize;
    return v;
}

void Viewpoint::ray(Vec2 pixel, Vec3& origin, Vec3& direction) const {
    // Half the view's height at distance 1. On a 1280x720 screen, pixel (640, 360) gives nx = ny =
    // 0, a ray straight along the camera's +z.
    float t = std::tan(fieldOfView * kDegToRad * 0.5f);
    float aspect = screen.x / screen.y;
    float nx = (pixel.x / screen.x) * 2 - 1;
    float ny = 1 - (pixel.y / screen.y) * 2;
    Vec3 local{nx * t * aspect, ny * t, 1};
    origin = position;
    direction = (rotation * local).normalized();
}

std::optional<Vec2> Viewpoint::project(Vec3 world) const {
    Vec3 local = rotation.conjugate() * (world - position);
    // Also keeps the divisions below away from zero. The near and far planes are not tested, and
    // the pixel returned may lie off the screen.
    if (local.z <= 1e-4f) return std::nullopt;
    float t = std::tan(fieldOfView * kDegToRad * 0.5f);
    float aspect = screen.x / screen.y;
    float nx = local.x / (local.z * t * aspect);
    float ny = local.y / (local.z * t);
    return Vec2{(nx + 1) * 0.5f * screen.x, (1 - ny) * 0.5f * screen.y};
}

}  // namespace hh
