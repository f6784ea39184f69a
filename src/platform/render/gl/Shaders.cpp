/*
 * Holds the GLSL sources for meshes, shadow maps and screen quads, and turns a vertex and fragment
 * pair into a linked GL program. buildProgram puts the caller's prefix in front of the fragment
 * source, compiles both stages through compile, links them and hands the program to the caller,
 * who then owns it. kWorldFragment and kUiFragment have no #version line, so their prefix must
 * start with one and go on with the #defines that choose the variant. A failure in either stage or
 * in linking throws, with the GL objects made so far deleted first. A GL context must be current
 * throughout.
 */
#include "platform/render/gl/Shaders.h"

#include <stdexcept>
#include <string>

namespace hh::render::gl {

// The mesh is taken to span -0.5 to 0.5, so the lengths of uModel's columns are the object's size
// in metres. Take a box of 4 x 3 x 0.2 and the corner (0.5, 0.5) of its z face: uv is (2, 1.5),
// and a uTile of (2, 2) makes vUv (4, 3), while vHeight is 3. On a curved side a full turn spans
// pi times s.x, about 6.28 metres for a width of 2. When two normal components tie, y wins over x
// and x over z. uFollowLength swaps the axes only when the face is longer along its second one.
const char* const kWorldVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aRound;  // angle round a curved side (turns), and 1 there
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform bool uPatterned;
uniform bool uWorldUv;       // laid in world space: pieces of one wall continue each other
uniform bool uFollowLength;  // the tile's x along the face's longer side
uniform vec2 uTile;          // tiles per metre along the tile's x and y
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out float vHeight;  // metres above the mesh's bottom
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    // Text samples this: the unit quad's top left is the bitmap's first row.
    vUv = vec2(aPosition.x + 0.5, 0.5 - aPosition.y);
    vHeight = 1.0;
    if (uPatterned) {
        // Metres on the surface: a box face's two other axes, a curved side's
        // girth and height; the object's own axes unless laid in the world.
        vec3 s = vec3(length(uModel[0].xyz), length(uModel[1].xyz), length(uModel[2].xyz));
        vec3 p = uWorldUv ? world.xyz : aPosition * s;
        vec3 n = abs(uWorldUv ? normalize(vNormal) : aNormal);
        vec2 uv;
        vec2 extent;
        if (aRound.y > 0.5) {
            uv = vec2(aRound.x * 3.14159 * s.x, p.y);
            extent = vec2(3.14159 * s.x, s.y);
        } else if (n.y >= n.x && n.y >= n.z) {
            uv = p.xz;
            extent = s.xz;
        } else if (n.x >= n.z) {
            uv = vec2(p.z, p.y);
            extent = s.zy;
        } else {
            uv = p.xy;
            extent = s.xy;
        }
        if (uFollowLength && !uWorldUv && extent.y > extent.x) uv = uv.yx;
        vUv = uv * uTile;
        vHeight = (aPosition.y + 0.5) * s.y;
    }
    gl_Position = uViewProjection * world;
}
)";

// Light is summed in linear space and multiplied by the base colour; shine, emission and fog
// follow, and sRGB conversion comes before post. For a lamp of range 10 at 5 metres, x is 0.25,
// window 0.9375 and falloff 0.879 / 7.25, about 0.12; from 10 metres on it is skipped. A pattern
// brightness of 0.5 leaves the colour unchanged, because it is doubled. A lit draw with HH_GLOSS
// also needs HH_PATTERN, which declares gloss, and HH_SUN_SHADOW changes the light only together
// with HH_SUN. uLightCount must not exceed 8, and uShadowSlot must be a valid index, since it is
// read before the loop.
const char* const kWorldFragment = R"(
precision highp float;
const int kMaxLights = 8;   // kMaxLightsPerDraw
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in float vHeight;
uniform vec4 uColor;        // linear, alpha
uniform vec3 uEmissive;     // linear
uniform sampler2D uTexture;
uniform sampler2D uPattern; // Patterns.h: mix, brightness, gloss, dirt
uniform vec3 uColor2;       // linear
uniform float uWear;
uniform float uGloss;
uniform vec3 uAmbient;      // linear
uniform int uLightCount;    // the lamps that reach this draw
uniform vec4 uLightPositionRange[kMaxLights];
uniform vec3 uLightColor[kMaxLights];  // linear, times intensity
uniform vec3 uSunDirection;            // towards the light
uniform vec3 uSunColor;                // linear, times intensity
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;     // linear
uniform vec2 uFogRange;     // start, end
#ifdef HH_LAMP_SHADOW
uniform int uShadowSlot;    // which of this draw's lamps casts shadows
uniform highp samplerCubeShadow uShadowCube;
uniform vec2 uShadowDepth;  // the cube's depth from a distance: a + b / distance
#endif
#ifdef HH_SUN_SHADOW
uniform highp sampler2DShadow uSunShadowMap;
uniform mat4 uSunShadowMatrix;
#endif
#ifdef HH_POST
uniform vec2 uScreen;
uniform float uVignette;
uniform float uGrain;
uniform float uDesaturation;
uniform float uPulse;
uniform float uTime;
#endif
out vec4 fragColor;

vec3 toSrgb(vec3 c) { return pow(c, vec3(1.0 / 2.2)); }

#ifdef HH_LAMP_SHADOW
// How much of the shadowed lamp reaches here, 0..1: two looks into its cube
// either side of the direction, each filtered over four texels (the depth
// compare is linear), for a soft edge at the cost of two lookups.
float lampShadow(vec3 fromLight, vec3 n) {
    vec3 d = fromLight + n * 0.04;
    vec3 a = abs(d);
    float major = max(a.x, max(a.y, a.z));
    float depth = 0.5 + 0.5 * (uShadowDepth.x + uShadowDepth.y / major) - 0.0015;
    vec3 side = normalize(cross(d, a.x > a.z ? vec3(0.0, 0.0, 1.0) : vec3(1.0, 0.0, 0.0)));
    vec3 up = cross(normalize(d), side);
    float r = major * 0.012;
    float lit = texture(uShadowCube, vec4(d + (side + up) * r, depth));
    lit += texture(uShadowCube, vec4(d - (side + up) * r, depth));
    return lit * 0.5;
}
#endif

#ifdef HH_SUN_SHADOW
float sunShadow(vec3 n) {
    vec4 p = uSunShadowMatrix * vec4(vWorld + n * 0.06, 1.0);
    vec3 q = p.xyz * 0.5 + 0.5;
    if (q.x <= 0.0 || q.x >= 1.0 || q.y <= 0.0 || q.y >= 1.0 || q.z >= 1.0) return 1.0;
    // one look, filtered over four texels by the linear depth compare
    return texture(uSunShadowMap, vec3(q.xy, q.z - 0.002));
}
#endif

#ifdef HH_POST
// The camera's feel (RenderFrame.h, PostEffects) on the finished sRGB
// colour. Each step is an affine function of the colour, so blending
// afterwards gives what the same steps over the blended picture would.
vec3 post(vec3 c) {
    vec2 uv = gl_FragCoord.xy / uScreen;
    float l = dot(c, vec3(0.299, 0.587, 0.114));
    c = mix(c, vec3(l), uDesaturation);
    vec2 p = uv * 2.0 - 1.0;
    p.x *= min(uScreen.x / uScreen.y, 2.2) * 0.6;
    float r = dot(p, p);
    float edge = smoothstep(0.25, 1.7, r);
    c *= 1.0 - uVignette * edge;
    // a catch: the picture goes the colour of blood, most at the edges
    vec3 blood = vec3(0.12 + l * 1.3, l * 0.12, l * 0.1);
    c = mix(c, blood, uPulse * (0.55 + 0.45 * edge));
    float n = fract(sin(dot(floor(gl_FragCoord.xy) + fract(uTime * 7.31) * 311.0, vec2(12.9898, 78.233))) * 43758.5453);
    c += (n - 0.5) * uGrain * (0.05 + 0.1 * (1.0 - l));
    return clamp(c, 0.0, 1.0);
}
#endif

// A software rasteriser runs both sides of every branch, lookups included,
// so what a draw does not need is left out of its program, not branched
// round: HH_PATTERN (the material's tile), HH_GLOSS, HH_UNLIT, HH_SUN,
// HH_SUN_SHADOW, HH_LAMP_SHADOW, HH_FOG, HH_POST, HH_SEE_THROUGH and
// HH_TEXTURED (3D text). HH_BACKGROUND (with HH_POST) is the clear colour
// under the camera's feel, drawn by kBackgroundVertex.
void main() {
#ifdef HH_BACKGROUND
    // the clear colour, already sRGB
    fragColor = vec4(post(uColor.rgb), 1.0);
#else
    float alpha = uColor.a;
#ifdef HH_SEE_THROUGH
    // Only see-through draws (and text) may leave a pixel untouched: a
    // discard anywhere in the opaque program costs the rasteriser its early
    // depth test.
#ifdef HH_TEXTURED
    alpha *= texture(uTexture, vUv).r;
#endif
    if (alpha <= 0.0) discard;
#endif
    vec3 base = uColor.rgb;
#ifdef HH_PATTERN
    vec4 t = texture(uPattern, vUv);
    base = mix(uColor.rgb, uColor2, t.r) * (t.g * 2.0);
    // dirt and damp gather towards the bottom, where the tile lets them
    float low = 1.0 - clamp(vHeight * 1.6, 0.0, 1.0);
    base *= 1.0 - uWear * t.a * (0.3 + 0.6 * low * low);
#ifdef HH_GLOSS
    float gloss = uGloss * t.b;
#endif
#endif
    vec3 colour = base;
#ifndef HH_UNLIT
    vec3 n = normalize(vNormal);
    vec3 light = uAmbient;
#ifdef HH_SUN
    float sunLit = max(dot(n, uSunDirection), 0.0);
#ifdef HH_SUN_SHADOW
    if (sunLit > 0.0) sunLit *= sunShadow(n);
#endif
    light += uSunColor * sunLit;
#endif
#ifdef HH_GLOSS
    vec3 shine = vec3(0.0);
    vec3 toEye = normalize(uCameraPosition - vWorld);
#endif
#ifdef HH_LAMP_SHADOW
    // Looked up once, outside the loop over the lamps: a software GPU
    // runs a branch's lookups for every lamp otherwise.
    float slotLit = lampShadow(vWorld - uLightPositionRange[uShadowSlot].xyz, n);
#endif
    for (int i = 0; i < uLightCount; ++i) {
        vec3 toLight = uLightPositionRange[i].xyz - vWorld;
        float d2 = dot(toLight, toLight);
        float r = uLightPositionRange[i].w;
        // Falls with distance relative to the range, then a window takes it
        // smoothly to zero at the range, so no lamp shows a hard rim.
        float x = d2 / (r * r);
        if (x >= 1.0) continue;
        float window = 1.0 - x * x;
        float falloff = window * window / (1.0 + 25.0 * x);
        vec3 l = toLight * inversesqrt(max(d2, 1e-8));
        float facing = dot(n, l);
        if (facing <= 0.0) continue;
#ifdef HH_LAMP_SHADOW
        if (i == uShadowSlot) falloff *= slotLit;
#endif
        light += uLightColor[i] * falloff * facing;
#ifdef HH_GLOSS
        if (gloss > 0.0) {
            float h = max(dot(n, normalize(l + toEye)), 0.0);
            shine += uLightColor[i] * falloff * pow(h, 48.0);
        }
#endif
    }
    colour = base * light;
#ifdef HH_GLOSS
    colour += shine * gloss;
#endif
#endif
    colour += uEmissive;
#ifdef HH_FOG
    float d = distance(vWorld, uCameraPosition);
    float keep = clamp((uFogRange.y - d) / max(uFogRange.y - uFogRange.x, 1e-4), 0.0, 1.0);
    colour = mix(uFogColor, colour, keep);
#endif
    vec3 srgb = toSrgb(clamp(colour, 0.0, 1.0));
#ifdef HH_POST
    srgb = post(srgb);
#endif
    fragColor = vec4(srgb, alpha);
#endif
}
)";

// Where nothing was drawn, the clear colour as the camera's feel leaves it:
// one triangle over the screen at the far plane, so that the depth test
// lets it through only where the depth is still the cleared one.
const char* const kBackgroundVertex = R"(#version 300 es
const vec2 kCorners[3] = vec2[3](vec2(-1.0, -1.0), vec2(3.0, -1.0), vec2(-1.0, 3.0));
void main() { gl_Position = vec4(kCorners[gl_VertexID], 1.0, 1.0); }
)";

// Shadow maps: depth only, placed by the light's matrix.
const char* const kShadowVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightMatrix;
void main() { gl_Position = uLightMatrix * (uModel * vec4(aPosition, 1.0)); }
)";

// main is empty because depth is written without any colour output, but GLES still needs a
// fragment stage to link the program. This source carries its own #version line, so it goes with
// buildProgram's default empty prefix.
const char* const kShadowFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// Pixels become clip space with y flipped, since clip space points up. On a 1920 x 1080 screen the
// rect (480, 270, 960, 540) has its top left at (-0.5, 0.5) and its bottom right at (0.5, -0.5).
// vLocal stays in pixels, so the fragment stage can measure its shapes in them.
const char* const kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;   // 0..1
uniform vec4 uRect;                      // x, y, w, h in pixels, y down
uniform vec2 uScreen;                    // drawable size
out vec2 vLocal;                         // pixels from the rect's top left
void main() {
    vLocal = aCorner * uRect.zw;
    vec2 p = uRect.xy + vLocal;
    gl_Position = vec4(p.x / uScreen.x * 2.0 - 1.0, 1.0 - p.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// The prefix must define HH_KIND, since GLSL ES does not read an undefined name in #if as 0. uSize
// has to match the width and height in uRect, because vLocal is measured against it. edge fades
// over one pixel, from half a pixel inside the outline to half a pixel outside. A 100 x 40 box
// with radius 30 is limited to r = 20 and becomes a pill; a 40 x 40 ring of width 4 has mid = 18
// and covers radii 16 to 20. Text takes its coverage from the red channel, the one TextCache
// fills.
const char* const kUiFragment = R"(
precision highp float;
in vec2 vLocal;
uniform vec2 uSize;
uniform vec4 uColor;
uniform float uCornerRadius;
uniform float uRingWidth;
uniform sampler2D uTexture;
out vec4 fragColor;

// Coverage of a shape edge given the signed distance in pixels (negative inside).
float edge(float d) { return clamp(0.5 - d, 0.0, 1.0); }

// HH_KIND: 0 plain, 1 rounded, 2 circle, 3 ring, 4 vignette, 5 text; one
// program each, as a software rasteriser would run every kind's branch.
void main() {
    vec2 centre = uSize * 0.5;
    float coverage = 1.0;
#if HH_KIND == 1
    float r = min(uCornerRadius, min(centre.x, centre.y));
    vec2 q = abs(vLocal - centre) - (centre - vec2(r));
    coverage = edge(length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r);
#elif HH_KIND == 2
    coverage = edge(length(vLocal - centre) - min(centre.x, centre.y));
#elif HH_KIND == 3
    float w = min(uRingWidth, min(centre.x, centre.y));
    float mid = min(centre.x, centre.y) - w * 0.5;
    coverage = edge(abs(length(vLocal - centre) - mid) - w * 0.5);
#elif HH_KIND == 4
    vec2 p = (vLocal / uSize) * 2.0 - 1.0;
    coverage = smoothstep(0.55, 1.4, length(p));
#elif HH_KIND == 5
    coverage = texture(uTexture, vLocal / uSize).r;
#endif
    float alpha = uColor.a * coverage;
#if HH_KIND != 0
    if (alpha <= 0.0) discard;
#endif
    fragColor = vec4(uColor.rgb, alpha);
}
)";

namespace {

// Returns a shader the caller must delete; `name` serves only to label the error message.
GLuint compile(const char* name, GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    // With no length array, GL reads up to the terminating zero. It copies the text, so the source
    // need not outlive this call.
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    // Starts as failure, so a query that GL rejects, as for a shader that could not be created,
    // also ends in the throw.
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // Zeroed so that an empty log still reads as a string; a longer log is cut to 2047
        // characters.
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        // The caller never receives this handle when we throw, so it is deleted here, after the
        // log has been read from it.
        glDeleteShader(shader);
        throw std::runtime_error(std::string("shader ") + name +
                                 (type == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                                 " does not compile: " + log);
    }
    return shader;
}

}  // namespace

// The default empty prefix suits a fragment source with its own #version line. The sources that
// need a prefix open with a newline, so its last #define is ended even if the caller leaves the
// newline out.
GLuint buildProgram(const char* name, const char* vertexSource, const char* fragmentSource,
                    const char* fragmentPrefix) {
    // Outside the try block: if this throws, compile has already deleted its shader and nothing
    // else exists yet.
    GLuint vs = compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = 0;
    try {
        // Joined inside the try block, because the allocation can throw too and the vertex shader
        // would leak. The named string keeps c_str() valid during the compile.
        const std::string fragment = std::string(fragmentPrefix) + fragmentSource;
        fs = compile(name, GL_FRAGMENT_SHADER, fragment.c_str());
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    // No attribute locations are bound before linking, as the vertex sources fix theirs with
    // layout qualifiers.
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // GL only marks attached shaders for deletion and frees them with the program, so deleting the
    // program later, or on a failed link, releases them as well.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        glDeleteProgram(program);
        throw std::runtime_error(std::string("shader ") + name + " does not link: " + log);
    }
    return program;
}

}  // namespace hh::render::gl
