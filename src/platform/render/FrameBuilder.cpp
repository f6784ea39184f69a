/*
 * Turns a scene into one render frame that the renderer can draw from. The frame is reset and the
 * scene settings are read first. A single walk over the scene then writes the lights straight into
 * the frame and collects pointers to what can be drawn. Each camera copies its own share of that
 * collection, and screen effects and UI come last. The walk has to finish before any camera is
 * filled, because mesh glow depends on the flicker values the lamps leave behind.
 */
#include "platform/render/FrameBuilder.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/scene/SceneComponents.h"
#include "platform/scene/Viewpoint.h"
#include "platform/ui/UiSystem.h"

namespace hh {

namespace {

// Any unknown name, the empty string included, gives a box.
render::Primitive primitiveOf(const std::string& s) {
    if (s == "sphere") return render::Primitive::Sphere;
    if (s == "capsule") return render::Primitive::Capsule;
    if (s == "cylinder") return render::Primitive::Cylinder;
    if (s == "plane") return render::Primitive::Plane;
    if (s == "quad") return render::Primitive::Quad;
    return render::Primitive::Box;
}

Color colorSetting(const Json& settings, const char* key, Color dflt) {
    if (!settings.contains(key)) return dflt;
    // Starts from the default, so whatever setValue leaves untouched keeps it.
    Color c = dflt;
    detail::setValue(c, settings[key]);
    return c;
}

void settingsOf(const Scene& scene, render::RenderFrame& f) {
    const Json& s = scene.settings();
    f.clearColor = colorSetting(s, "clearColor", {0.02f, 0.02f, 0.03f, 1});
    f.ambient = colorSetting(s, "ambient", {0.12f, 0.12f, 0.14f, 1});
    // An empty fog object is enough to switch fog on; start and end keep the frame's own defaults
    // unless they are numbers.
    if (s.contains("fog") && s["fog"].is_object()) {
        const Json& fog = s["fog"];
        f.fog.enabled = true;
        // Falls back to the clear color, so it must be read after that one is set; distant things
        // then fade into the background.
        f.fog.color = colorSetting(fog, "color", f.clearColor);
        if (fog.contains("start") && fog["start"].is_number()) f.fog.start = fog["start"].get<float>();
        if (fog.contains("end") && fog["end"].is_number()) f.fog.end = fog["end"].get<float>();
    }
}

render::HAlign halign(const std::string& a) {
    return a == "center"  ? render::HAlign::Center
           : a == "right" ? render::HAlign::Right
                          : render::HAlign::Left;
}

render::Camera cameraOf(const Camera& c, bool overlay) {
    render::Camera rc;
    rc.position = c.transform().position();
    rc.rotation = c.transform().rotation();
    rc.fieldOfView = c.fieldOfView;
    rc.nearPlane = c.nearPlane;
    rc.farPlane = c.farPlane;
    // An overlay keeps the picture drawn so far but still clears depth, so nearer things in the
    // main view can't hide it.
    rc.clearColor = !overlay;
    rc.clearDepth = true;
    return rc;
}

// A camera with no layers draws no meshes and no texts.
bool draws(const Camera& c, const std::string& layer) {
    return std::find(c.layers.begin(), c.layers.end(), layer) != c.layers.end();
}

Mat4 meshMatrix(const MeshRenderer& m) {
    Vec3 s = m.size;
    // A size.y of 1.8 becomes a scale of 0.9, and 0.9 times 2 gives the 1.8 asked for.
    if (m.shape == "capsule") s.y *= 0.5f;  // the unit capsule is 2 tall
    return m.transform().localToWorld() * Mat4::trs(m.offset, Quat::euler(m.rotation), s);
}

// What the cameras may draw, and the lamps, gathered from the active objects.
struct Drawables {
    // Borrowed pointers into the scene, good only while its objects stay in place; they are
    // dropped when the frame is built.
    std::vector<const MeshRenderer*> meshes;
    std::vector<const Text3D*> texts;
    const ScreenEffects* effects = nullptr;
    // Objects of flickering lamps, and how much of their light is on now:
    // their meshes' glow dims with it.
    std::vector<std::pair<const GameObject*, float>> dimmed;
};

// Gives 1 for objects without a flickering lamp. With several such lamps on one object, the first
// one gathered decides.
float glowOf(const Drawables& d, const MeshRenderer& m) {
    for (auto& [g, k] : d.dimmed)
        if (g == &m.gameObject()) return k;
    return 1;
}

// A failing bulb's share of its light at game time `t`, 0..1: steady mostly,
// with dips and short blackouts at uneven moments, different per lamp.
float flickerAt(double t, float amount, Vec3 where) {
    if (amount <= 0) return 1;
    // Height is left out, so lamps straight above each other flicker in step.
    const double phase = where.x * 1.37 + where.z * 2.11;
    auto wave = [&](double rate) { return 0.5 + 0.5 * std::sin(t * rate + phase); };
    // Uneven by mixing waves whose rates share no simple ratio.
    const double dip = wave(7.3) * wave(2.9) * wave(13.7);
    // The slow wave passes 0.93 for about a sixth of its cycle, and the fast one chops that
    // stretch into short stutters.
    const double blackout = wave(0.71) > 0.93 && wave(11.0) > 0.4 ? 1.0 : 0.0;
    // With amount 0.5, a dip of 0.25 gives 1 - 0.5 * 0.4 = 0.8, and a blackout gives 0.5; only an
    // amount of 1 or more goes fully dark.
    const double k = 1 - amount * std::clamp(dip * 1.6 + blackout, 0.0, 1.0);
    return float(std::clamp(k, 0.0, 1.0));
}

void addLight(const Light& l, double time, render::RenderFrame& f, Drawables& d) {
    // The frame has one sun, so the last directional light visited wins. Every other kind counts
    // as a point light.
    if (l.kind == "directional") {
        f.sun.enabled = true;
        f.sun.direction = l.transform().forward();
        f.sun.color = l.color;
        f.sun.intensity = l.intensity;
        f.sun.shadows = l.shadows;
    } else {
        const float k = flickerAt(time, l.flicker, l.transform().position());
        f.pointLights.push_back({l.transform().position(), l.color, l.intensity * k, l.range, l.shadows});
        // Stores the same factor that scaled the intensity, so the lamp's mesh and its light dim
        // together. Steady lamps stay off the list.
        if (l.flicker > 0) d.dimmed.push_back({&l.gameObject(), k});
    }
}

Drawables gather(const Scene& scene, render::RenderFrame& f) {
    Drawables d;
    // Read once, so all lamps flicker by the same instant.
    const double time = scene.engine().time().time;
    scene.visit(
        [&](GameObject& g) {
            for (auto& comp : g.components()) {
                if (!comp->enabled()) continue;
                if (auto* m = dynamic_cast<const MeshRenderer*>(comp.get()))
                    d.meshes.push_back(m);
                else if (auto* e = dynamic_cast<const ScreenEffects*>(comp.get())) {
                    // The first enabled one visited wins; later ones are ignored.
                    if (!d.effects) d.effects = e;
                } else if (auto* t = dynamic_cast<const Text3D*>(comp.get()))
                    d.texts.push_back(t);
                else if (auto* l = dynamic_cast<const Light*>(comp.get()))
                    addLight(*l, time, f, d);
            }
            return false;
        },
        true);
    return d;
}

// What one camera sees of the drawables: the meshes on its layers, and the
// 3D texts when it draws the world.
void fill(const Camera& cam, const Drawables& d, render::Camera& rc) {
    for (const MeshRenderer* m : d.meshes) {
        if (!draws(cam, m->layer)) continue;
        render::MeshInstance mi;
        mi.shape = primitiveOf(m->shape);
        mi.world = meshMatrix(*m);
        mi.color = m->color;
        mi.emissive = m->emissive;
        if (!d.dimmed.empty()) {
            const float k = glowOf(d, *m);
            // Only the color channels dim; alpha is kept.
            mi.emissive = {m->emissive.r * k, m->emissive.g * k, m->emissive.b * k, m->emissive.a};
        }
        mi.unlit = m->unlit;
        mi.material = m->material;
        rc.meshes.push_back(mi);
    }
    // 3D texts are not matched by a layer of their own, so the "default" layer stands in for it.
    if (!draws(cam, "default")) return;
    for (const Text3D* t : d.texts) {
        render::Text3D rt;
        rt.world = t->transform().localToWorld();
        rt.text = t->text;
        rt.characterSize = t->characterSize;
        rt.color = t->color;
        rt.align = halign(t->align);
        rc.texts.push_back(rt);
    }
}

render::Sprite spriteOf(const std::string& sp) {
    return sp == "rounded"    ? render::Sprite::RoundedRect
           : sp == "circle"   ? render::Sprite::Circle
           : sp == "ring"     ? render::Sprite::Ring
           : sp == "vignette" ? render::Sprite::Vignette
                              : render::Sprite::Plain;
}

// A UI element's pieces in screen pixels (`scale` of them to a canvas unit).
void addImage(const GameObject& g, const Image& img, render::Rect px, float scale, render::RenderFrame& f) {
    render::UiQuad q;
    q.rect = px;
    q.color = img.color;
    if (auto* b = g.getComponent<Button>(); b && b->pressed())
        q.color = {q.color.r * 0.7f, q.color.g * 0.7f, q.color.b * 0.7f, q.color.a};
    q.sprite = spriteOf(img.sprite);
    q.cornerRadius = img.cornerRadius * scale;
    q.ringWidth = img.ringWidth * scale;
    f.ui.push_back(q);
}

void addJoystick(const Joystick& j, render::Rect px, float scale, render::RenderFrame& f) {
    render::UiQuad base{px, j.color, render::Sprite::Ring, 0, 5 * scale};
    f.ui.push_back(base);
    Vec2 v = j.value();
    // The knob's size comes from px, which is already in pixels, while its travel is in canvas
    // units and still needs the scale.
    float knob = std::min(px.w, px.h) * 0.4f;
    // For a 200 by 200 rect at the origin, scale 1 and radius 60, a value of (1, 0) puts the
    // centre at (160, 100). A positive v.y gives a smaller screen y.
    float cx = px.x + px.w * 0.5f + v.x * j.radius * scale, cy = px.y + px.h * 0.5f - v.y * j.radius * scale;
    // The knob is more opaque than its ring: alpha 0.5 becomes 0.9, and from about 0.56 up it is
    // capped at 1.
    Color kc{j.color.r, j.color.g, j.color.b, std::min(1.0f, j.color.a * 1.8f)};
    f.ui.push_back(
        render::UiQuad{{cx - knob * 0.5f, cy - knob * 0.5f, knob, knob}, kc, render::Sprite::Circle});
}

void addLabel(const Label& l, render::Rect px, float scale, render::RenderFrame& f) {
    render::UiLabel ul;
    ul.rect = px;
    ul.text = l.text;
    ul.fontSize = l.fontSize * scale;
    ul.color = l.color;
    ul.align = halign(l.align);
    ul.verticalAlign = l.valign == "middle"   ? render::VAlign::Middle
                       : l.valign == "bottom" ? render::VAlign::Bottom
                                              : render::VAlign::Top;
    ul.wrap = l.wrap;
    f.ui.push_back(ul);
}

void addUi(const Scene& scene, const UiSystem* ui, Vec2 screen, render::RenderFrame& f) {
    float scale = ui ? ui->scale() : screen.y / 720.0f;
    // The canvas is 720 units tall and its width follows the screen: 1920 by 1080 at scale 1.5 is
    // 1280 units wide.
    UiRect root{0, 0, screen.x / scale, 720};
    forEachUiElement(scene, root, [&](GameObject& g, const UiRect& r) {
        render::Rect px{r.x * scale, r.y * scale, r.w * scale, r.h * scale};
        // Fonts, corners and the knob's travel shrink with a row that does.
        const auto* rt = g.getComponent<RectTransform>();
        // The rect uses the plain scale and only the details use k: at scale 1.5 and fit 0.8, a
        // font of 20 becomes 24 pixels.
        const float k = scale * (rt ? rt->fitScale() : 1.0f);
        if (auto* img = g.getComponent<Image>(); img && img->enabled()) addImage(g, *img, px, k, f);
        if (auto* j = g.getComponent<Joystick>(); j && j->enabled()) addJoystick(*j, px, k, f);
        if (auto* l = g.getComponent<Label>(); l && l->enabled() && !l->text.empty()) addLabel(*l, px, k, f);
    });
}

}  // namespace

void buildRenderFrame(const Scene& scene, const UiSystem* ui, Vec2 screen, render::RenderFrame& f) {
    // Clears what the caller's frame held before, since everything below appends to its lists.
    f = render::RenderFrame{};
    settingsOf(scene, f);
    const Drawables drawables = gather(scene, f);
    // Without an active camera, the overlays and the UI are still added.
    if (Camera* main = activeCamera(scene)) {
        f.cameras.push_back(cameraOf(*main, false));
        fill(*main, drawables, f.cameras.back());
    }
    for (Camera* o : overlayCameras(scene)) {
        f.cameras.push_back(cameraOf(*o, true));
        fill(*o, drawables, f.cameras.back());
    }
    if (const ScreenEffects* e = drawables.effects) {
        // Alarm adds to the effect's own values: at 0.5, a grain of 0.1 becomes 0.2. Each sum is
        // clamped again to stay within 0..1.
        const float alarm = std::clamp(e->alarm, 0.0f, 1.0f);
        f.post.enabled = true;
        f.post.vignette = std::clamp(e->vignette + alarm * 0.15f, 0.0f, 1.0f);
        f.post.grain = std::clamp(e->grain + alarm * 0.2f, 0.0f, 1.0f);
        f.post.desaturation = std::clamp(e->desaturation + alarm * 0.4f, 0.0f, 1.0f);
        f.post.pulse = std::clamp(e->pulse, 0.0f, 1.0f);
        // Wrapped while still a double, because a large float is too coarse for smooth animation:
        // 3661.25 becomes 661.25. The value jumps back to 0 at every 1000.
        f.post.time = float(std::fmod(scene.engine().time().time, 1000.0));
    }
    addUi(scene, ui, screen, f);
}

}  // namespace hh
