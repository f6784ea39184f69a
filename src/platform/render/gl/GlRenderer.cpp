#include "platform/render/gl/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/render/gl/Meshes.h"
#include "platform/render/gl/Png.h"
#include "platform/render/gl/Shaders.h"

namespace hh::render::gl {
namespace {

// 3D text is rasterised at this size and scaled into the scene.
constexpr int kText3DPixels = 64;

constexpr Primitive kPrimitives[] = {Primitive::Box,      Primitive::Sphere, Primitive::Capsule,
                                     Primitive::Cylinder, Primitive::Plane,  Primitive::Quad};

float toLinear(float c) {
    return std::pow(std::clamp(c, 0.0f, 1.0f), 2.2f);
}
Vec3 toLinear(const Color& c) {
    return {toLinear(c.r), toLinear(c.g), toLinear(c.b)};
}

// Normals go through the inverse transpose of the upper 3x3; its cofactor
// matrix is that up to a positive or negative scale, and the shader normalises.
// Returns the determinant's sign so a mirrored object keeps facing outwards.
float normalMatrix(const Mat4& m, float out[9]) {
    auto a = [&](int r, int c) { return m.m[(c % 3) * 4 + (r % 3)]; };
    float det = 0;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            float cof = a(r + 1, c + 1) * a(r + 2, c + 2) - a(r + 1, c + 2) * a(r + 2, c + 1);
            out[c * 3 + r] = cof;
            if (r == 0) det += a(0, c) * cof;
        }
    float sign = det < 0 ? -1.0f : 1.0f;
    for (int i = 0; i < 9; ++i) out[i] *= sign;
    return sign;
}

Mat4 translateScale(Vec3 t, Vec3 s) {
    return Mat4::trs(t, Quat::identity(), s);
}

}  // namespace

GlRenderer::GlRenderer(const Window& window, FontSource font, bool offscreen)
    : window_(window), offscreen_(offscreen), raster_(std::move(font)), text_(raster_) {
    opaque_ = buildWorldProgram("world", kWorldOpaque);
    try {
        seeThrough_ = buildWorldProgram("world (see-through)", kWorldSeeThrough);
        uiProgram_ = buildProgram("ui", kUiVertex, kUiFragment);
    } catch (...) {
        glDeleteProgram(opaque_.id);
        glDeleteProgram(seeThrough_.id);
        throw;
    }
    auto u = [&](const char* n) { return glGetUniformLocation(uiProgram_, n); };
    uu_ = {u("uRect"),  u("uScreen"),       u("uSize"),      u("uKind"),
           u("uColor"), u("uCornerRadius"), u("uRingWidth"), u("uTexture")};
    glUseProgram(uiProgram_);
    glUniform1i(uu_.texture, 0);
    buildMeshes();
}

void GlRenderer::forgetContext() {
    contextLost_ = true;
    text_.forget();
}

GlRenderer::~GlRenderer() {
    if (contextLost_) return;
    glDeleteProgram(opaque_.id);
    glDeleteProgram(seeThrough_.id);
    glDeleteProgram(uiProgram_);
    glDeleteVertexArrays(1, &meshVao_);
    glDeleteVertexArrays(1, &uiVao_);
    GLuint buffers[] = {meshVbo_, meshIbo_, uiVbo_};
    glDeleteBuffers(3, buffers);
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    GLuint rbs[] = {colorRb_, depthRb_};
    glDeleteRenderbuffers(2, rbs);
}

GlRenderer::WorldProgram GlRenderer::buildWorldProgram(const char* name, const char* prefix) {
    WorldProgram p;
    p.id = buildProgram(name, kWorldVertex, kWorldFragment, prefix);
    auto w = [&](const char* n) { return glGetUniformLocation(p.id, n); };
    p.u = {w("uModel"),        w("uNormalMatrix"), w("uViewProjection"),     w("uColor"),
           w("uEmissive"),     w("uUnlit"),        w("uTextured"),           w("uTexture"),
           w("uAmbient"),      w("uLightCount"),   w("uLightPositionRange"), w("uLightColor"),
           w("uSunDirection"), w("uSunColor"),     w("uCameraPosition"),     w("uFog"),
           w("uFogColor"),     w("uFogRange")};
    glUseProgram(p.id);
    glUniform1i(p.u.texture, 0);
    return p;
}

void GlRenderer::useProgram(WorldProgram& program) {
    if (program_ == &program) return;
    program_ = &program;
    glUseProgram(program.id);
}

void GlRenderer::setFrontFace(GLenum face) {
    if (face == frontFace_) return;
    frontFace_ = face;
    glFrontFace(face);
}

void GlRenderer::buildMeshes() {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    for (Primitive p : kPrimitives) {
        MeshData d = buildPrimitive(p);
        auto base = std::uint32_t(vertices.size());
        ranges_[int(p)] = {GLsizei(indices.size()), GLsizei(d.indices.size())};
        vertices.insert(vertices.end(), d.vertices.begin(), d.vertices.end());
        for (auto i : d.indices) indices.push_back(base + i);
    }
    glGenVertexArrays(1, &meshVao_);
    glBindVertexArray(meshVao_);
    glGenBuffers(1, &meshVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, meshVbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(MeshVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &meshIbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, meshIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 4), indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));

    const float corners[] = {0, 0, 1, 0, 0, 1, 1, 1};
    glGenVertexArrays(1, &uiVao_);
    glBindVertexArray(uiVao_);
    glGenBuffers(1, &uiVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);
}

void GlRenderer::ensureTarget(int width, int height) {
    if (!offscreen_) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    if (fbo_ && width == targetWidth_ && height == targetHeight_) {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        return;
    }
    if (!fbo_) {
        glGenFramebuffers(1, &fbo_);
        glGenRenderbuffers(1, &colorRb_);
        glGenRenderbuffers(1, &depthRb_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, colorRb_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("the offscreen render target of " + std::to_string(width) + "x" +
                                 std::to_string(height) + " is not complete");
    targetWidth_ = width;
    targetHeight_ = height;
}

void GlRenderer::render(const RenderFrame& frame) {
    if (window_.suspended()) return;
    const int width = std::max(1, window_.width()), height = std::max(1, window_.height());
    ++frames_;
    drawCalls_ = 0;
    ensureTarget(width, height);
    lastWidth_ = width;
    lastHeight_ = height;

    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    glClearColor(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // Other GL users between frames may have changed what these caches assume.
    program_ = nullptr;
    frontFace_ = 0;
    opaque_.state = {};
    seeThrough_.state = {};
    setFrameUniforms(frame);
    for (const Camera& camera : frame.cameras) drawCamera(camera, frame, width, height);
    drawUi(frame, width, height);
    text_.evict(frames_);
}

void GlRenderer::setFrameUniforms(const RenderFrame& frame) {
    lights_.clear();
    const int count = std::min<int>(int(frame.pointLights.size()), kMaxPointLights);
    for (int i = 0; i < count; ++i) lights_.push_back(frameLight(frame.pointLights[i]));
    Vec3 ambient = toLinear(frame.ambient);
    Vec3 sun = frame.sun.enabled ? toLinear(frame.sun.color) * std::max(0.0f, frame.sun.intensity) : Vec3{};
    Vec3 towardsSun = -frame.sun.direction.normalized();
    Vec3 fogColor = toLinear(frame.fog.color);
    // Past the fog's end a thing shows in the fog's colour alone; where that
    // is the colour the screen is cleared to, it shows as nothing at all and
    // need not be drawn (outdoors most of what lies in view is that far).
    const Color& c = frame.clearColor;
    const bool fogHides = frame.fog.enabled && frame.fog.end > 0 && frame.fog.color.r == c.r &&
                          frame.fog.color.g == c.g && frame.fog.color.b == c.b;
    hiddenBeyond2_ = fogHides ? frame.fog.end * frame.fog.end : std::numeric_limits<float>::infinity();
    for (WorldProgram* p : {&opaque_, &seeThrough_}) {
        useProgram(*p);
        glUniform3fv(p->u.ambient, 1, &ambient.x);
        glUniform3fv(p->u.sunColor, 1, &sun.x);
        glUniform3fv(p->u.sunDirection, 1, &towardsSun.x);
        glUniform1i(p->u.fog, frame.fog.enabled);
        glUniform3fv(p->u.fogColor, 1, &fogColor.x);
        glUniform2f(p->u.fogRange, frame.fog.start, frame.fog.end);
    }
}

void GlRenderer::drawCamera(const Camera& camera, const RenderFrame& frame, int width, int height) {
    float aspect = 1;
    if (!clearViewport(camera, frame, width, height, aspect)) return;
    setView(camera, aspect);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(meshVao_);
    drawMeshes(camera);
    if (!camera.texts.empty()) {
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1, -1);  // text laid on a surface stays in front of it
        for (const Text3D& text : camera.texts) drawText3D(text);
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
    glDepthMask(GL_TRUE);
    setFrontFace(GL_CW);
}

bool GlRenderer::clearViewport(const Camera& camera, const RenderFrame& frame, int width, int height,
                               float& aspect) {
    // Viewport fractions are from the top left; GL counts rows from the bottom.
    int x0 = int(std::lround(std::clamp(camera.viewport.x, 0.0f, 1.0f) * width));
    int x1 = int(std::lround(std::clamp(camera.viewport.x + camera.viewport.w, 0.0f, 1.0f) * width));
    int top = int(std::lround(std::clamp(camera.viewport.y, 0.0f, 1.0f) * height));
    int bottom = int(std::lround(std::clamp(camera.viewport.y + camera.viewport.h, 0.0f, 1.0f) * height));
    if (x1 <= x0 || bottom <= top) return false;
    glViewport(x0, height - bottom, x1 - x0, bottom - top);
    glScissor(x0, height - bottom, x1 - x0, bottom - top);
    glEnable(GL_SCISSOR_TEST);
    GLbitfield clear = 0;
    if (camera.clearColor) clear |= GL_COLOR_BUFFER_BIT;
    if (camera.clearDepth) clear |= GL_DEPTH_BUFFER_BIT;
    if (clear) {
        glDepthMask(GL_TRUE);
        glClearColor(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, 1);
        glClear(clear);
    }
    glDisable(GL_SCISSOR_TEST);
    aspect = float(x1 - x0) / float(bottom - top);
    return true;
}

void GlRenderer::setView(const Camera& camera, float aspect) {
    float nearPlane = std::max(1e-4f, camera.nearPlane);
    float farPlane = std::max(nearPlane * 1.001f, camera.farPlane);
    Mat4 viewProjection =
        Mat4::perspective(std::clamp(camera.fieldOfView, 1.0f, 179.0f), aspect, nearPlane, farPlane) *
        Mat4::view(camera.position, camera.rotation.normalized());
    cameraPosition_ = camera.position;
    for (WorldProgram* p : {&opaque_, &seeThrough_}) {
        useProgram(*p);
        glUniformMatrix4fv(p->u.viewProjection, 1, GL_FALSE, viewProjection.m);
        glUniform3fv(p->u.cameraPosition, 1, &camera.position.x);
    }
    // Clip-space planes w+x, w-x, w+y, w-y, w+z, w-z from the matrix's rows.
    const float* m = viewProjection.m;
    for (int i = 0; i < 6; ++i) {
        const int row = i / 2;
        const float sign = i % 2 ? -1.0f : 1.0f;
        for (int c = 0; c < 4; ++c) frustum_[i][c] = m[c * 4 + 3] + sign * m[c * 4 + row];
    }
}

void GlRenderer::drawMeshes(const Camera& camera) {
    opaqueDraws_.clear();
    blended_.clear();
    for (const MeshInstance& mesh : camera.meshes) {
        if (mesh.color.a < 1.0f)
            blended_.push_back(&mesh);
        else
            collect(mesh, opaqueDraws_);
    }
    // Opaque things near to far, so what a nearer wall hides fails the depth
    // test before it is shaded.
    std::stable_sort(opaqueDraws_.begin(), opaqueDraws_.end(),
                     [](const Draw& a, const Draw& b) { return a.distance2 < b.distance2; });
    useProgram(opaque_);
    for (const Draw& d : opaqueDraws_) drawPrimitive(d);

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    // See-through things far to near, so nearer ones blend over farther ones.
    auto distance2 = [&](const MeshInstance* m) {
        Vec3 p{m->world.m[12], m->world.m[13], m->world.m[14]};
        return (p - cameraPosition_).lengthSquared();
    };
    std::stable_sort(blended_.begin(), blended_.end(), [&](const MeshInstance* a, const MeshInstance* b) {
        return distance2(a) > distance2(b);
    });
    blendedDraws_.clear();
    for (const MeshInstance* mesh : blended_) collect(*mesh, blendedDraws_);
    useProgram(seeThrough_);
    for (const Draw& d : blendedDraws_) drawPrimitive(d);
}

void GlRenderer::collect(const MeshInstance& mesh, std::vector<Draw>& out) {
    auto add = [&](Primitive shape, const Mat4& world, const Color& color) {
        Bounds b = worldBounds(shape, world);
        for (const float* p : frustum_) {
            // The box corner furthest along the plane's normal.
            float d = p[0] * (p[0] > 0 ? b.max.x : b.min.x) + p[1] * (p[1] > 0 ? b.max.y : b.min.y) +
                      p[2] * (p[2] > 0 ? b.max.z : b.min.z) + p[3];
            if (d < 0) return;
        }
        Vec3 nearest{std::clamp(cameraPosition_.x, b.min.x, b.max.x),
                     std::clamp(cameraPosition_.y, b.min.y, b.max.y),
                     std::clamp(cameraPosition_.z, b.min.z, b.max.z)};
        const float distance2 = (nearest - cameraPosition_).lengthSquared();
        if (distance2 > hiddenBeyond2_) return;
        Vec3 linear = toLinear(color);
        out.push_back({shape,
                       world,
                       {linear.x, linear.y, linear.z, color.a},
                       toLinear(mesh.emissive),
                       mesh.unlit,
                       b,
                       distance2});
    };
    if (!mesh.model) {
        add(mesh.shape, mesh.world, mesh.color);
        return;
    }
    for (const ModelPart& part : mesh.model->parts) {
        Color c = part.useOwnColor ? part.color : mesh.color;
        if (part.useOwnColor) c.a *= mesh.color.a;
        add(part.shape, mesh.world * part.local, c);
    }
}

void GlRenderer::drawPrimitive(const Draw& draw) {
    const WorldUniforms& u = program_->u;
    DrawState& state = program_->state;
    float normals[9];
    // Outward-wound triangles read clockwise in this left-handed view; a mirror flips that.
    setFrontFace(normalMatrix(draw.world, normals) < 0 ? GL_CCW : GL_CW);
    glUniformMatrix4fv(u.model, 1, GL_FALSE, draw.world.m);
    glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, normals);
    glUniform4f(u.color, draw.color.r, draw.color.g, draw.color.b, draw.color.a);
    if (!(draw.emissive == state.emissive)) {
        glUniform3fv(u.emissive, 1, &draw.emissive.x);
        state.emissive = draw.emissive;
    }
    if (state.unlit != int(draw.unlit)) {
        glUniform1i(u.unlit, draw.unlit);
        state.unlit = draw.unlit;
    }
    if (state.textured != 0) {
        glUniform1i(u.textured, 0);
        state.textured = 0;
    }
    if (!draw.unlit) {
        int picked[kMaxLightsPerDraw];
        const int count = pickLights(draw.bounds, lights_, picked);
        if (count != state.lightCount || !std::equal(picked, picked + count, state.lights)) {
            float positions[kMaxLightsPerDraw * 4];
            float colours[kMaxLightsPerDraw * 3];
            for (int i = 0; i < count; ++i) {
                const FrameLight& l = lights_[picked[i]];
                positions[i * 4 + 0] = l.position.x;
                positions[i * 4 + 1] = l.position.y;
                positions[i * 4 + 2] = l.position.z;
                positions[i * 4 + 3] = l.range;
                colours[i * 3 + 0] = l.color.x;
                colours[i * 3 + 1] = l.color.y;
                colours[i * 3 + 2] = l.color.z;
            }
            glUniform1i(u.lightCount, count);
            if (count > 0) {
                glUniform4fv(u.lightPositionRange, count, positions);
                glUniform3fv(u.lightColor, count, colours);
            }
            state.lightCount = count;
            std::copy(picked, picked + count, state.lights);
        }
    }
    const Range& r = ranges_[int(draw.shape)];
    glDrawElements(GL_TRIANGLES, r.count, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(std::size_t(r.first) * 4));
    ++drawCalls_;
}

void GlRenderer::drawText3D(const Text3D& text) {
    const TextTexture& t = text_.get({text.text, kText3DPixels, 0, text.align}, frames_);
    if (!t.texture || text.characterSize <= 0) return;
    float perPixel = text.characterSize / float(std::max(1, raster_.lineHeight(kText3DPixels)));
    float w = t.width * perPixel, h = t.height * perPixel;
    float x = text.align == HAlign::Left ? w * 0.5f : text.align == HAlign::Right ? -w * 0.5f : 0.0f;
    float y = text.anchor == VAlign::Top ? -h * 0.5f : text.anchor == VAlign::Bottom ? h * 0.5f : 0.0f;
    Mat4 world = text.world * translateScale({x, y, 0}, {w, h, 1});
    useProgram(seeThrough_);
    const WorldUniforms& u = seeThrough_.u;
    DrawState& state = seeThrough_.state;
    float normals[9];
    setFrontFace(normalMatrix(world, normals) < 0 ? GL_CCW : GL_CW);
    glUniformMatrix4fv(u.model, 1, GL_FALSE, world.m);
    glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, normals);
    Vec3 c = toLinear(text.color);
    glUniform4f(u.color, c.x, c.y, c.z, text.color.a);
    state.emissive = {};
    glUniform3fv(u.emissive, 1, &state.emissive.x);
    state.unlit = state.textured = 1;
    glUniform1i(u.unlit, 1);
    glUniform1i(u.textured, 1);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, t.texture);
    const Range& r = ranges_[int(Primitive::Quad)];
    glDrawElements(GL_TRIANGLES, r.count, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(std::size_t(r.first) * 4));
    ++drawCalls_;
}

void GlRenderer::drawUi(const RenderFrame& frame, int width, int height) {
    if (frame.ui.empty()) return;
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(uiProgram_);
    program_ = nullptr;
    glUniform2f(uu_.screen, float(width), float(height));
    glBindVertexArray(uiVao_);
    glActiveTexture(GL_TEXTURE0);
    for (const UiElement& e : frame.ui) {
        if (const auto* q = std::get_if<UiQuad>(&e))
            drawUiQuad(*q);
        else
            drawUiLabel(std::get<UiLabel>(e));
    }
    glBindVertexArray(0);
}

void GlRenderer::drawUiQuad(const UiQuad& q) {
    if (q.rect.w <= 0 || q.rect.h <= 0 || q.color.a <= 0) return;
    static constexpr int kKind[] = {0, 1, 2, 3, 4};
    glUniform4f(uu_.rect, q.rect.x, q.rect.y, q.rect.w, q.rect.h);
    glUniform2f(uu_.size, q.rect.w, q.rect.h);
    glUniform1i(uu_.kind, kKind[int(q.sprite)]);
    glUniform4f(uu_.color, q.color.r, q.color.g, q.color.b, q.color.a);
    glUniform1f(uu_.cornerRadius, q.cornerRadius);
    glUniform1f(uu_.ringWidth, q.ringWidth);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    ++drawCalls_;
}

void GlRenderer::drawUiLabel(const UiLabel& label) {
    if (label.text.empty() || label.color.a <= 0 || label.fontSize <= 0) return;
    int wrap = label.wrap ? std::max(1, int(std::lround(label.rect.w))) : 0;
    const TextTexture& t =
        text_.get({label.text, int(std::lround(label.fontSize)), wrap, label.align}, frames_);
    if (!t.texture) return;
    const Rect& r = label.rect;
    float x = label.align == HAlign::Left     ? r.x
              : label.align == HAlign::Center ? r.x + (r.w - t.width) * 0.5f
                                              : r.x + r.w - t.width;
    float y = label.verticalAlign == VAlign::Top      ? r.y
              : label.verticalAlign == VAlign::Middle ? r.y + (r.h - t.height) * 0.5f
                                                      : r.y + r.h - t.height;
    // Whole pixels keep the glyphs as sharp as they were rasterised.
    glUniform4f(uu_.rect, std::round(x), std::round(y), float(t.width), float(t.height));
    glUniform2f(uu_.size, float(t.width), float(t.height));
    glUniform1i(uu_.kind, 5);
    glUniform4f(uu_.color, label.color.r, label.color.g, label.color.b, label.color.a);
    glBindTexture(GL_TEXTURE_2D, t.texture);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    ++drawCalls_;
}

Image GlRenderer::readPixels() {
    Image image;
    if (lastWidth_ <= 0 || lastHeight_ <= 0) return image;
    image.width = lastWidth_;
    image.height = lastHeight_;
    image.rgba.resize(std::size_t(image.width) * image.height * 4);
    std::vector<std::uint8_t> bottomUp(image.rgba.size());
    glBindFramebuffer(GL_FRAMEBUFFER, offscreen_ ? fbo_ : 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // GL's first row is the bottom one; images start at the top.
    const std::size_t row = std::size_t(image.width) * 4;
    for (int y = 0; y < image.height; ++y)
        std::copy_n(&bottomUp[(image.height - 1 - y) * row], row, &image.rgba[y * row]);
    // Blending leaves partial alpha in the target; a screenshot is opaque.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

bool GlRenderer::saveScreenshot(const std::string& path, std::string* error) {
    Image image = readPixels();
    if (image.rgba.empty()) {
        if (error) *error = path + ": nothing has been drawn yet";
        return false;
    }
    return writePng(path, image, error);
}

Vec2 GlRenderer::measureText(const std::string& text, float fontSize, float wrapWidth) {
    if (text.empty() || fontSize <= 0) return {};
    int wrap = wrapWidth > 0 ? std::max(1, int(std::lround(wrapWidth))) : 0;
    const TextTexture& t = text_.get({text, int(std::lround(fontSize)), wrap, HAlign::Left}, frames_);
    return {float(t.width), float(t.height)};
}

RenderStats GlRenderer::stats() const {
    return {frames_, drawCalls_, text_.rasterized(), text_.entries(), text_.bytes()};
}

}  // namespace hh::render::gl
