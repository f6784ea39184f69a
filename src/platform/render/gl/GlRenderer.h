// The OpenGL ES 3.0 renderer: forward, one pass per camera, the canvas on top.
// Opaque draws go near to far with only the lamps that reach each one, so a
// software rasteriser shades few hidden pixels and few lamps per pixel; each
// draw's program holds only the work its surface needs (a pattern's lookup,
// gloss, shadows), and the camera's feel is shaded with the scene instead of
// in a second pass over the picture.
#pragma once

#include <GLES3/gl3.h>

#include <array>
#include <future>
#include <map>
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

    void setQuality(Quality q) override { quality_ = q; }
    Quality quality() const override { return quality_; }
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
        GLint model, normalMatrix, viewProjection, color, emissive, texture, ambient, lightCount,
            lightPositionRange, lightColor, sunDirection, sunColor, cameraPosition, fogColor, fogRange,
            patterned, worldUv, followLength, tile, pattern, color2, wear, gloss, shadowSlot, shadowCube,
            shadowDepth, sunShadowMap, sunShadowMatrix, screen, vignette, grain, desaturation, pulse, time;
    };
    // What a draw's program does; each set of these is a program of its own
    // (Shaders.h), built the first time a draw needs it.
    enum Feature : unsigned {
        kSeeThrough = 1u << 0,
        kTextured = 1u << 1,
        kUnlit = 1u << 2,
        kPattern = 1u << 3,
        kGloss = 1u << 4,
        kSun = 1u << 5,
        kSunShadow = 1u << 6,
        kLampShadow = 1u << 7,
        kFog = 1u << 8,
        kPost = 1u << 9,
        kBackground = 1u << 10,
    };
    // A draw's surface, ready for the shader.
    struct Surface {
        Pattern pattern = Pattern::Flat;
        Vec3 color2;
        Vec2 tile;  // tiles per metre
        float wear = 0, gloss = 0;
        bool worldUv = false, followLength = false;
        bool operator==(const Surface&) const = default;
    };
    // What a program was last given, so an unchanged value is not sent again.
    struct DrawState {
        int lights[kMaxLightsPerDraw] = {};
        int lightCount = -1;
        int shadowSlot = -2;
        Vec3 emissive{-1, -1, -1};
        bool surfaceSet = false;
        Surface surface;
    };
    struct WorldProgram {
        GLuint id = 0;
        WorldUniforms u{};
        DrawState state;
        std::uint64_t view = 0;  // the view its frame and camera values are for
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
        Surface surface;
        int lights[kMaxLightsPerDraw];  // the lamps that reach it, strongest first
        int lightCount = 0;
        int shadowSlot = -1;  // which of them casts shadows here, -1 none
        unsigned features = 0;
    };
    // What may throw a shadow: the opaque primitives of every camera.
    struct Caster {
        Primitive shape;
        Mat4 world;
        Bounds bounds;
    };
    struct UiUniforms {
        GLint rect, screen, size, color, cornerRadius, ringWidth, texture;
    };
    struct Range {
        GLsizei first = 0, count = 0;
    };

    void buildMeshes();
    void ensureTarget(int width, int height);
    void setFrameUniforms(const RenderFrame& frame, int width, int height);
    void drawCamera(const Camera& camera, const RenderFrame& frame, int width, int height);
    // Its parts: the viewport cleared (false when it covers no pixel), the
    // view and frustum set, the opaque then the see-through meshes drawn.
    bool clearViewport(const Camera& camera, const RenderFrame& frame, int width, int height, float& aspect);
    void setView(const Camera& camera, float aspect);
    void drawMeshes(const Camera& camera, bool background);
    // With the camera's feel, where no mesh of the camera covers the clear
    // colour (the depth still the cleared one, or everywhere when `tested`
    // is false), that colour as the feel leaves it.
    void drawBackground(bool tested);
    Surface surfaceOf(const MeshInstance& mesh, Vec3 linearColor);
    GLuint patternTexture(Pattern pattern);
    // The first frame with a patterned surface starts every tile on worker
    // threads at once, so that frame waits for one tile's time, not all of
    // them one after another; tiles that finish later are taken up between
    // frames.
    void startTiles(const RenderFrame& frame);
    GLuint uploadTile(Pattern pattern, const std::vector<std::uint8_t>& texels);
    // Shadows: the lamp that matters to this view, its cube drawn anew only
    // when the lamp or a caster within its reach moved.
    void prepareShadows(const RenderFrame& frame);
    void gatherCasters(const RenderFrame& frame);
    int pickShadowLamp(const RenderFrame& frame);
    void drawShadowCube(const FrameLight& lamp);
    void prepareSunShadow(const RenderFrame& frame);
    void drawCasters(const Mat4& lightMatrix, const Bounds* within);
    void publishShadows();
    // The camera's feel is drawn with the scene (Shaders.h).
    bool postWanted(const RenderFrame& frame) const;
    void bindFinalTarget();
    WorldProgram& worldProgram(unsigned features);
    // Makes `program` current with this frame's and this view's values.
    void useProgram(WorldProgram& program);
    // Appends the primitives of `mesh` that the view can see.
    void collect(const MeshInstance& mesh, bool seeThrough, std::vector<Draw>& out);
    void drawPrimitive(const Draw& draw);
    void setFrontFace(GLenum face);
    void drawText3D(const Text3D& text);
    void drawUi(const RenderFrame& frame, int width, int height);
    void useUiProgram(int kind);
    void drawUiQuad(const UiQuad& quad);
    void drawUiLabel(const UiLabel& label);

    const Window& window_;
    bool offscreen_;
    bool contextLost_ = false;
    TextRaster raster_;
    TextCache text_;

    std::map<unsigned, WorldProgram> programs_;  // by their features
    WorldProgram* program_ = nullptr;            // in use
    std::uint64_t view_ = 0;                     // counts the views drawn, one a camera
    unsigned frameFeatures_ = 0;                 // what every draw of this frame has (fog, the feel)
    GLuint boundPattern_ = 0;                    // the tile on the patterns' unit
    static constexpr int kUiKinds = 6;           // the sprites, then text
    std::array<GLuint, kUiKinds> uiPrograms_{};
    std::array<UiUniforms, kUiKinds> uu_{};
    int uiKind_ = -1;  // whose program is in use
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
    // This frame's and this view's values for the world programs.
    Vec3 ambient_, sunColor_, towardsSun_, fogColor_;
    Vec2 fogRange_;
    Mat4 viewProjection_;
    PostEffects post_;
    Vec3 clearColor_;
    Vec2 screen_;
    std::vector<Draw> opaqueDraws_, blendedDraws_;
    std::vector<const MeshInstance*> blended_;

    Quality quality_ = Quality::Full;
    std::array<GLuint, kPatternCount> patterns_{};
    struct Tile {
        std::vector<std::uint8_t> texels;
        double milliseconds = 0;  // the worker's time to make it
    };
    std::array<std::future<Tile>, kPatternCount> pendingTiles_;
    bool tilesStarted_ = false;
    std::size_t patternBytes_ = 0;
    double patternMs_ = 0, patternWaitMs_ = 0;

    GLuint shadowProgram_ = 0;
    GLint shadowModel_ = -1, shadowMatrix_ = -1;
    GLuint shadowCube_ = 0, shadowFbo_ = 0;
    std::vector<Caster> casters_;
    int shadowLamp_ = -1;          // index into lights_ this frame, -1 none
    bool shadowValid_ = false;     // the cube holds shadowKey_
    std::uint64_t shadowKey_ = 0;  // the lamp and its casters when the cube was drawn
    Vec2 shadowDepth_;
    Vec3 lastShadowLampPosition_;
    GLuint sunMap_ = 0, sunFbo_ = 0;
    bool sunShadow_ = false, sunValid_ = false;
    std::uint64_t sunKey_ = 0;
    Mat4 sunMatrix_;
    std::uint64_t shadowRenders_ = 0;

    GLuint emptyVao_ = 0;
};

}  // namespace hh::render::gl
