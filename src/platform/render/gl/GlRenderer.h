// The OpenGL ES 3.0 renderer: forward, one pass per camera, the canvas on top.
// Opaque draws go near to far with only the lamps that reach each one, so a
// software rasteriser shades few hidden pixels and few lamps per pixel.
#pragma once

#include <GLES3/gl3.h>

#include <array>
#include <memory>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/render/gl/LightPick.h"
#include "platform/render/gl/TextCache.h"
#include "platform/render/gl/TextRaster.h"

namespace hh::render::gl {

class GlRenderer final : public Renderer {
  public:
    // Needs the window's GL context current. With `offscreen`, frames go to a
    // target of the window's size instead of its back buffer. The window must
    // outlive the renderer.
    GlRenderer(const Window& window, FontSource font, bool offscreen);
    ~GlRenderer() override;

    void render(const RenderFrame& frame) override;
    Image readPixels() override;
    bool saveScreenshot(const std::string& path, std::string* error) override;
    Vec2 measureText(const std::string& text, float fontSize, float wrapWidth) override;
    RenderStats stats() const override;

    // The GL context is gone (the system dropped it): the renderer's objects
    // went with it, so its destructor deletes nothing.
    void forgetContext();

    // What the text path uses, for checks of glyph cover.
    TextRaster& textRaster() { return raster_; }

  private:
    struct WorldUniforms {
        GLint model, normalMatrix, viewProjection, color, emissive, unlit, textured, texture, ambient,
            lightCount, lightPositionRange, lightColor, sunDirection, sunColor, cameraPosition, fog, fogColor,
            fogRange;
    };
    // What a program was last given, so an unchanged value is not sent again.
    struct DrawState {
        int lights[kMaxLightsPerDraw] = {};
        int lightCount = -1;
        int unlit = -1, textured = -1;
        Vec3 emissive{-1, -1, -1};
    };
    struct WorldProgram {
        GLuint id = 0;
        WorldUniforms u{};
        DrawState state;
    };
    // One primitive to draw, with its colours already linear.
    struct Draw {
        Primitive shape;
        Mat4 world;
        Color color;
        Vec3 emissive;
        bool unlit;
        Bounds bounds;
        float distance2;  // from the camera to the bounds
    };
    struct UiUniforms {
        GLint rect, screen, size, kind, color, cornerRadius, ringWidth, texture;
    };
    struct Range {
        GLsizei first = 0, count = 0;
    };

    void buildMeshes();
    void ensureTarget(int width, int height);
    void setFrameUniforms(const RenderFrame& frame);
    void drawCamera(const Camera& camera, const RenderFrame& frame, int width, int height);
    // Its parts: the viewport cleared (false when it covers no pixel), the
    // view and frustum set, the opaque then the see-through meshes drawn.
    bool clearViewport(const Camera& camera, const RenderFrame& frame, int width, int height, float& aspect);
    void setView(const Camera& camera, float aspect);
    void drawMeshes(const Camera& camera);
    WorldProgram buildWorldProgram(const char* name, const char* prefix);
    void useProgram(WorldProgram& program);
    // Appends the primitives of `mesh` that the view can see.
    void collect(const MeshInstance& mesh, std::vector<Draw>& out);
    void drawPrimitive(const Draw& draw);
    void setFrontFace(GLenum face);
    void drawText3D(const Text3D& text);
    void drawUi(const RenderFrame& frame, int width, int height);
    void drawUiQuad(const UiQuad& quad);
    void drawUiLabel(const UiLabel& label);

    const Window& window_;
    bool offscreen_;
    bool contextLost_ = false;
    TextRaster raster_;
    TextCache text_;

    WorldProgram opaque_, seeThrough_;
    WorldProgram* program_ = nullptr;  // in use
    GLuint uiProgram_ = 0;
    UiUniforms uu_{};
    GLuint meshVao_ = 0, meshVbo_ = 0, meshIbo_ = 0;
    GLuint uiVao_ = 0, uiVbo_ = 0;
    std::array<Range, 6> ranges_{};

    GLuint fbo_ = 0, colorRb_ = 0, depthRb_ = 0;
    int targetWidth_ = 0, targetHeight_ = 0;
    int lastWidth_ = 0, lastHeight_ = 0;  // size of the last drawn frame

    std::uint64_t frames_ = 0;
    std::uint64_t drawCalls_ = 0;
    Vec3 cameraPosition_;
    float hiddenBeyond2_ = 0;   // squared distance past which the fog leaves nothing to see
    float frustum_[6][4] = {};  // planes of the camera being drawn, positive inside
    GLenum frontFace_ = 0;
    std::vector<FrameLight> lights_;
    std::vector<Draw> opaqueDraws_, blendedDraws_;
    std::vector<const MeshInstance*> blended_;
};

}  // namespace hh::render::gl
