/*
 * Lists, for each scene component, the names its settings are exposed under and the members behind
 * them. The names stand apart from the C++ ones ("Mesh" is MeshRenderer, "near" is nearPlane), so
 * a member can be renamed here without changing the exposed name. Settings held as words from a
 * fixed set are declared as choices with their permitted values.
 */
#include "platform/scene/SceneComponents.h"

#include "platform/core/Reflect.h"

namespace hh {

HH_COMPONENT(MeshRenderer, "Mesh") {
    t.choice("shape", &MeshRenderer::shape, {"box", "sphere", "capsule", "cylinder", "plane", "quad"});
    t.field("size", &MeshRenderer::size);
    t.field("offset", &MeshRenderer::offset);
    t.field("rotation", &MeshRenderer::rotation);
    t.field("color", &MeshRenderer::color);
    t.field("emissive", &MeshRenderer::emissive);
    t.field("unlit", &MeshRenderer::unlit);
    // Passes its own reader and writer because the value may be either a bare pattern name or an
    // object of parameters.
    t.record("material", &MeshRenderer::material, &readMaterial, &materialJson);
    t.choice("layer", &MeshRenderer::layer, {"default", "hand"});
    // A lamp that shows only when lit keeps its object and switches its mesh.
    t.property<bool>(
        "enabled", [](const MeshRenderer& m) { return m.enabled(); },
        [](MeshRenderer& m, bool on) { m.setEnabled(on); });
}

HH_COMPONENT(Light, "Light") {
    t.choice("kind", &Light::kind, {"point", "directional"});
    t.field("color", &Light::color);
    t.field("intensity", &Light::intensity);
    t.field("range", &Light::range);
    t.field("shadows", &Light::shadows);
    t.field("flicker", &Light::flicker);
}

HH_COMPONENT(ScreenEffects, "ScreenEffects") {
    t.field("vignette", &ScreenEffects::vignette);
    t.field("grain", &ScreenEffects::grain);
    t.field("desaturation", &ScreenEffects::desaturation);
    t.field("alarm", &ScreenEffects::alarm);
    t.field("pulse", &ScreenEffects::pulse);
    // Goes through enabled() and setEnabled() instead of a member pointer, as for Mesh.
    t.property<bool>(
        "enabled", [](const ScreenEffects& e) { return e.enabled(); },
        [](ScreenEffects& e, bool on) { e.setEnabled(on); });
}

HH_COMPONENT(Camera, "Camera") {
    t.field("fieldOfView", &Camera::fieldOfView);
    t.field("near", &Camera::nearPlane);
    t.field("far", &Camera::farPlane);
    t.field("depth", &Camera::depth);
    t.field("overlay", &Camera::overlay);
    // Holds names from the Mesh "layer" choice; being a plain field, it has no list of permitted
    // words here.
    t.field("layers", &Camera::layers);
}

HH_COMPONENT(Text3D, "Text3D") {
    t.field("text", &Text3D::text);
    t.field("characterSize", &Text3D::characterSize);
    t.field("color", &Text3D::color);
    t.choice("align", &Text3D::align, {"left", "center", "right"});
}

}  // namespace hh
