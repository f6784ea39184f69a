// A small lit room with lamps, fog, a sign, a composed table, a marker box and
// a canvas with a panel of labels in every language and a button: the frame
// the window tests, the benchmark and the preview tool draw.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/RenderFrame.h"

namespace hh::render::fixture {

struct Language {
    const char* name;
    const char* text;
};

// One line each, with the letters that need more than Latin-1 (Turkish ı ş ğ,
// German ü ö, Spanish ñ ¡, Cyrillic, kana and CJK ideographs).
inline const std::vector<Language>& languages() {
    // Built on the first call and kept until exit, so the returned reference stays valid. The
    // order matters, as Room::labelRects follows it.
    static const std::vector<Language> all = {
        {"Chinese", "找到钥匙，打开大门"},
        {"English", "Find the key and open the door"},
        {"Russian", "Найди ключ и открой дверь"},
        {"German", "Finde den Schlüssel, öffne die Tür"},
        {"Turkish", "Anahtarı bul, kapıyı aç, dışarı kaç"},
        {"Spanish", "¡Encuentra la llave y abre la puerta!"},
        {"Japanese", "鍵を見つけてドアを開けよう"},
    };
    return all;
}

// The frame together with the places in it that a caller may want to look at, so that nobody has
// to repeat the layout numbers.
struct Room {
    RenderFrame frame;
    std::vector<Rect> labelRects;  // one per language, in languages() order
    Rect buttonRect;
    Vec3 markerCentre;  // an unlit box of markerSize, nearer than the fog
    float markerSize = 0;
    Color markerColor;
};

// The size goes in as the scale of the matrix, so a mesh is stretched first, then rotated, then
// moved to its position.
inline MeshInstance mesh(Primitive shape, Vec3 position, Vec3 size, Color color, Quat rotation = {}) {
    MeshInstance m;
    m.shape = shape;
    m.world = Mat4::trs(position, rotation, size);
    m.color = color;
    return m;
}

inline std::shared_ptr<const Model> tableModel() {
    auto model = std::make_shared<Model>();
    Color wood{0.45f, 0.30f, 0.18f, 1};
    model->parts.push_back({Primitive::Box, Mat4::trs({0, 0.75f, 0}, {}, {1.4f, 0.06f, 0.8f}), wood, true});
    // The legs are 0.72 high and centred at 0.36, so they reach from the floor to the underside of
    // the top, which is 0.75 less half of 0.06. They stand at 0.62 and 0.32, just inside the top's
    // half sizes of 0.7 and 0.4.
    for (float x : {-0.62f, 0.62f})
        for (float z : {-0.32f, 0.32f})
            model->parts.push_back({Primitive::Cylinder,
                                    Mat4::trs({x, 0.36f, z}, {}, {0.07f, 0.72f, 0.07f}),
                                    {0.3f, 0.2f, 0.12f, 1},
                                    true});
    return model;
}

// Laid out for a 1280 x 720 window.
inline Room room() {
    Room r;
    RenderFrame& f = r.frame;
    f.clearColor = {0.02f, 0.02f, 0.03f, 1};
    f.ambient = {0.22f, 0.22f, 0.26f, 1};
    f.fog = {true, {0.04f, 0.04f, 0.06f, 1}, 6.0f, 18.0f};
    f.pointLights = {
        {{0, 2.6f, 1.5f}, {1.0f, 0.85f, 0.6f, 1}, 2.0f, 7.0f},
        {{-1.3f, 1.3f, 2.2f}, {1.0f, 0.7f, 0.4f, 1}, 1.2f, 3.0f},
        {{3.2f, 2.0f, 5.0f}, {0.5f, 0.6f, 1.0f, 1}, 1.0f, 5.0f},
    };

    Camera cam;
    cam.position = {0, 1.6f, -3.5f};
    cam.rotation = Quat::euler({8, 0, 0});  // a little down, at the table
    cam.fieldOfView = 60;
    const Color wall{0.62f, 0.58f, 0.52f, 1}, floor{0.42f, 0.36f, 0.30f, 1};
    // The walls are 0.1 thick and centred 0.05 outside the room, so the inner faces lie at x = -4
    // and 4, y = 3 and z = 6. The camera at z = -3.5 is inside, as the floor runs from z = -4 to
    // 6.
    cam.meshes.push_back(mesh(Primitive::Plane, {0, 0, 1}, {8, 1, 10}, floor));
    cam.meshes.push_back(mesh(Primitive::Box, {0, 3.05f, 1}, {8, 0.1f, 10}, wall));
    cam.meshes.push_back(mesh(Primitive::Box, {-4.05f, 1.5f, 1}, {0.1f, 3, 10}, wall));
    cam.meshes.push_back(mesh(Primitive::Box, {4.05f, 1.5f, 1}, {0.1f, 3, 10}, wall));
    cam.meshes.push_back(mesh(Primitive::Box, {0, 1.5f, 6.05f}, {8, 3, 0.1f}, wall));
    cam.meshes.push_back(
        mesh(Primitive::Box, {-2.5f, 1.0f, 5.6f}, {0.9f, 2.0f, 0.06f}, {0.3f, 0.2f, 0.14f, 1}));

    MeshInstance table;
    // This instance draws a composed model and not a single shape, so it is filled in by hand
    // instead of through mesh().
    table.model = tableModel();
    table.world = Mat4::trs({-1.3f, 0, 2.2f}, Quat::euler({0, 15, 0}), {1, 1, 1});
    table.color = {0.4f, 0.3f, 0.2f, 1};
    cam.meshes.push_back(table);

    cam.meshes.push_back(
        mesh(Primitive::Sphere, {2.5f, 0.35f, 3.5f}, {0.7f, 0.7f, 0.7f}, {0.55f, 0.15f, 0.12f, 1}));
    cam.meshes.push_back(
        mesh(Primitive::Capsule, {-3.0f, 1.0f, 4.5f}, {0.5f, 0.5f, 0.5f}, {0.2f, 0.35f, 0.25f, 1}));
    cam.meshes.push_back(
        mesh(Primitive::Cylinder, {3.2f, 0.45f, 1.0f}, {0.6f, 0.9f, 0.6f}, {0.35f, 0.35f, 0.4f, 1}));
    // Lamp bulbs glow but take no light.
    for (const PointLight& l : f.pointLights) {
        MeshInstance bulb = mesh(Primitive::Sphere, l.position, {0.15f, 0.15f, 0.15f}, l.color);
        bulb.unlit = true;
        cam.meshes.push_back(bulb);
    }
    // The alpha of 0.35 makes this the one see-through mesh in the room.
    MeshInstance glass =
        mesh(Primitive::Box, {0.6f, 1.2f, 4.8f}, {1.2f, 1.2f, 0.05f}, {0.5f, 0.7f, 0.9f, 0.35f});
    cam.meshes.push_back(glass);

    // Fog starts at 6. The marker's farthest corner is about 5.9 from the camera, so moving either
    // one back could tint the marker. The mesh below is built from these same fields, which keeps
    // them true to what is drawn.
    r.markerCentre = {1.2f, 1.2f, 2.0f};
    r.markerSize = 0.4f;
    r.markerColor = {1, 0, 1, 1};
    MeshInstance marker =
        mesh(Primitive::Box, r.markerCentre, {r.markerSize, r.markerSize, r.markerSize}, r.markerColor);
    // Lamps must not shade it, or its pixels would no longer match markerColor.
    marker.unlit = true;
    cam.meshes.push_back(marker);

    Text3D sign;
    // Set 2 cm in front of the back wall's face at z = 6, so that the two surfaces do not fight
    // over depth.
    sign.world = Mat4::trs({0, 2.35f, 5.98f}, {}, {1, 1, 1});
    sign.text = "出口 EXIT";
    sign.characterSize = 0.35f;
    sign.color = {0.9f, 0.1f, 0.08f, 1};
    cam.texts.push_back(sign);
    // The camera is copied here, so meshes and texts have to be added before this line.
    f.cameras.push_back(cam);

    f.ui.push_back(UiQuad{{0, 0, 1280, 720}, {0.55f, 0.0f, 0.0f, 0.5f}, Sprite::Vignette});
    f.ui.push_back(UiQuad{{860, 40, 400, 440}, {0.05f, 0.05f, 0.07f, 0.85f}, Sprite::RoundedRect, 18});
    for (std::size_t i = 0; i < languages().size(); ++i) {
        // Rows are 58 apart and 50 high. The seventh starts at 408 and ends at 458, inside the
        // panel that ends at 480. An eighth language would end at 516 and need a taller panel.
        Rect rect{880, 60 + 58.0f * i, 360, 50};
        r.labelRects.push_back(rect);
        f.ui.push_back(UiLabel{
            rect, languages()[i].text, 24, {0.95f, 0.95f, 0.9f, 1}, HAlign::Left, VAlign::Middle, true});
    }
    // The background and the caption share this rectangle, so the centred text stays in the middle
    // if the button moves.
    r.buttonRect = {900, 540, 320, 90};
    f.ui.push_back(UiQuad{r.buttonRect, {0.45f, 0.08f, 0.06f, 0.95f}, Sprite::RoundedRect, 24});
    f.ui.push_back(
        UiLabel{r.buttonRect, "开始 Start", 36, {1, 1, 1, 1}, HAlign::Center, VAlign::Middle, false});
    f.ui.push_back(UiQuad{{60, 470, 190, 190}, {1, 1, 1, 0.35f}, Sprite::Ring, 0, 6});
    // Shares its centre, (155, 565), with the ring above: 60 + 95 and 115 + 40 across, 470 + 95
    // and 525 + 40 down. Move both together.
    f.ui.push_back(UiQuad{{115, 525, 80, 80}, {1, 1, 1, 0.5f}, Sprite::Circle});
    return r;
}

}  // namespace hh::render::fixture
