/*
 * Draws a RenderFrame with OpenGL ES 3 into the window or an offscreen target. render() turns the
 * frame's lamps, fog and colours into shader values, brings the shadow maps up to date, draws the
 * cameras in order and puts the UI on top. Meshes become Draw records, culled and sorted, whose
 * feature bits choose a shader variant compiled on first use. Cached GL state (program, view
 * number, front face, bound tile) saves repeated calls, so code that binds something directly must
 * reset the matching cache. GL calls need the context current on the calling thread.
 */
#include "platform/render/gl/GlRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "platform/render/gl/Meshes.h"
#include "platform/render/gl/Patterns.h"
#include "platform/render/gl/Png.h"
#include "platform/render/gl/Shaders.h"

namespace hh::render::gl {
namespace {

// 3D text is rasterised at this size and scaled into the scene.
constexpr int kText3DPixels = 64;

// The shapes buildMeshes() packs into the shared buffers. A Primitive missing here gets no entry
// in ranges_, so draws of it would have no index range of their own.
constexpr Primitive kPrimitives[] = {Primitive::Box,      Primitive::Sphere, Primitive::Capsule,
                                     Primitive::Cylinder, Primitive::Plane,  Primitive::Quad};

// A plain 2.2 power stands in for the sRGB curve: 0.5 becomes about 0.218. The clamp comes first
// because a negative base with a fractional exponent gives NaN.
float toLinear(float c) {
    return std::pow(std::clamp(c, 0.0f, 1.0f), 2.2f);
}
// Alpha is dropped: it is a blend weight, not a light value, so callers pass it on unconverted.
Vec3 toLinear(const Color& c) {
    return {toLinear(c.r), toLinear(c.g), toLinear(c.b)};
}

// Normals go through the inverse transpose of the upper 3x3; its cofactor
// matrix is that up to a positive or negative scale, and the shader normalises.
// Returns the determinant's sign so a mirrored object keeps facing outwards.
float normalMatrix(const Mat4& m, float out[9]) {
    // Indices wrap at 3, so the cyclic neighbours r+1 and r+2 give cofactors with their signs
    // already right. Storage is column-major: element (r, c) sits at c * 4 + r.
    auto a = [&](int r, int c) { return m.m[(c % 3) * 4 + (r % 3)]; };
    float det = 0;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            // For r = 0, c = 1 this is a(1,2)*a(2,0) - a(1,0)*a(2,2), the signed cofactor without
            // a separate factor of -1.
            float cof = a(r + 1, c + 1) * a(r + 2, c + 2) - a(r + 1, c + 2) * a(r + 2, c + 1);
            out[c * 3 + r] = cof;
            // Expansion along the first row gives the determinant from cofactors that are worked
            // out anyway.
            if (r == 0) det += a(0, c) * cof;
        }
    // A flattened object (determinant 0) counts as not mirrored.
    float sign = det < 0 ? -1.0f : 1.0f;
    // The cofactor matrix is the inverse transpose times the determinant, so a mirror leaves it
    // negated. A scale of (-1, 1, 1) gives cofactors (1, -1, -1) on the diagonal; times the sign
    // that is (-1, 1, 1), as wanted.
    for (int i = 0; i < 9; ++i) out[i] *= sign;
    return sign;
}

Mat4 translateScale(Vec3 t, Vec3 s) {
    return Mat4::trs(t, Quat::identity(), s);
}

// Texture units: text, material tiles, the lamp's shadow cube, the moon's map.
constexpr int kTextUnit = 0, kPatternUnit = 1, kCubeUnit = 2, kSunUnit = 3;
constexpr int kCubeSize = 256;  // texels a face: soft, and cheap to draw again
// Spread over twice kSunReach, 60 metres, one texel is about 6 cm wide.
constexpr int kSunMapSize = 1024;
constexpr float kSunReach = 30;  // metres round the map's centre it covers
// Near plane of the cube's faces, in scene units. It must stay above 0 for the projection, and
// casters closer to the lamp than this are clipped away.
constexpr float kCubeNear = 0.05f;

// Planes (positive inside) of the clip volume of a view-projection matrix.
void clipPlanes(const Mat4& vp, float planes[6][4]) {
    // Column-major, so row r of the matrix is m[r], m[4 + r], m[8 + r], m[12 + r].
    const float* m = vp.m;
    for (int i = 0; i < 6; ++i) {
        // Planes come in pairs for x, y and z: i = 3 gives row 1 with sign -1, which is w - y >=
        // 0. They are not normalised, so the sign of a plane's result means something but its size
        // is no distance.
        const int row = i / 2;
        const float sign = i % 2 ? -1.0f : 1.0f;
        for (int c = 0; c < 4; ++c) planes[i][c] = m[c * 4 + 3] + sign * m[c * 4 + row];
    }
}

// Errs towards true: a box outside the volume but not wholly behind a single plane still passes,
// which costs a draw and loses nothing from the picture.
bool insidePlanes(const float planes[6][4], const Bounds& b) {
    for (int i = 0; i < 6; ++i) {
        const float* p = planes[i];
        // The box corner furthest along the plane's normal.
        float d = p[0] * (p[0] > 0 ? b.max.x : b.min.x) + p[1] * (p[1] > 0 ? b.max.y : b.min.y) +
                  p[2] * (p[2] > 0 ? b.max.z : b.min.z) + p[3];
        // If even the furthest corner is behind the plane, the whole box is.
        if (d < 0) return false;
    }
    return true;
}

// Boxes that merely touch count as overlapping, so flat things with no thickness on an axis are
// still found.
bool overlaps(const Bounds& a, const Bounds& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
           a.min.z <= b.max.z && b.min.z <= a.max.z;
}

bool contains(const Bounds& b, Vec3 p) {
    return p.x >= b.min.x && p.x <= b.max.x && p.y >= b.min.y && p.y <= b.max.y && p.z >= b.min.z &&
           p.z <= b.max.z;
}

// FNV-1a, 64 bits. `h` is the running value, so calls chain and their order matters. It reads raw
// bytes: pass plain data without padding, or equal values could hash differently.
std::uint64_t mixHash(std::uint64_t h, const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

// The clip matrix of one face of a cube map round `at`: GL picks the face by
// the direction's largest axis `ma` and reads it at (sc, tc) / |ma|, so a
// face is drawn with exactly those as clip x, y and w.
Mat4 cubeFace(int face, Vec3 at, Vec2 depth) {
    // Rows follow GL's face order (+x, -x, +y, -y, +z, -z), because drawShadowCube() adds the face
    // number to GL_TEXTURE_CUBE_MAP_POSITIVE_X.
    static const Vec3 kAxes[6][3] = {
        // ma, sc, tc
        {{1, 0, 0}, {0, 0, -1}, {0, -1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},   {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, 0, 1}, {1, 0, 0}, {0, -1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, -1, 0}},
    };
    const Vec3 &ma = kAxes[face][0], &sc = kAxes[face][1], &tc = kAxes[face][2];
    Mat4 m;
    // Fills one row so that a world point p gives k * dot(v, p - at) + add.
    auto row = [&](int r, Vec3 v, float k, float add) {
        m.m[0 * 4 + r] = v.x * k;
        m.m[1 * 4 + r] = v.y * k;
        m.m[2 * 4 + r] = v.z * k;
        m.m[3 * 4 + r] = -dot(v, at) * k + add;
    };
    row(0, sc, 1, 0);
    row(1, tc, 1, 0);
    // Clip z is depth.x * ma + depth.y and the next row makes w = ma, so after the divide depth
    // runs as depth.x + depth.y / ma. uShadowDepth carries the same two numbers to the lighting
    // shader.
    row(2, ma, depth.x, depth.y);
    row(3, ma, 1, 0);
    return m;
}

// Hands back the program and, through the references, its two uniform locations. Casters need no
// more than a model matrix and the light's matrix, since depth is all that is kept.
GLuint depthProgram(const char* name, GLint& model, GLint& matrix) {
    GLuint p = buildProgram(name, kShadowVertex, kShadowFragment);
    model = glGetUniformLocation(p, "uModel");
    matrix = glGetUniformLocation(p, "uLightMatrix");
    return p;
}

}  // namespace

GlRenderer::GlRenderer(const Window& window, FontSource font, bool offscreen)
    : window_(window), offscreen_(offscreen), raster_(std::move(font)), text_(raster_) {
    try {
        // One shader source is compiled once per kind, with HH_KIND telling the variants apart.
        // GLSL ES wants #version on the very first line, so the prefix has to begin with it.
        for (int kind = 0; kind < kUiKinds; ++kind) {
            const std::string prefix = "#version 300 es\n#define HH_KIND " + std::to_string(kind) + "\n";
            const std::string name = "ui (kind " + std::to_string(kind) + ")";
            const GLuint p = uiPrograms_[kind] =
                buildProgram(name.c_str(), kUiVertex, kUiFragment, prefix.c_str());
            auto u = [&](const char* n) { return glGetUniformLocation(p, n); };
            // Filled by position: the names must stay in the order of the fields of UiUniforms.
            uu_[kind] = {u("uRect"),         u("uScreen"),    u("uSize"),   u("uColor"),
                         u("uCornerRadius"), u("uRingWidth"), u("uTexture")};
            glUseProgram(p);
            // A sampler's unit is stored in the program, so setting it once is enough;
            // drawUiLabel() binds its texture on unit 0.
            glUniform1i(uu_[kind].texture, 0);
        }
        shadowProgram_ = depthProgram("shadow", shadowModel_, shadowMatrix_);
        // The one every frame with meshes needs: a broken driver shows here.
        worldProgram(0);
    } catch (...) {
        // An object whose constructor throws gets no destructor call, so the programs built so far
        // are deleted here before the error goes on. GL ignores a delete of name 0.
        for (GLuint p : uiPrograms_) glDeleteProgram(p);
        glDeleteProgram(shadowProgram_);
        for (auto& [features, p] : programs_) glDeleteProgram(p.id);
        throw;
    }
    // ES 3 draws from a vertex array even when no attribute is read; drawBackground() uses this
    // one.
    glGenVertexArrays(1, &emptyVao_);
    buildMeshes();
}

// Call when the GL context is already gone. The object names mean nothing from then on, so the
// destructor must not delete them.
void GlRenderer::forgetContext() {
    contextLost_ = true;
    text_.forget();
}

GlRenderer::~GlRenderer() {
    // In a context made since, the same numbers may name somebody else's objects.
    if (contextLost_) return;
    for (auto& [features, p] : programs_) glDeleteProgram(p.id);
    for (GLuint p : uiPrograms_) glDeleteProgram(p);
    glDeleteProgram(shadowProgram_);
    for (GLuint t : patterns_)
        if (t) glDeleteTextures(1, &t);
    // Shadow maps are made on first need, so these can still be 0, which glDelete calls skip.
    GLuint textures[] = {shadowCube_, sunMap_};
    glDeleteTextures(2, textures);
    GLuint fbos[] = {shadowFbo_, sunFbo_};
    glDeleteFramebuffers(2, fbos);
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteVertexArrays(1, &meshVao_);
    glDeleteVertexArrays(1, &uiVao_);
    GLuint buffers[] = {meshVbo_, meshIbo_, uiVbo_};
    glDeleteBuffers(3, buffers);
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    GLuint rbs[] = {colorRb_, depthRb_};
    glDeleteRenderbuffers(2, rbs);
}

// Finds or builds the variant for a set of feature bits. A new combination is compiled in the
// middle of the frame that first draws it. program_ points at entries of programs_, so that
// container must keep its elements in place when another is added.
GlRenderer::WorldProgram& GlRenderer::worldProgram(unsigned features) {
    auto found = programs_.find(features);
    if (found != programs_.end()) return found->second;
    static const std::pair<Feature, const char*> kDefines[] = {
        {kSeeThrough, "HH_SEE_THROUGH"},
        {kTextured, "HH_TEXTURED"},
        {kUnlit, "HH_UNLIT"},
        {kPattern, "HH_PATTERN"},
        {kGloss, "HH_GLOSS"},
        {kSun, "HH_SUN"},
        {kSunShadow, "HH_SUN_SHADOW"},
        {kLampShadow, "HH_LAMP_SHADOW"},
        {kFog, "HH_FOG"},
        {kPost, "HH_POST"},
        {kBackground, "HH_BACKGROUND"},
    };
    std::string prefix = "#version 300 es\n";
    for (auto [bit, define] : kDefines)
        if (features & bit) prefix += std::string("#define ") + define + " 1\n";
    const std::string name = "world (features " + std::to_string(features) + ")";
    WorldProgram p;
    // The background has a vertex shader of its own; what differs otherwise comes from the defines
    // in the prefix.
    p.id = buildProgram(name.c_str(), features & kBackground ? kBackgroundVertex : kWorldVertex,
                        kWorldFragment, prefix.c_str());
    // A uniform that a variant does not use has location -1, and GL silently ignores writes to -1.
    // That is why useProgram() can send the full set to any variant.
    auto w = [&](const char* n) { return glGetUniformLocation(p.id, n); };
    // Filled by position: a new uniform must take the same place here as its field has in
    // WorldUniforms.
    p.u = {w("uModel"),
           w("uNormalMatrix"),
           w("uViewProjection"),
           w("uColor"),
           w("uEmissive"),
           w("uTexture"),
           w("uAmbient"),
           w("uLightCount"),
           w("uLightPositionRange"),
           w("uLightColor"),
           w("uSunDirection"),
           w("uSunColor"),
           w("uCameraPosition"),
           w("uFogColor"),
           w("uFogRange"),
           w("uPatterned"),
           w("uWorldUv"),
           w("uFollowLength"),
           w("uTile"),
           w("uPattern"),
           w("uColor2"),
           w("uWear"),
           w("uGloss"),
           w("uShadowSlot"),
           w("uShadowCube"),
           w("uShadowDepth"),
           w("uSunShadowMap"),
           w("uSunShadowMatrix"),
           w("uScreen"),
           w("uVignette"),
           w("uGrain"),
           w("uDesaturation"),
           w("uPulse"),
           w("uTime")};
    glUseProgram(p.id);
    // The bind above went past useProgram(). Without this reset the cache could still name the
    // earlier program and skip the bind it needs.
    program_ = nullptr;
    // Samplers start out on unit 0, and GL refuses a draw in which samplers of different types
    // share a unit, so the 2D, cube and shadow samplers are spread out here once and for all.
    glUniform1i(p.u.texture, kTextUnit);
    glUniform1i(p.u.pattern, kPatternUnit);
    glUniform1i(p.u.shadowCube, kCubeUnit);
    glUniform1i(p.u.sunShadowMap, kSunUnit);
    glUniform1i(p.u.patterned, (features & kPattern) != 0);
    return programs_.emplace(features, p).first->second;
}

// Binds the variant if it is not bound and, on its first use since view_ changed, sends the values
// shared by the whole view. Whoever changes one of those values must raise view_ before the next
// draw, or programs already used keep the old ones.
void GlRenderer::useProgram(WorldProgram& p) {
    if (program_ != &p) {
        program_ = &p;
        glUseProgram(p.id);
    }
    if (p.view == view_) return;
    // First use in this view: the frame's and the camera's values.
    p.view = view_;
    // The cached lamp lists hold indexes into lights_, which is rebuilt for each frame. Kept
    // longer, equal indexes could stand for lamps that have moved.
    p.state = {};
    const WorldUniforms& u = p.u;
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, viewProjection_.m);
    // Sends three floats starting at x, so a Vec3's x, y and z must lie next to each other.
    glUniform3fv(u.cameraPosition, 1, &cameraPosition_.x);
    glUniform3fv(u.ambient, 1, &ambient_.x);
    glUniform3fv(u.sunColor, 1, &sunColor_.x);
    glUniform3fv(u.sunDirection, 1, &towardsSun_.x);
    glUniform3fv(u.fogColor, 1, &fogColor_.x);
    glUniform2f(u.fogRange, fogRange_.x, fogRange_.y);
    glUniform2f(u.shadowDepth, shadowDepth_.x, shadowDepth_.y);
    glUniformMatrix4fv(u.sunShadowMatrix, 1, GL_FALSE, sunMatrix_.m);
    glUniform2f(u.screen, screen_.x, screen_.y);
    glUniform1f(u.vignette, post_.vignette);
    glUniform1f(u.grain, post_.grain);
    glUniform1f(u.desaturation, post_.desaturation);
    glUniform1f(u.pulse, post_.pulse);
    glUniform1f(u.time, post_.time);
}

// Skips the GL call when the winding is already set. render() puts 0 in the cache, which is no GL
// winding, so a frame's first call goes through.
void GlRenderer::setFrontFace(GLenum face) {
    if (face == frontFace_) return;
    frontFace_ = face;
    glFrontFace(face);
}

// Packs the shapes into one vertex and one index buffer, so switching shape changes just the index
// range and not the bound vertex array.
void GlRenderer::buildMeshes() {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    for (Primitive p : kPrimitives) {
        MeshData d = buildPrimitive(p);
        // A shape counts its vertices from 0; adding what is already stored moves them: with 24
        // vertices in the buffer, its index 0 becomes 24.
        auto base = std::uint32_t(vertices.size());
        // Taken before this shape's indices are appended, so `first` is where they will begin. It
        // counts indices, not bytes.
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
    // The index buffer binding belongs to the bound vertex array, so this must happen while
    // meshVao_ is bound; drawing then needs no separate bind.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, meshIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 4), indices.data(), GL_STATIC_DRAW);
    // Locations 0, 1 and 2 are position, normal and uv, and have to agree with the vertex shaders
    // that read this buffer, the shadow one included.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));

    // The unit square in triangle strip order. A UI draw sends its rect as a uniform, so this
    // buffer stays as it is.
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

// Leaves the frame's target bound. The offscreen one is allocated again when the size changes,
// while its GL objects are made once and reused.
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
    // Recorded after the completeness check, so a size that failed is tried again in the next
    // frame.
    targetWidth_ = width;
    targetHeight_ = height;
}

void GlRenderer::render(const RenderFrame& frame) {
    // Before anything is counted or bound: a suspended window may have no usable context.
    if (window_.suspended()) return;
    // A window reduced to nothing can report 0; one pixel keeps storage sizes and the aspect ratio
    // valid.
    const int width = std::max(1, window_.width()), height = std::max(1, window_.height());
    ++frames_;
    drawCalls_ = 0;
    ensureTarget(width, height);
    lastWidth_ = width;
    lastHeight_ = height;

    // Other GL users between frames may have changed what these caches assume.
    program_ = nullptr;
    // 0 is neither a winding nor a tile's name, so the first draw sets both for real.
    frontFace_ = 0;
    boundPattern_ = 0;
    // Makes the programs reload their shared values, which the next calls are about to change.
    ++view_;
    // Has to come before prepareShadows(), which reads lights_; that in turn must finish before
    // the cameras, because collect() asks which shadows exist.
    setFrameUniforms(frame, width, height);
    startTiles(frame);
    prepareShadows(frame);

    // Drawing shadow maps leaves their framebuffer bound, so the picture's own target is bound
    // again before the clear.
    bindFinalTarget();
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    // glClear leaves depth alone while the depth mask is off.
    glDepthMask(GL_TRUE);
    glClearColor(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // postWanted() sets this bit only when there is a camera, so front() below has one to return.
    if (frameFeatures_ & kPost) {
        // What no camera clears keeps the frame's clear colour: under the
        // feel too, unless the first camera covers the whole window.
        const Camera& first = frame.cameras.front();
        const Rect& v = first.viewport;
        if (!first.clearColor || v.x > 0 || v.y > 0 || v.x + v.w < 1 || v.y + v.h < 1) drawBackground(false);
    }
    for (const Camera& camera : frame.cameras) drawCamera(camera, frame, width, height);
    drawUi(frame, width, height);
    // Comes after the last draw, when references into the text cache are no longer in use for this
    // frame.
    text_.evict(frames_);
}

void GlRenderer::bindFinalTarget() {
    glBindFramebuffer(GL_FRAMEBUFFER, offscreen_ ? fbo_ : 0);
}

bool GlRenderer::postWanted(const RenderFrame& frame) const {
    return quality_ == Quality::Full && frame.post.enabled && !frame.cameras.empty();
}

// Fills the current viewport with the clear colour through the post effect variant, so that empty
// areas get the same grain and darkening as the meshes. With `tested` the depth buffer decides
// where it shows; without it, it covers everything.
void GlRenderer::drawBackground(bool tested) {
    useProgram(worldProgram(kBackground | kPost));
    // The colour goes in as the scene gives it, not through toLinear() as the meshes' colours do.
    glUniform4f(program_->u.color, clearColor_.x, clearColor_.y, clearColor_.z, 1);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    if (tested) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++drawCalls_;
    // Restores what drawMeshes() set up. Blending stays off; the see-through pass switches it on
    // itself.
    glBindVertexArray(meshVao_);
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

void GlRenderer::setFrameUniforms(const RenderFrame& frame, int width, int height) {
    lights_.clear();
    // lights_[i] is made from frame.pointLights[i], so both lists share their indexes;
    // pickShadowLamp() relies on that to read the `shadows` flag.
    const int count = std::min<int>(int(frame.pointLights.size()), kMaxPointLights);
    for (int i = 0; i < count; ++i) lights_.push_back(frameLight(frame.pointLights[i]));
    ambient_ = toLinear(frame.ambient);
    // A sun that is switched off becomes black, and collect() takes black to mean that the sun's
    // shader code can be left out.
    sunColor_ = frame.sun.enabled ? toLinear(frame.sun.color) * std::max(0.0f, frame.sun.intensity) : Vec3{};
    // The scene stores the way the light travels; the shader is given the opposite, towards the
    // light.
    towardsSun_ = -frame.sun.direction.normalized();
    fogColor_ = toLinear(frame.fog.color);
    fogRange_ = {frame.fog.start, frame.fog.end};
    clearColor_ = {frame.clearColor.r, frame.clearColor.g, frame.clearColor.b};
    screen_ = {float(width), float(height)};
    const PostEffects& p = frame.post;
    post_ = p;
    post_.vignette = std::clamp(p.vignette, 0.0f, 1.0f);
    post_.grain = std::clamp(p.grain, 0.0f, 1.0f);
    post_.desaturation = std::clamp(p.desaturation, 0.0f, 1.0f);
    post_.pulse = std::clamp(p.pulse, 0.0f, 1.0f);
    // Holds just the bits that apply to the whole frame; collect() adds those of the single draw.
    frameFeatures_ = 0;
    if (frame.fog.enabled) frameFeatures_ |= kFog;
    if (postWanted(frame)) frameFeatures_ |= kPost;
    // Past the fog's end a thing shows in the fog's colour alone; where that
    // is the colour the screen is cleared to, it shows as nothing at all and
    // need not be drawn (outdoors most of what lies in view is that far).
    const Color& c = frame.clearColor;
    const bool fogHides = frame.fog.enabled && frame.fog.end > 0 && frame.fog.color.r == c.r &&
                          frame.fog.color.g == c.g && frame.fog.color.b == c.b;
    // Squared, to be compared with distance2 without a root: a fog end of 30 gives 900. Infinity
    // hides nothing.
    hiddenBeyond2_ = fogHides ? frame.fog.end * frame.fog.end : std::numeric_limits<float>::infinity();
}

// Draws one camera's view: clear its part of the window, set the matrices, then meshes, then text.
// A viewport that rounds to no pixels ends it before anything is drawn.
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
    // A camera that does not clear draws over an earlier picture, and a background would paint
    // that picture out.
    drawMeshes(camera, camera.clearColor && (frameFeatures_ & kPost));
    if (!camera.texts.empty()) {
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1, -1);  // text laid on a surface stays in front of it
        for (const Text3D& text : camera.texts) drawText3D(text);
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
    // The see-through pass turned depth writes off, and the next camera's depth clear depends on
    // them.
    glDepthMask(GL_TRUE);
    setFrontFace(GL_CW);
}

bool GlRenderer::clearViewport(const Camera& camera, const RenderFrame& frame, int width, int height,
                               float& aspect) {
    // Viewport fractions are from the top left; GL counts rows from the bottom.
    int x0 = int(std::lround(std::clamp(camera.viewport.x, 0.0f, 1.0f) * width));
    // Edges are rounded, not widths, so neighbouring viewports meet without a gap: at 1281 pixels
    // a split at 0.5 falls on 641 for both the left one's end and the right one's start.
    int x1 = int(std::lround(std::clamp(camera.viewport.x + camera.viewport.w, 0.0f, 1.0f) * width));
    int top = int(std::lround(std::clamp(camera.viewport.y, 0.0f, 1.0f) * height));
    int bottom = int(std::lround(std::clamp(camera.viewport.y + camera.viewport.h, 0.0f, 1.0f) * height));
    if (x1 <= x0 || bottom <= top) return false;
    // With a height of 720, a viewport over the top quarter has top 0 and bottom 180, so it starts
    // at GL row 540.
    glViewport(x0, height - bottom, x1 - x0, bottom - top);
    // glClear pays no heed to the viewport; the scissor is what keeps the clear inside this
    // camera's part.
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
    // Taken from the rounded pixels, so the picture is not stretched by the rounding. The empty
    // check above rules out a division by 0.
    aspect = float(x1 - x0) / float(bottom - top);
    return true;
}

// Bounds the camera's numbers so that the projection stays finite: the near plane above 0, the far
// plane beyond it, the angle between 1 and 179 degrees.
void GlRenderer::setView(const Camera& camera, float aspect) {
    float nearPlane = std::max(1e-4f, camera.nearPlane);
    float farPlane = std::max(nearPlane * 1.001f, camera.farPlane);
    viewProjection_ =
        Mat4::perspective(std::clamp(camera.fieldOfView, 1.0f, 179.0f), aspect, nearPlane, farPlane) *
        Mat4::view(camera.position, camera.rotation.normalized());
    cameraPosition_ = camera.position;
    ++view_;  // each program takes the new view when next used
    // Clip-space planes w+x, w-x, w+y, w-y, w+z, w-z from the matrix's rows.
    clipPlanes(viewProjection_, frustum_);
}

void GlRenderer::drawMeshes(const Camera& camera, bool background) {
    opaqueDraws_.clear();
    blended_.clear();
    // An instance goes to one list or the other by its own alpha, and a composed model's parts all
    // go with it.
    for (const MeshInstance& mesh : camera.meshes) {
        if (mesh.color.a < 1.0f)
            blended_.push_back(&mesh);
        else
            collect(mesh, false, opaqueDraws_);
    }
    // Opaque things near to far, so what a nearer wall hides fails the depth
    // test before it is shaded.
    std::stable_sort(opaqueDraws_.begin(), opaqueDraws_.end(),
                     [](const Draw& a, const Draw& b) { return a.distance2 < b.distance2; });
    for (const Draw& d : opaqueDraws_) drawPrimitive(d);
    // Before the see-through things, which leave the depth as it was: glass
    // in front of nothing shows the background through it.
    if (background) drawBackground(true);

    glEnable(GL_BLEND);
    // Alpha gets its own factors so that coverage adds up: 0.5 over an opaque 1 stays 1, where the
    // colour's factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // See-through things are still tested against the opaque ones but write no depth, so they
    // cannot hide each other.
    glDepthMask(GL_FALSE);
    // See-through things far to near, so nearer ones blend over farther ones.
    auto distance2 = [&](const MeshInstance* m) {
        // The last column of the matrix is its translation, so whole instances are ordered by
        // their origin and not by their nearest point as the opaque draws are.
        Vec3 p{m->world.m[12], m->world.m[13], m->world.m[14]};
        return (p - cameraPosition_).lengthSquared();
    };
    std::stable_sort(blended_.begin(), blended_.end(), [&](const MeshInstance* a, const MeshInstance* b) {
        return distance2(a) > distance2(b);
    });
    blendedDraws_.clear();
    // Collected after sorting, so the parts of a model keep their order in the model.
    for (const MeshInstance* mesh : blended_) collect(*mesh, true, blendedDraws_);
    for (const Draw& d : blendedDraws_) drawPrimitive(d);
}

// Turns an instance into Draw records, one for each visible shape: drops what is outside the view
// or past hiddenBeyond2_, converts colours, picks lamps and works out the feature bits. setView()
// must have run for this camera.
void GlRenderer::collect(const MeshInstance& mesh, bool seeThrough, std::vector<Draw>& out) {
    auto add = [&](Primitive shape, const Mat4& world, const Color& color) {
        Bounds b = worldBounds(shape, world);
        if (!insidePlanes(frustum_, b)) return;
        // The point of the box closest to the camera, or the camera itself when it stands inside
        // (distance 0). Going by the centre would drop a long floor underfoot whose middle lies
        // beyond the fog.
        Vec3 nearest{std::clamp(cameraPosition_.x, b.min.x, b.max.x),
                     std::clamp(cameraPosition_.y, b.min.y, b.max.y),
                     std::clamp(cameraPosition_.z, b.min.z, b.max.z)};
        const float distance2 = (nearest - cameraPosition_).lengthSquared();
        if (distance2 > hiddenBeyond2_) return;
        Vec3 linear = toLinear(color);
        Draw& d = out.emplace_back();
        d.shape = shape;
        d.world = world;
        d.color = {linear.x, linear.y, linear.z, color.a};
        d.emissive = toLinear(mesh.emissive);
        d.unlit = mesh.unlit;
        d.bounds = b;
        d.distance2 = distance2;
        d.surface = surfaceOf(mesh, linear);
        unsigned f = frameFeatures_ | (seeThrough ? kSeeThrough : 0u);
        if (mesh.unlit) {
            f |= kUnlit;
        } else {
            d.lightCount = pickLights(b, lights_, d.lights);
            d.lightCount = cullLampsBehind(shape, world, cameraPosition_, lights_, d.lights, d.lightCount);
            // The slot is the lamp's place in this draw's own list, not in lights_: with
            // shadowLamp_ 5 and lamps {2, 5, 7} it is 1.
            if (shadowValid_ && shadowLamp_ >= 0)
                for (int i = 0; i < d.lightCount; ++i)
                    if (d.lights[i] == shadowLamp_) d.shadowSlot = i;
            if (d.shadowSlot >= 0) f |= kLampShadow;
            if (d.surface.pattern != Pattern::Flat) f |= kPattern;
            // Gloss counts only together with a pattern; a flat surface gets no kGloss whatever
            // its value.
            if (d.surface.pattern != Pattern::Flat && d.surface.gloss > 0) f |= kGloss;
            if (sunColor_.x > 0 || sunColor_.y > 0 || sunColor_.z > 0) f |= kSun;
            if ((f & kSun) && sunShadow_) f |= kSunShadow;
        }
        d.features = f;
    };
    if (!mesh.model) {
        add(mesh.shape, mesh.world, mesh.color);
        return;
    }
    for (const ModelPart& part : mesh.model->parts) {
        Color c = part.useOwnColor ? part.color : mesh.color;
        // The instance's alpha fades the whole model evenly: a part at 0.5 in an instance at 0.8
        // is drawn at 0.4.
        if (part.useOwnColor) c.a *= mesh.color.a;
        add(part.shape, mesh.world * part.local, c);
    }
}

// Sends what differs from the program's last draw and issues the call. Matrices and colour go out
// every time; glow, surface and lamps are compared with the program's DrawState first.
void GlRenderer::drawPrimitive(const Draw& draw) {
    useProgram(worldProgram(draw.features));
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
    const Surface& sf = draw.surface;
    if (sf.pattern != Pattern::Flat) {
        // May wait for a worker thread or generate the tile on the spot if it is not ready yet.
        const GLuint tile = patternTexture(sf.pattern);
        if (tile != boundPattern_) {
            glActiveTexture(GL_TEXTURE0 + kPatternUnit);
            glBindTexture(GL_TEXTURE_2D, tile);
            glActiveTexture(GL_TEXTURE0);
            boundPattern_ = tile;
        }
        // surfaceSet tells a fresh cache from one that really matches: a surface could equal the
        // cache's starting value although it was never sent.
        if (!state.surfaceSet || !(sf == state.surface)) {
            glUniform1i(u.worldUv, sf.worldUv);
            glUniform1i(u.followLength, sf.followLength);
            glUniform2f(u.tile, sf.tile.x, sf.tile.y);
            glUniform3fv(u.color2, 1, &sf.color2.x);
            glUniform1f(u.wear, sf.wear);
            glUniform1f(u.gloss, sf.gloss);
            state.surface = sf;
            state.surfaceSet = true;
        }
    }
    if (!draw.unlit) {
        if (draw.shadowSlot != state.shadowSlot) {
            glUniform1i(u.shadowSlot, draw.shadowSlot);
            state.shadowSlot = draw.shadowSlot;
        }
        const int count = draw.lightCount;
        // Same lamps in the same order means the uniforms already hold them. lights_ does not
        // change during a frame, so comparing indexes is enough.
        if (count != state.lightCount || !std::equal(draw.lights, draw.lights + count, state.lights)) {
            float positions[kMaxLightsPerDraw * 4];
            float colours[kMaxLightsPerDraw * 3];
            for (int i = 0; i < count; ++i) {
                const FrameLight& l = lights_[draw.lights[i]];
                positions[i * 4 + 0] = l.position.x;
                positions[i * 4 + 1] = l.position.y;
                positions[i * 4 + 2] = l.position.z;
                // The range travels as the fourth component beside the position.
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
            std::copy(draw.lights, draw.lights + count, state.lights);
        }
    }
    const Range& r = ranges_[int(draw.shape)];
    // GL wants a byte offset into the index buffer: a first index of 36 lies at byte 144, with 4
    // bytes an index.
    glDrawElements(GL_TRIANGLES, r.count, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(std::size_t(r.first) * 4));
    ++drawCalls_;
}

// Draws a text as one textured quad. It counts on the state drawMeshes() leaves behind: blending
// on, depth tested but not written, meshVao_ bound.
void GlRenderer::drawText3D(const Text3D& text) {
    const TextTexture& t = text_.get({text.text, kText3DPixels, 0, text.align}, frames_);
    if (!t.texture || text.characterSize <= 0) return;
    float perPixel = text.characterSize / float(std::max(1, raster_.lineHeight(kText3DPixels)));
    float w = t.width * perPixel, h = t.height * perPixel;
    // The quad is centred on its origin, so text that starts there moves right by half its width,
    // and text that ends there moves left.
    float x = text.align == HAlign::Left ? w * 0.5f : text.align == HAlign::Right ? -w * 0.5f : 0.0f;
    // y points up here: a block hung by its top has its middle half a height below the origin.
    float y = text.anchor == VAlign::Top ? -h * 0.5f : text.anchor == VAlign::Bottom ? h * 0.5f : 0.0f;
    Mat4 world = text.world * translateScale({x, y, 0}, {w, h, 1});
    useProgram(worldProgram(frameFeatures_ | kSeeThrough | kTextured | kUnlit));
    const WorldUniforms& u = program_->u;
    DrawState& state = program_->state;
    float normals[9];
    setFrontFace(normalMatrix(world, normals) < 0 ? GL_CCW : GL_CW);
    glUniformMatrix4fv(u.model, 1, GL_FALSE, world.m);
    glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, normals);
    Vec3 c = toLinear(text.color);
    glUniform4f(u.color, c.x, c.y, c.z, text.color.a);
    if (!(state.emissive == Vec3{})) {
        state.emissive = {};
        glUniform3fv(u.emissive, 1, &state.emissive.x);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, t.texture);
    const Range& r = ranges_[int(Primitive::Quad)];
    glDrawElements(GL_TRIANGLES, r.count, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(std::size_t(r.first) * 4));
    ++drawCalls_;
}

void GlRenderer::drawUi(const RenderFrame& frame, int width, int height) {
    if (frame.ui.empty()) return;
    // The last camera may have left a smaller viewport.
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // The UI binds its programs directly, so the cached world program no longer holds.
    program_ = nullptr;
    for (int kind = 0; kind < kUiKinds; ++kind) {
        glUseProgram(uiPrograms_[kind]);
        glUniform2f(uu_[kind].screen, float(width), float(height));
    }
    // The loop above ends with the last kind bound, and the cache has to say so for useUiProgram()
    // to be right.
    uiKind_ = kUiKinds - 1;
    glBindVertexArray(uiVao_);
    glActiveTexture(GL_TEXTURE0);
    // With no depth test the list order decides: later elements cover earlier ones.
    for (const UiElement& e : frame.ui) {
        if (const auto* q = std::get_if<UiQuad>(&e))
            drawUiQuad(*q);
        else
            drawUiLabel(std::get<UiLabel>(e));
    }
    glBindVertexArray(0);
}

void GlRenderer::useUiProgram(int kind) {
    if (kind == uiKind_) return;
    uiKind_ = kind;
    glUseProgram(uiPrograms_[kind]);
}

void GlRenderer::drawUiQuad(const UiQuad& q) {
    if (q.rect.w <= 0 || q.rect.h <= 0 || q.color.a <= 0) return;
    // From Sprite, in the order of its values, to the HH_KIND numbers of the UI shader. Kind 5 is
    // the one for labels.
    static constexpr int kKind[] = {0, 1, 2, 3, 4};
    const int kind = kKind[int(q.sprite)];
    useUiProgram(kind);
    const UiUniforms& u = uu_[kind];
    glUniform4f(u.rect, q.rect.x, q.rect.y, q.rect.w, q.rect.h);
    glUniform2f(u.size, q.rect.w, q.rect.h);
    glUniform4f(u.color, q.color.r, q.color.g, q.color.b, q.color.a);
    glUniform1f(u.cornerRadius, q.cornerRadius);
    glUniform1f(u.ringWidth, q.ringWidth);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    ++drawCalls_;
}

void GlRenderer::drawUiLabel(const UiLabel& label) {
    if (label.text.empty() || label.color.a <= 0 || label.fontSize <= 0) return;
    // 0 means breaking only at "\n", so a wrapping label whose rect rounds to 0 gets a width of 1
    // instead.
    int wrap = label.wrap ? std::max(1, int(std::lround(label.rect.w))) : 0;
    const TextTexture& t =
        text_.get({label.text, int(std::lround(label.fontSize)), wrap, label.align}, frames_);
    if (!t.texture) return;
    const Rect& r = label.rect;
    // A rect at x 100, 200 wide, with text 60 wide puts centred text at 170. Nothing is clipped:
    // text wider than its rect spills over, when centred by the same amount on both sides.
    float x = label.align == HAlign::Left     ? r.x
              : label.align == HAlign::Center ? r.x + (r.w - t.width) * 0.5f
                                              : r.x + r.w - t.width;
    float y = label.verticalAlign == VAlign::Top      ? r.y
              : label.verticalAlign == VAlign::Middle ? r.y + (r.h - t.height) * 0.5f
                                                      : r.y + r.h - t.height;
    // Whole pixels keep the glyphs as sharp as they were rasterised.
    useUiProgram(5);
    const UiUniforms& u = uu_[5];
    glUniform4f(u.rect, std::round(x), std::round(y), float(t.width), float(t.height));
    glUniform2f(u.size, float(t.width), float(t.height));
    glUniform4f(u.color, label.color.r, label.color.g, label.color.b, label.color.a);
    glBindTexture(GL_TEXTURE_2D, t.texture);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    ++drawCalls_;
}

// Copies the last frame back from GL, which makes the caller wait until drawing has finished.
Image GlRenderer::readPixels() {
    Image image;
    // Before the first render() there is nothing to read; the empty image is what saveScreenshot()
    // tests for.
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

// Rounds size and wrap width as drawUiLabel() does, so the answer fits what is drawn. It goes
// through the text cache, so measuring makes the texture too.
Vec2 GlRenderer::measureText(const std::string& text, float fontSize, float wrapWidth) {
    if (text.empty() || fontSize <= 0) return {};
    int wrap = wrapWidth > 0 ? std::max(1, int(std::lround(wrapWidth))) : 0;
    const TextTexture& t = text_.get({text, int(std::lround(fontSize)), wrap, HAlign::Left}, frames_);
    return {float(t.width), float(t.height)};
}

RenderStats GlRenderer::stats() const {
    int patterns = 0;
    // A name other than 0 marks a tile that has been uploaded; tiles still being generated are not
    // counted.
    for (GLuint t : patterns_) patterns += t != 0;
    RenderStats s;
    s.frames = frames_;
    s.drawCalls = drawCalls_;
    s.textRasterized = text_.rasterized();
    s.textCacheEntries = text_.entries();
    s.textCacheBytes = text_.bytes();
    s.patternTextures = patterns;
    s.patternBytes = patternBytes_;
    s.patternMilliseconds = patternMs_;
    s.patternWaitMilliseconds = patternWaitMs_;
    s.shadowRenders = shadowRenders_;
    return s;
}

GlRenderer::Surface GlRenderer::surfaceOf(const MeshInstance& mesh, Vec3 linearColor) {
    const Material& m = mesh.material;
    Surface s;
    // Flat and unlit meshes get the default surface, so collect() gives them neither pattern nor
    // gloss.
    if (!m.patterned() || mesh.unlit) return s;
    s.pattern = m.pattern;
    s.color2 = m.hasColor2 ? toLinear(m.color2) : defaultSecondColour(m.pattern, linearColor);
    const Vec2 metres = patternTileMetres(m.pattern);
    // Repeats per metre: a tile 2 metres wide at scale 0.5 repeats once a metre. The scale must
    // not be 0.
    s.tile = {1.0f / (metres.x * m.scale), 1.0f / (metres.y * m.scale)};
    s.wear = m.wear;
    s.gloss = m.gloss;
    s.worldUv = m.world;
    s.followLength = patternFollowsLength(m.pattern);
    return s;
}

// The first frame that shows a patterned material starts generating every pattern, not just those
// in view; later frames upload what has finished. A game without patterns starts no threads.
void GlRenderer::startTiles(const RenderFrame& frame) {
    if (!tilesStarted_) {
        bool wanted = false;
        for (const Camera& c : frame.cameras)
            for (const MeshInstance& m : c.meshes) wanted = wanted || m.material.patterned();
        if (!wanted) return;
        tilesStarted_ = true;
        // From the pattern alone: a new context (a phone back from the
        // background) makes the same pictures again.
        for (int i = 1; i < kPatternCount; ++i)
            if (!patterns_[i])
                pendingTiles_[i] = std::async(std::launch::async, [p = Pattern(i)] {
                    // Runs on another thread: it works on its own copy of the pattern and touches
                    // neither GL nor the renderer's members.
                    const auto start = std::chrono::steady_clock::now();
                    Tile tile{generatePattern(p), 0};
                    tile.milliseconds =
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                            .count();
                    return tile;
                });
        return;
    }
    // Take up the tiles finished since, before a draw has to wait for one.
    for (int i = 1; i < kPatternCount; ++i) {
        std::future<Tile>& f = pendingTiles_[i];
        // A wait of 0 seconds merely asks. get() leaves the future invalid, so a tile is taken up
        // once, whether here or in patternTexture().
        if (f.valid() && f.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            const Tile tile = f.get();
            uploadTile(Pattern(i), tile.texels);
            patternMs_ += tile.milliseconds;
        }
    }
}

// Returns the pattern's texture, whatever it takes: the finished one, else the worker's result
// once it is done, else one generated here.
GLuint GlRenderer::patternTexture(Pattern pattern) {
    GLuint& t = patterns_[int(pattern)];
    if (t) return t;
    std::future<Tile>& pending = pendingTiles_[int(pattern)];
    if (pending.valid()) {
        const auto start = std::chrono::steady_clock::now();
        const Tile tile = pending.get();
        // Only the time spent blocked counts as waiting. A tile that takes 12 ms and is asked for
        // after 8 adds about 4 here and 12 to patternMs_.
        patternWaitMs_ +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        patternMs_ += tile.milliseconds;
        return uploadTile(pattern, tile.texels);
    }
    const auto start = std::chrono::steady_clock::now();
    const std::vector<std::uint8_t> texels = generatePattern(pattern);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    patternMs_ += ms;
    // Generated on the drawing thread, so the whole time is waiting time as well.
    patternWaitMs_ += ms;
    return uploadTile(pattern, texels);
}

GLuint GlRenderer::uploadTile(Pattern pattern, const std::vector<std::uint8_t>& texels) {
    GLuint& t = patterns_[int(pattern)];
    // On the patterns' own unit, whatever the caller has active, so that no
    // other texture's binding moves under the draws' cached state.
    GLint active = GL_TEXTURE0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    glActiveTexture(GL_TEXTURE0 + kPatternUnit);
    glGenTextures(1, &t);
    // This changes the pattern unit without telling boundPattern_. drawPrimitive() then sees a
    // different name and binds it, and startTiles() runs while the cache is still 0.
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kPatternSize, kPatternSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Tile coordinates run past 1 wherever a surface is larger than one tile.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // Smaller levels add a quarter, a sixteenth and so on, together about a third of the full
    // picture.
    patternBytes_ += texels.size() * 4 / 3;
    glActiveTexture(GLenum(active));
    return t;
}

// Lists the shapes of all cameras that can cast, one entry for each model part. Bounds are kept
// with them because they are tested again for each cube face.
void GlRenderer::gatherCasters(const RenderFrame& frame) {
    casters_.clear();
    auto add = [&](Primitive shape, const Mat4& world) {
        casters_.push_back({shape, world, worldBounds(shape, world)});
    };
    for (const Camera& camera : frame.cameras)
        for (const MeshInstance& mesh : camera.meshes) {
            // Glass, glows and lamps' own light let light through.
            if (mesh.color.a < 1.0f || mesh.unlit) continue;
            if (!mesh.model) {
                add(mesh.shape, mesh.world);
                continue;
            }
            for (const ModelPart& part : mesh.model->parts) add(part.shape, mesh.world * part.local);
        }
}

int GlRenderer::pickShadowLamp(const RenderFrame& frame) {
    if (frame.cameras.empty()) return -1;
    // The lamp that gives the most light where the camera stands; the one
    // before keeps the shadows while it still gives nearly as much, so they
    // do not jump between two lamps as the player walks.
    const Vec3 eye = frame.cameras.front().position;
    int best = -1, previous = -1;
    float bestLight = 0, previousLight = 0;
    const int count = std::min<int>(int(frame.pointLights.size()), int(lights_.size()));
    for (int i = 0; i < count; ++i) {
        if (!frame.pointLights[i].shadows) continue;
        const FrameLight& l = lights_[i];
        // Squared distance as a share of the squared range: 0 at the lamp, 1 where its light ends.
        const float x = (l.position - eye).lengthSquared() / (l.range * l.range);
        if (x >= 1) continue;
        const float window = 1 - x * x;
        // At half the range x is 0.25, the window 0.9375, and the factor 0.879 / 7.25, about 0.12
        // of the light at the lamp itself. The brightest channel stands for the colour.
        const float light = window * window / (1 + 25 * x) * std::max({l.color.x, l.color.y, l.color.z});
        if (light <= 0) continue;
        if (light > bestLight) {
            bestLight = light;
            best = i;
        }
        // Known again by position, as indexes can shift between frames. 1e-6 is a squared
        // distance, so a lamp that moved a millimetre or more is taken for another.
        if ((l.position - lastShadowLampPosition_).lengthSquared() < 1e-6f) {
            previous = i;
            previousLight = light;
        }
    }
    // If the earlier lamp gives 0.10, a rival at 0.14 does not take over (0.15 >= 0.14), but one
    // at 0.16 does.
    if (previous >= 0 && previousLight * 1.5f >= bestLight) return previous;
    return best;
}

// Draws the casters that touch the light's volume, and `within` if given. The caller must have
// bound the target, shadowProgram_ and meshVao_. These draws count in drawCalls_ too.
void GlRenderer::drawCasters(const Mat4& lightMatrix, const Bounds* within) {
    float planes[6][4];
    clipPlanes(lightMatrix, planes);
    glUniformMatrix4fv(shadowMatrix_, 1, GL_FALSE, lightMatrix.m);
    for (const Caster& c : casters_) {
        if (within && !overlaps(c.bounds, *within)) continue;
        if (!insidePlanes(planes, c.bounds)) continue;
        glUniformMatrix4fv(shadowModel_, 1, GL_FALSE, c.world.m);
        const Range& r = ranges_[int(c.shape)];
        glDrawElements(GL_TRIANGLES, r.count, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(std::size_t(r.first) * 4));
        ++drawCalls_;
    }
}

void GlRenderer::drawShadowCube(const FrameLight& lamp) {
    if (!shadowCube_) {
        glGenTextures(1, &shadowCube_);
        glActiveTexture(GL_TEXTURE0 + kCubeUnit);
        glBindTexture(GL_TEXTURE_CUBE_MAP, shadowCube_);
        for (int f = 0; f < 6; ++f)
            glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + f, 0, GL_DEPTH_COMPONENT24, kCubeSize, kCubeSize, 0,
                         GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
        // Sampling then returns the result of a depth comparison instead of the depth, and the
        // linear filter softens the edge between lit and dark.
        glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &shadowFbo_);
    }
    // The far plane is kept at twice the near one or more, so the divisions below cannot hit 0.
    const float n = kCubeNear, f = std::max(lamp.range, n * 2);
    // Maps near to -1 and far to 1. For n = 0.05 and f = 10 this is about (1.010, -0.1005): at
    // 0.05 it gives 1.010 - 2.010 = -1, at 10 it gives 1.010 - 0.010 = 1.
    shadowDepth_ = {(f + n) / (f - n), -2 * f * n / (f - n)};
    const Bounds reach{lamp.position - Vec3::one() * lamp.range, lamp.position + Vec3::one() * lamp.range};
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, kCubeSize, kCubeSize);
    for (int face = 0; face < 6; ++face) {
        // One framebuffer serves all faces: attach a face, clear it, draw into it.
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_CUBE_MAP_POSITIVE_X + face,
                               shadowCube_, 0);
        glClear(GL_DEPTH_BUFFER_BIT);
        drawCasters(cubeFace(face, lamp.position, shadowDepth_), &reach);
    }
}

// Sets the sun's matrix for this frame and redraws its map if the matrix or a caster near it
// changed. It relies on prepareShadows() for the program and the depth state.
void GlRenderer::prepareSunShadow(const RenderFrame& frame) {
    sunShadow_ = false;
    if (!frame.sun.enabled || !frame.sun.shadows || frame.cameras.empty()) return;
    const Vec3 d = frame.sun.direction.normalized();
    // For light within about 8 degrees of vertical the cross product with the y axis would shrink
    // towards nothing, so the x axis is used instead.
    const Vec3 right = (std::abs(d.y) > 0.99f ? Vec3{1, 0, 0} : cross(Vec3{0, 1, 0}, d)).normalized();
    const Vec3 up = cross(d, right);
    // The map's centre moves in steps of a quarter of its reach, so a walk
    // redraws it now and then, not every frame.
    const float step = kSunReach * 0.25f;
    const Vec3 eye = frame.cameras.front().position;
    // The step is 7.5 metres: an eye at x = 10 rounds to 7.5, one at x = 12 to 15.
    const Vec3 centre{std::round(eye.x / step) * step, std::round(eye.y / step) * step,
                      std::round(eye.z / step) * step};
    // The map takes in casters up to 60 metres before and behind its centre along the light.
    const float depth = kSunReach * 2;
    Mat4 m;
    auto row = [&](int r, Vec3 v, float k) {
        m.m[0 * 4 + r] = v.x * k;
        m.m[1 * 4 + r] = v.y * k;
        m.m[2 * 4 + r] = v.z * k;
        m.m[3 * 4 + r] = -dot(v, centre) * k;
    };
    row(0, right, 1 / kSunReach);
    row(1, up, 1 / kSunReach);
    row(2, d, 1 / depth);
    // Parallel light has no perspective, so the bottom row is (0, 0, 0, 1) and w stays 1.
    m.m[3] = m.m[7] = m.m[11] = 0;
    m.m[15] = 1;
    const Bounds box{centre - Vec3::one() * depth, centre + Vec3::one() * depth};
    // The matrix is part of the key, so a new direction or a new centre redraws the map as surely
    // as a moved caster does.
    std::uint64_t key = mixHash(1469598103934665603ull, m.m, sizeof m.m);
    for (const Caster& c : casters_)
        if (overlaps(c.bounds, box)) {
            key = mixHash(key, &c.shape, sizeof c.shape);
            key = mixHash(key, c.world.m, sizeof c.world.m);
        }
    sunMatrix_ = m;
    sunShadow_ = true;
    // The map still shows these casters under this matrix. sunMatrix_ and sunShadow_ are set
    // before this return because the meshes need them either way.
    if (sunValid_ && key == sunKey_) return;
    if (!sunMap_) {
        glGenTextures(1, &sunMap_);
        glActiveTexture(GL_TEXTURE0 + kSunUnit);
        glBindTexture(GL_TEXTURE_2D, sunMap_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kSunMapSize, kSunMapSize, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &sunFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, sunFbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, sunMap_, 0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, sunFbo_);
    glViewport(0, 0, kSunMapSize, kSunMapSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    drawCasters(m, &box);
    sunKey_ = key;
    sunValid_ = true;
    ++shadowRenders_;
}

// Binds both maps on their units for the mesh draws that follow, and leaves unit 0 active as the
// texture code expects. A map not made yet is bound as 0.
void GlRenderer::publishShadows() {
    glActiveTexture(GL_TEXTURE0 + kCubeUnit);
    glBindTexture(GL_TEXTURE_CUBE_MAP, shadowCube_);
    glActiveTexture(GL_TEXTURE0 + kSunUnit);
    glBindTexture(GL_TEXTURE_2D, sunMap_);
    glActiveTexture(GL_TEXTURE0);
}

void GlRenderer::prepareShadows(const RenderFrame& frame) {
    shadowLamp_ = -1;
    sunShadow_ = false;
    // The comma makes gatherCasters() run first, even if no lamp is picked: the sun's map uses
    // casters_ too.
    const int lamp = quality_ == Quality::Full ? (gatherCasters(frame), pickShadowLamp(frame)) : -1;
    const bool sun = quality_ == Quality::Full && frame.sun.enabled && frame.sun.shadows;
    if (lamp < 0 && !sun) {
        publishShadows();
        return;
    }

    glUseProgram(shadowProgram_);
    program_ = nullptr;
    glBindVertexArray(meshVao_);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    // Both faces: thin walls and the undersides of things cast too.
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    // Only depth is wanted. The mask has to come back on below, or the frame's colour clears and
    // draws would write nothing.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depths a little away from the light, so that a surface does not shade itself
    // through rounding.
    glPolygonOffset(1.5f, 2.0f);

    if (lamp >= 0) {
        const FrameLight& l = lights_[lamp];
        // A caster holding the lamp (its bulb, its shade's inside) would put
        // everything in its shadow: it is the lamp, not in its way.
        const Bounds reach{l.position - Vec3::one() * l.range, l.position + Vec3::one() * l.range};
        casters_.erase(std::remove_if(casters_.begin(), casters_.end(),
                                      [&](const Caster& c) {
                                          return overlaps(c.bounds, reach) && contains(c.bounds, l.position);
                                      }),
                       casters_.end());
        // Colour and strength are left out, as they do not change where shadows fall: a flickering
        // lamp keeps its map.
        std::uint64_t key = mixHash(1469598103934665603ull, &l.position, sizeof l.position);
        key = mixHash(key, &l.range, sizeof l.range);
        for (const Caster& c : casters_)
            if (overlaps(c.bounds, reach)) {
                key = mixHash(key, &c.shape, sizeof c.shape);
                key = mixHash(key, c.world.m, sizeof c.world.m);
            }
        // When the map is reused, shadowDepth_ keeps its value from the last drawing, which still
        // fits because the range is part of the key.
        if (!shadowValid_ || key != shadowKey_) {
            drawShadowCube(l);
            shadowKey_ = key;
            shadowValid_ = true;
            ++shadowRenders_;
        }
        shadowLamp_ = lamp;
        // Lets pickShadowLamp() find this lamp again in the next frame.
        lastShadowLampPosition_ = l.position;
    }
    if (sun) prepareSunShadow(frame);

    glDisable(GL_POLYGON_OFFSET_FILL);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    publishShadows();
}

}  // namespace hh::render::gl
