// Which camera gives the view, and the mapping between the world and screen
// pixels through it. Shared by the frame builder (drawing), the world picker
// (touches) and the scenario runner (tapping where an object appears).
#pragma once

#include <optional>
#include <vector>

#include "platform/core/Math.h"

namespace hh {

class Scene;
class Camera;
class GameObject;

// The enabled, active, non-overlay camera with the highest depth (the first
// in hierarchy order among equals), or null.
Camera* activeCamera(const Scene& scene);
// Overlay cameras (the hand camera) drawn after the active one, by depth;
// only those of a higher depth than the active camera.
std::vector<Camera*> overlayCameras(const Scene& scene);

struct Viewpoint {
    Vec3 position;
    Quat rotation;
    float fieldOfView = 60;  // vertical, degrees
    float nearPlane = 0.05f;
    float farPlane = 120;
    Vec2 screen{1280, 720};  // pixels

    static Viewpoint of(const Camera& camera, Vec2 screenSize);
    // The world point under a screen pixel at unit distance, as a ray.
    void ray(Vec2 pixel, Vec3& origin, Vec3& direction) const;
    // Screen pixel of a world point; empty when it is behind the camera.
    std::optional<Vec2> project(Vec3 world) const;
    bool onScreen(Vec2 pixel) const {
        return pixel.x >= 0 && pixel.y >= 0 && pixel.x < screen.x && pixel.y < screen.y;
    }
};

}  // namespace hh
