// What a scene object shows: meshes, lamps, cameras and 3D texts.
//
// These hold data only; the frame builder (FrameBuilder.h) turns the active
// ones into a RenderFrame each frame in the window build. Headless runs keep
// them too, so scripts behave the same whether or not anything is drawn.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/scene/Material.h"

namespace hh {

// A primitive drawn at the object (composed shapes are objects of several
// primitives). `size` is the primitive's extent in scene units (a sphere's
// diameter in x), `offset` moves it in the object's space.
class MeshRenderer : public Component {
  public:
    std::string shape = "box";  // box, sphere, capsule, cylinder, plane, quad
    Vec3 size = Vec3::one();
    Vec3 offset;
    Vec3 rotation;  // extra local Euler angles of the shape, degrees
    Color color{0.8f, 0.8f, 0.8f, 1};
    Color emissive{0, 0, 0, 1};
    bool unlit = false;
    Material material;  // flat unless the scene names a pattern (Material.h)
    // Cameras draw the layers they list: "default" is the world, "hand" the
    // held item drawn over it.
    std::string layer = "default";
};

class Light : public Component {
  public:
    std::string kind = "point";  // point or directional
    Color color{1, 0.9f, 0.75f, 1};
    float intensity = 1.0f;
    float range = 8.0f;  // scene units, point lights
    // The renderer gives shadows to the lamp that matters most to the view
    // (and to the moon); false keeps a lamp out of that choice.
    bool shadows = true;
    // 0..1: a failing bulb, its light (and the glow of meshes on its object)
    // dropping now and then; the same at the same game time.
    float flicker = 0;
};

// The camera's feel over the picture, for the scene that has one enabled
// (the chapters; menus have none): darkened corners, film grain, some colour
// drained. Scripts raise `alarm` while the player is seen (more colour goes)
// and `pulse` on a catch (the picture flushes red); both 0..1.
class ScreenEffects : public Component {
  public:
    float vignette = 0.45f;
    float grain = 0.35f;
    float desaturation = 0.2f;
    float alarm = 0;
    float pulse = 0;
};

// The enabled camera with the highest depth gives the view; cameras with
// `overlay` set draw after it (the hand camera), in depth order.
class Camera : public Component {
  public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearPlane = 0.05f;
    float farPlane = 120.0f;
    int depth = 0;
    bool overlay = false;
    std::vector<std::string> layers{"default"};
};

class Text3D : public Component {
  public:
    std::string text;
    float characterSize = 0.1f;  // line height, scene units
    Color color{1, 1, 1, 1};
    std::string align = "center";  // left, center, right
};

}  // namespace hh
