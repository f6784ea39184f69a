#include "platform/render/gl/Shaders.h"

#include <stdexcept>
#include <string>

namespace hh::render::gl {

const char* const kWorldVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    // Only text samples this: the unit quad's top left is the bitmap's first row.
    vUv = vec2(aPosition.x + 0.5, 0.5 - aPosition.y);
    gl_Position = uViewProjection * world;
}
)";

const char* const kWorldFragment = R"(
precision highp float;
const int kMaxLights = 8;   // kMaxLightsPerDraw
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;        // linear, alpha
uniform vec3 uEmissive;     // linear
uniform bool uUnlit;
uniform bool uTextured;
uniform sampler2D uTexture;
uniform vec3 uAmbient;      // linear
uniform int uLightCount;    // the lamps that reach this draw
uniform vec4 uLightPositionRange[kMaxLights];
uniform vec3 uLightColor[kMaxLights];  // linear, times intensity
uniform vec3 uSunDirection;            // towards the light
uniform vec3 uSunColor;                // linear, times intensity; zero when off
uniform vec3 uCameraPosition;
uniform bool uFog;
uniform vec3 uFogColor;     // linear
uniform vec2 uFogRange;     // start, end
out vec4 fragColor;

vec3 toSrgb(vec3 c) { return pow(c, vec3(1.0 / 2.2)); }

void main() {
    float alpha = uColor.a;
#ifdef HH_SEE_THROUGH
    // Only see-through draws (and text) may leave a pixel untouched: a
    // discard anywhere in the opaque program costs the rasteriser its early
    // depth test.
    if (uTextured) alpha *= texture(uTexture, vUv).r;
    if (alpha <= 0.0) discard;
#endif
    vec3 base = uColor.rgb;
    vec3 colour = base;
    if (!uUnlit) {
        vec3 n = normalize(vNormal);
        vec3 light = uAmbient + uSunColor * max(dot(n, uSunDirection), 0.0);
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
            light += uLightColor[i] * falloff * max(dot(n, toLight * inversesqrt(max(d2, 1e-8))), 0.0);
        }
        colour = base * light;
    }
    colour += uEmissive;
    if (uFog) {
        float d = distance(vWorld, uCameraPosition);
        float keep = clamp((uFogRange.y - d) / max(uFogRange.y - uFogRange.x, 1e-4), 0.0, 1.0);
        colour = mix(uFogColor, colour, keep);
    }
    fragColor = vec4(toSrgb(clamp(colour, 0.0, 1.0)), alpha);
}
)";

const char* const kWorldOpaque = "#version 300 es\n";
const char* const kWorldSeeThrough = "#version 300 es\n#define HH_SEE_THROUGH 1\n";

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

const char* const kUiFragment = R"(#version 300 es
precision highp float;
in vec2 vLocal;
uniform vec2 uSize;
uniform int uKind;          // 0 plain, 1 rounded, 2 circle, 3 ring, 4 vignette, 5 text
uniform vec4 uColor;
uniform float uCornerRadius;
uniform float uRingWidth;
uniform sampler2D uTexture;
out vec4 fragColor;

// Coverage of a shape edge given the signed distance in pixels (negative inside).
float edge(float d) { return clamp(0.5 - d, 0.0, 1.0); }

void main() {
    vec2 centre = uSize * 0.5;
    float coverage = 1.0;
    if (uKind == 1) {
        float r = min(uCornerRadius, min(centre.x, centre.y));
        vec2 q = abs(vLocal - centre) - (centre - vec2(r));
        coverage = edge(length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r);
    } else if (uKind == 2) {
        coverage = edge(length(vLocal - centre) - min(centre.x, centre.y));
    } else if (uKind == 3) {
        float w = min(uRingWidth, min(centre.x, centre.y));
        float mid = min(centre.x, centre.y) - w * 0.5;
        coverage = edge(abs(length(vLocal - centre) - mid) - w * 0.5);
    } else if (uKind == 4) {
        vec2 p = (vLocal / uSize) * 2.0 - 1.0;
        coverage = smoothstep(0.55, 1.4, length(p));
    } else if (uKind == 5) {
        coverage = texture(uTexture, vLocal / uSize).r;
    }
    float alpha = uColor.a * coverage;
    if (alpha <= 0.0) discard;
    fragColor = vec4(uColor.rgb, alpha);
}
)";

namespace {

GLuint compile(const char* name, GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("shader ") + name +
                                 (type == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                                 " does not compile: " + log);
    }
    return shader;
}

}  // namespace

GLuint buildProgram(const char* name, const char* vertexSource, const char* fragmentSource,
                    const char* fragmentPrefix) {
    GLuint vs = compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = 0;
    try {
        const std::string fragment = std::string(fragmentPrefix) + fragmentSource;
        fs = compile(name, GL_FRAGMENT_SHADER, fragment.c_str());
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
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
