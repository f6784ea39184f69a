// The draw list of one frame: what the engine hands the renderer after the
// frame's scripts have run. Plain values only, so the engine can fill it
// without knowing how (or whether) it gets drawn.
//
// World units are scene units (metres) in the scene's left-handed frame: x
// right, y up, z forward. Colours are sRGB in 0..1, as the scene data writes
// them. Screen rects are drawable pixels, origin top left, y down.
#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Material.h"

namespace hh::render {

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const Rect&) const = default;
};

// Unit-sized shapes centred on the origin; a mesh's world matrix scales them.
//   Box       1 x 1 x 1
//   Sphere    diameter 1
//   Capsule   diameter 1, height 2 along y (two half-spheres on a cylinder of height 1)
//   Cylinder  diameter 1, height 1 along y
//   Plane     1 x 1 in xz, facing +y (floors)
//   Quad      1 x 1 in xy, facing -z (seen by a camera looking along +z at it)
enum class Primitive { Box, Sphere, Capsule, Cylinder, Plane, Quad };

// One piece of a composed model, placed in the model's own space.
struct ModelPart {
    Primitive shape = Primitive::Box;
    Mat4 local;
    Color color;               // the part's own colour...
    bool useOwnColor = false;  // ...used instead of the instance's when set
};

// A composed model (a chair, a car) built from primitives. Shared by every
// instance that draws it; the engine keeps it alive across frames.
struct Model {
    std::vector<ModelPart> parts;
};

struct MeshInstance {
    Primitive shape = Primitive::Box;
    std::shared_ptr<const Model> model;  // drawn instead of `shape` when set
    Mat4 world;                          // column-major, model to world
    Color color;                         // alpha below 1 blends it over what is behind
    Color emissive{0, 0, 0, 1};          // added after lighting: lamps and screens glow
    bool unlit = false;                  // colour as given, no lighting (fog still applies)
    Material material;                   // the surface's pattern; flat by default
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

// Text standing in the world (a tablet's code, a sign). It lies in the xy
// plane of `world` and reads left to right along +x for a camera looking
// along +z at it; it is unlit and drawn from the front only.
struct Text3D {
    Mat4 world;
    std::string text;            // UTF-8; "\n" starts a new line
    float characterSize = 0.1f;  // height of one line, scene units
    Color color;
    HAlign align = HAlign::Center;   // placement of the block around the origin along x
    VAlign anchor = VAlign::Middle;  // ... and along y
};

struct Camera {
    Vec3 position;
    Quat rotation;              // looks along its +z, y up
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearPlane = 0.05f;    // scene units, > 0
    float farPlane = 200.0f;    // scene units, > nearPlane
    // Part of the window drawn into, as fractions of its size (origin top left).
    Rect viewport{0, 0, 1, 1};
    bool clearColor = true;  // fill the viewport with the frame's clear colour first
    bool clearDepth = true;  // forget what earlier cameras drew in depth (a hand drawn over the world)
    std::vector<MeshInstance> meshes;
    std::vector<Text3D> texts;
};

// Light from a point, fading smoothly to nothing at `range`.
struct PointLight {
    Vec3 position;
    Color color;
    float intensity = 1.0f;
    float range = 10.0f;   // scene units
    bool shadows = false;  // may cast shadows (the renderer picks one such lamp a frame)
};

struct DirectionalLight {
    bool enabled = false;
    Vec3 direction{0, -1, 0};  // the way the light travels
    Color color;
    float intensity = 1.0f;
    bool shadows = false;  // casts shadows round the camera (the moon outdoors)
};

// Distance fog, linear between `start` and `end` (scene units from the camera).
struct Fog {
    bool enabled = false;
    Color color{0, 0, 0, 1};
    float start = 5.0f;
    float end = 30.0f;
};

// Sprite kinds a screen quad can be drawn as; all are generated, none loaded.
enum class Sprite {
    Plain,        // the rect filled
    RoundedRect,  // corners rounded by `cornerRadius`
    Circle,       // the largest circle centred in the rect
    Ring,         // the outline of that circle, `ringWidth` thick (the joystick's base)
    Vignette,     // clear in the middle, `color` towards the edges (the blood overlay)
};

struct UiQuad {
    Rect rect;
    Color color;
    Sprite sprite = Sprite::Plain;
    float cornerRadius = 0;  // pixels, RoundedRect
    float ringWidth = 4;     // pixels, Ring
};

struct UiLabel {
    Rect rect;
    std::string text;     // UTF-8; "\n" starts a new line
    float fontSize = 24;  // pixels
    Color color;
    HAlign align = HAlign::Left;
    VAlign verticalAlign = VAlign::Top;
    bool wrap = true;  // break lines at the rect's width (else only at "\n")
};

using UiElement = std::variant<UiQuad, UiLabel>;

// The camera's feel, one full-screen pass over the scene before the UI:
// darkened corners, film grain, colour drained, and a red pulse. Off on the
// menus (a scene asks for it) and at the low setting.
struct PostEffects {
    bool enabled = false;
    float vignette = 0;      // 0..1: how dark the corners go
    float grain = 0;         // 0..1
    float desaturation = 0;  // 0..1 of the colour drained
    float pulse = 0;         // 0..1: the red of a catch, over the whole picture
    float time = 0;          // seconds, moves the grain
};

struct RenderFrame {
    Color clearColor{0, 0, 0, 1};
    Color ambient{0.1f, 0.1f, 0.1f, 1};
    Fog fog;
    std::vector<PointLight> pointLights;  // the renderer uses the first kMaxPointLights
    DirectionalLight sun;
    std::vector<Camera> cameras;  // drawn in this order (the engine sorts them by depth)
    std::vector<UiElement> ui;    // drawn last, in this order, over every camera
    PostEffects post;             // over the cameras, under the UI
};

inline constexpr int kMaxPointLights = 16;

}  // namespace hh::render
