/*
 * Turns a scene pass and a UI draw list into OpenGL or OpenGL ES draws, keeping GPU copies of
 * meshes, textures and render targets keyed by id. The constructor builds five shader programs and
 * the fixed vertex arrays. A frame then begins with clean-up and a clear, draws scene passes,
 * draws the UI over them and ends by logging GL errors. Scene and UI draws look up GPU copies as
 * they need them, and versions decide whether data is sent again. GL state is shared between these
 * steps, so each relies on the framebuffer, masks and bindings that the one before it left.
 */
#include "engine/render/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/SurfaceTile.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// -- Shaders ---------------------------------------------------------------------------------
// Written once in the common subset of GLSL ES 3.00 and GLSL 3.30; the header differs.

constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec3 aNormal0;
layout(location = 8) in vec3 aNormal1;
layout(location = 9) in vec3 aNormal2;
layout(location = 10) in vec4 aBaseColor;
layout(location = 11) in vec4 aEmission;
uniform mat4 uViewProj;
uniform mat4 uView;
uniform vec4 uTexST;
out vec3 vNormal;
out vec2 vUV;
out float vDepth;
out vec4 vBaseColor;
out vec3 vEmission;
out vec3 vWorld;
out vec3 vLocal;
void main() {
    vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vLocal = aPosition;
    vBaseColor = aBaseColor;
    vEmission = aEmission.rgb;
    vNormal = mat3(aNormal0, aNormal1, aNormal2) * aNormal;
    vUV = aUV * uTexST.xy + uTexST.zw;
    vDepth = -(uView * world).z;
    gl_Position = uViewProj * world;
}
)";

// Shades in a fixed order: texture, pattern, tile, lighting, emission, then fog, so emission
// ignores the light but still fades with distance. uFog holds start, end and an on flag: with
// start 10 and end 50, a depth of 30 gives f = 20 / 40 = 0.5, half surface and half fog colour.
// Band gives 1 at x = 0.25, 0 at x = 0.75 and 0.5 on the edge at x = 0. In TileShade a step of 4
// texels per pixel has squared length 16, so the level is 0.5 * log2(16) = 2, capped by
// uTileParams.y.
constexpr const char* kMeshFragment = R"(
in vec3 vNormal;
in vec2 vUV;
in float vDepth;
in vec4 vBaseColor;
in vec3 vEmission;
in vec3 vWorld;
in vec3 vLocal;
uniform sampler2D uTex;
uniform int uHasTex;
uniform int uLit;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uHemisphere;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec4 uFogColor;
uniform vec3 uFog;
// Procedural pattern: 0 none, 1 grid, 2 checker, 3 stripes, 4 gradient; params = (world
// units per tile, grid line width as a fraction of a tile).
uniform int uPattern;
uniform vec4 uPatternColor;
uniform vec2 uPatternParams;
// Surface tile: its rect in the atlas (u0, v0, width, height) and params = (world units per
// repeat, coarsest mip level that stays inside the tile's padding).
uniform sampler2D uTile;
uniform int uHasTile;
uniform vec4 uTileRect;
uniform vec2 uTileParams;
out vec4 fragColor;

// World coordinates on the plane the surface faces most, so tiles stay square on any box.
vec2 PlaneCoords(vec3 n, vec3 p) {
    vec3 a = abs(n);
    if (a.y >= a.x && a.y >= a.z) return p.xz;
    if (a.x >= a.z) return p.zy;
    return p.xy;
}
// 1 on the first half of every unit, 0 on the second, blended over about a pixel (w).
float Band(float x, float w) {
    return smoothstep(-w, w, 0.25 - abs(fract(x + 0.25) - 0.5));
}
float PatternMask(vec3 n) {
    if (uPattern == 4) return smoothstep(-0.5, 0.5, vLocal.y);
    vec2 uv = PlaneCoords(n, vWorld) / max(uPatternParams.x, 0.001);
    vec2 w = max(fwidth(uv), vec2(0.0001));
    if (uPattern == 1) {
        vec2 toLine = abs(fract(uv + 0.5) - 0.5);
        vec2 halfWidth = vec2(uPatternParams.y * 0.5);
        vec2 line = 1.0 - smoothstep(halfWidth - w, halfWidth + w, toLine);
        return max(line.x, line.y);
    }
    if (uPattern == 2) {
        // Two squares per unit of uv would make them half the scale: halve uv first.
        float a = Band(uv.x * 0.5, w.x * 0.5), b = Band(uv.y * 0.5, w.y * 0.5);
        return a * (1.0 - b) + (1.0 - a) * b;
    }
    float s = uv.x + uv.y;
    return Band(s, max(fwidth(s), 0.0001));
}

vec3 TileShade(vec3 n) {
    vec2 repeats = PlaneCoords(n, vWorld) / max(uTileParams.x, 0.001);
    // The mip level comes from the unwrapped coordinates: fract() jumps at every repeat, and
    // the hardware's own level from it would pick the coarsest level along those lines.
    vec2 texels = repeats * uTileRect.zw * vec2(textureSize(uTile, 0));
    vec2 dx = dFdx(texels), dy = dFdy(texels);
    float lod = clamp(0.5 * log2(max(max(dot(dx, dx), dot(dy, dy)), 1e-8)), 0.0, uTileParams.y);
    return textureLod(uTile, uTileRect.xy + fract(repeats) * uTileRect.zw, lod).rgb;
}

void main() {
    // Untextured surfaces skip the sampler: software rasterisers pay for every fetch.
    vec4 c = uHasTex == 1 ? vBaseColor * texture(uTex, vUV) : vBaseColor;
    vec3 n = normalize(vNormal);
    if (uPattern != 0) c.rgb = mix(c.rgb, uPatternColor.rgb, PatternMask(n) * uPatternColor.a);
    if (uHasTile == 1) c.rgb *= TileShade(n);
    if (uLit == 1) {
        float diffuse = max(dot(n, -uLightDir), 0.0);
        vec3 ambient = uHemisphere == 1 ? mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5) : uAmbient;
        c.rgb *= ambient + uLightColor * diffuse;
    }
    c.rgb += vEmission;
    if (uFog.z > 0.5) {
        float f = clamp((uFog.y - vDepth) / (uFog.y - uFog.x), 0.0, 1.0);
        c.rgb = mix(uFogColor.rgb, c.rgb, f);
    }
    fragColor = c;
}
)";

// Needs no vertex buffer: gl_VertexID 0, 1 and 2 give the corners (-1, -1), (3, -1) and (-1, 3), a
// triangle whose visible part is exactly the screen. Depth comes out as 1.0, the cleared value,
// which is why DrawSky must switch the depth test to GL_LEQUAL.
constexpr const char* kSkyVertex = R"(
uniform mat4 uInvViewProj;
out vec4 vFar;
void main() {
    // One triangle that covers the screen, on the far plane. The world point under each pixel
    // is a linear function of the screen position in homogeneous form, so it interpolates exactly.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vFar = uInvViewProj * vec4(p, 1.0, 1.0);
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The divide by vFar.w has to happen per pixel, after interpolation, to get the true world point.
// The direction's height h picks the blend: 0 is the pure horizon colour, 1 the top and -1 the
// bottom. pow receives -h in the lower half because GLSL leaves a negative base undefined. A
// larger uExponent keeps the horizon colour further up and down.
constexpr const char* kSkyFragment = R"(
in vec4 vFar;
uniform vec3 uCameraPos;
uniform vec4 uTop;
uniform vec4 uHorizon;
uniform vec4 uBottom;
uniform float uExponent;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(vFar.xyz / vFar.w - uCameraPos);
    float h = dir.y;
    vec3 c = h >= 0.0 ? mix(uHorizon.rgb, uTop.rgb, pow(h, uExponent))
                      : mix(uHorizon.rgb, uBottom.rgb, pow(-h, uExponent));
    fragColor = vec4(c, 1.0);
}
)";

// Positions arrive already in world space, so there is no model matrix. The view matrix serves
// only to find the depth that the fog needs.
constexpr const char* kQuadVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform mat4 uView;
out vec2 vUV;
out vec4 vColor;
out float vDepth;
void main() {
    vUV = aUV;
    vColor = aColor;
    vDepth = -(uView * vec4(aPosition, 1.0)).z;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Fog treats the two blend modes differently because additive quads are summed onto a background
// that is already fogged. Mixing in the fog colour there would add it a second time and make
// distant quads glow, so they are scaled towards black instead.
constexpr const char* kQuadFragment = R"(
in vec2 vUV;
in vec4 vColor;
in float vDepth;
uniform sampler2D uTex;
uniform vec4 uFogColor;
uniform vec3 uFog;
uniform int uAdditive;
out vec4 fragColor;
void main() {
    vec4 c = vColor * texture(uTex, vUV);
    if (uFog.z > 0.5) {
        float f = clamp((uFog.y - vDepth) / (uFog.y - uFog.x), 0.0, 1.0);
        // Added light fades out in fog; blended colour fades to the fog colour.
        if (uAdditive == 1) c.rgb *= f; else c.rgb = mix(uFogColor.rgb, c.rgb, f);
    }
    fragColor = c;
}
)";

// Maps pixels with a bottom-left origin to clip space without a matrix. On a screen 800 wide, x =
// 0 becomes -1, x = 400 becomes 0 and x = 800 becomes 1. Depth is constant, so overlap is decided
// by draw order alone.
constexpr const char* kUIVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The white texture leaves vColor unchanged, so plain rectangles and textured ones share this
// shader.
constexpr const char* kUIFragment = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTex, vUV); }
)";

// Line ends come in world space with their own colour; DrawLines packs them in this layout of
// three position floats and four colour floats.
constexpr const char* kLineVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

constexpr const char* kLineFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Returns 0 after logging the driver's message, and deletes the failed shader so the caller has
// nothing to free. The program name and stage go into the log because the same header and similar
// code are used by several shaders.
GLuint Compile(GLenum stage, const std::string& source, const char* name) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint okFlag = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &okFlag);
    if (!okFlag) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::Error("GlRenderer: {} {} shader does not compile: {}", name,
                   stage == GL_VERTEX_SHADER ? "vertex" : "fragment", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// An id of 0 means the program could not be built; the constructor tests for that. Uniform returns
// -1 for a name the linker dropped as unused, and GL silently ignores glUniform calls on location
// -1.
struct Program {
    GLuint id = 0;
    GLint Uniform(const char* name) const { return glGetUniformLocation(id, name); }
};

// The header has to come first in the joined source, since GLSL accepts #version only before other
// code. Both stages are compiled before either result is tested, so one run reports errors in
// both.
Program Link(const std::string& header, const char* vs, const char* fs, const char* name) {
    Program p;
    const GLuint v = Compile(GL_VERTEX_SHADER, header + vs, name);
    const GLuint f = Compile(GL_FRAGMENT_SHADER, header + fs, name);
    if (!v || !f) return p;
    p.id = glCreateProgram();
    glAttachShader(p.id, v);
    glAttachShader(p.id, f);
    glLinkProgram(p.id);
    // Attached shaders are only marked for deletion here; GL frees them once the program that
    // holds them is deleted.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint okFlag = 0;
    glGetProgramiv(p.id, GL_LINK_STATUS, &okFlag);
    if (!okFlag) {
        char log[2048] = {};
        glGetProgramInfoLog(p.id, sizeof log, nullptr, log);
        Log::Error("GlRenderer: {} program does not link: {}", name, log);
        glDeleteProgram(p.id);
        p.id = 0;
    }
    return p;
}

// GL_FALSE means no transpose: the matrix is stored column by column, as GL expects.
void SetMat4(GLint location, const Mat4& m) {
    glUniformMatrix4fv(location, 1, GL_FALSE, &m[0][0]);
}
void SetColor(GLint location, const Color& c) {
    glUniform4f(location, c.r, c.g, c.b, c.a);
}

}  // namespace

// The GL state behind the renderer: programs with their uniform locations, the caches of GPU
// copies, and the shared buffers that are refilled while drawing. Vertex arrays and buffers made
// in the constructor live until the destructor, while cache entries come and go with the meshes
// and textures they mirror.
struct GlRenderer::Impl {
    Program mesh, sky, quad, ui, line;
    // The constructor fills this struct by position from a brace list. Every member is a GLint, so
    // a changed order on one side still compiles but sends values to the wrong uniforms; change
    // both together.
    struct MeshUniforms {
        GLint viewProj, view, texST, tex, hasTex, lit, lightDir, lightColor, ambient, fogColor, fog;
        GLint hemisphere, ambientSky, ambientGround, pattern, patternColor, patternParams;
        GLint tile, hasTile, tileRect, tileParams;
    } mu{};
    struct SkyUniforms {
        GLint invViewProj, cameraPos, top, horizon, bottom, exponent;
    } su{};
    struct QuadUniforms {
        GLint viewProj, view, tex, fogColor, fog, additive;
    } qu{};
    GLint uiScreen = -1, uiTex = -1, lineViewProj = -1;

    // GPU copy of one mesh. The copy is current while version equals the mesh's own version, and
    // lastUsedFrame lets OnBeginFrame drop copies that are no longer drawn.
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        std::uint32_t version = 0;
        GLsizei indexCount = 0;
        std::int64_t lastUsedFrame = 0;
    };
    std::unordered_map<std::uint32_t, GpuMesh> meshes;
    // GPU copy of one texture. version tracks any change of the texture, and sizeVersion tells a
    // change that needs new storage from one that can be patched in place. hasMips records whether
    // the last upload ran with mipmapping, so levels are built when that is switched on later.
    struct GpuTexture {
        GLuint id = 0;
        std::uint32_t version = 0, sizeVersion = 0;
        bool hasMips = false;
    };
    std::unordered_map<TextureId, GpuTexture> textures;
    /// Framebuffers of render textures (colour texture with alpha, depth buffer), by id.
    struct GpuTarget {
        GLuint fbo = 0, color = 0, depth = 0;
        int width = 0, height = 0;
    };
    // Shares its id space with textures. BindTexture looks here first, so a render texture is
    // sampled from what was drawn into it and not from CPU pixels.
    std::unordered_map<TextureId, GpuTarget> targets;
    GpuTarget& Target(TextureId id, int width, int height);
    void DeleteTarget(const GpuTarget& t) const {
        glDeleteFramebuffers(1, &t.fbo);
        glDeleteTextures(1, &t.color);
        glDeleteRenderbuffers(1, &t.depth);
    }
    GLuint whiteTexture = 0;
    // Holds the instances of the scene pass being drawn, for opaque and transparent meshes alike.
    // Batches are ranges inside it.
    GLuint instanceBuffer = 0;
    // A vertex array without attributes for the sky triangle; a core profile context refuses to
    // draw with none bound.
    GLuint emptyVao = 0;
    GLuint quadVao = 0, quadVbo = 0, quadIbo = 0;
    GLuint uiVao = 0, uiVbo = 0, uiIbo = 0;
    GLuint lineVao = 0, lineVbo = 0;
    // Size of the screen in pixels, never below 1 because OnBeginFrame clamps it. It is used to
    // restore the viewport after offscreen passes, to scale the UI and to size read-backs.
    int width = 1, height = 1;
    std::int64_t frame = 0;
    int errorsLogged = 0;

    GpuMesh& UploadMesh(const Mesh& m);
    GLuint BindTexture(TextureId id, GLint unitUniform, int unit = 0);
    GLuint UploadTexture(Texture& t);
    void PointInstances(std::uint32_t firstInstance) const;
    void DrawMeshBatch(const MeshBatch& b);
    void DrawSky(const ScenePass& pass);
    void DrawQuadBatch(const ScenePass& pass, const QuadBatch& b);
    void DrawLines(const ScenePass& pass);
    // Packs the on flag into the third float, where the shaders test uFog.z > 0.5. The program
    // that owns both locations must be the current one.
    void SetFog(GLint colorLoc, GLint fogLoc, const FogParams& fog) const {
        SetColor(colorLoc, fog.color);
        glUniform3f(fogLoc, fog.start, fog.end, fog.enabled ? 1.f : 0.f);
    }
};

// Needs a current GL context, since it creates objects at once. If one program fails, ok_ stays
// false and the rest is skipped; drawing and ReadPixels then return early.
GlRenderer::GlRenderer(bool gles) : impl_(std::make_unique<Impl>()) {
    Impl& g = *impl_;
    // GLSL ES has no default float precision in fragment shaders, so the ES header must declare
    // one. Desktop GLSL needs only the version line.
    const std::string header =
        gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
    g.mesh = Link(header, kMeshVertex, kMeshFragment, "mesh");
    g.sky = Link(header, kSkyVertex, kSkyFragment, "sky");
    g.quad = Link(header, kQuadVertex, kQuadFragment, "quad");
    g.ui = Link(header, kUIVertex, kUIFragment, "ui");
    g.line = Link(header, kLineVertex, kLineFragment, "line");
    ok_ = g.mesh.id && g.sky.id && g.quad.id && g.ui.id && g.line.id;
    device_ = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!ok_) return;

    // The order here must match the member order of MeshUniforms exactly.
    g.mu = {g.mesh.Uniform("uViewProj"),     g.mesh.Uniform("uView"),          g.mesh.Uniform("uTexST"),
            g.mesh.Uniform("uTex"),          g.mesh.Uniform("uHasTex"),        g.mesh.Uniform("uLit"),
            g.mesh.Uniform("uLightDir"),     g.mesh.Uniform("uLightColor"),    g.mesh.Uniform("uAmbient"),
            g.mesh.Uniform("uFogColor"),     g.mesh.Uniform("uFog"),           g.mesh.Uniform("uHemisphere"),
            g.mesh.Uniform("uAmbientSky"),   g.mesh.Uniform("uAmbientGround"), g.mesh.Uniform("uPattern"),
            g.mesh.Uniform("uPatternColor"), g.mesh.Uniform("uPatternParams"), g.mesh.Uniform("uTile"),
            g.mesh.Uniform("uHasTile"),      g.mesh.Uniform("uTileRect"),      g.mesh.Uniform("uTileParams")};
    g.su = {g.sky.Uniform("uInvViewProj"), g.sky.Uniform("uCameraPos"), g.sky.Uniform("uTop"),
            g.sky.Uniform("uHorizon"),     g.sky.Uniform("uBottom"),    g.sky.Uniform("uExponent")};
    g.qu = {g.quad.Uniform("uViewProj"), g.quad.Uniform("uView"), g.quad.Uniform("uTex"),
            g.quad.Uniform("uFogColor"), g.quad.Uniform("uFog"),  g.quad.Uniform("uAdditive")};
    g.uiScreen = g.ui.Uniform("uScreen");
    g.uiTex = g.ui.Uniform("uTex");
    g.lineViewProj = g.line.Uniform("uViewProj");

    // The built-in white texture stands in for "no texture" (TextureId 0).
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &g.whiteTexture);
    glBindTexture(GL_TEXTURE_2D, g.whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps. Without this line the single-level texture
    // would count as incomplete and not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    glGenBuffers(1, &g.instanceBuffer);
    glGenVertexArrays(1, &g.emptyVao);

    // Quads: position, uv, colour.
    glGenVertexArrays(1, &g.quadVao);
    glGenBuffers(1, &g.quadVbo);
    glGenBuffers(1, &g.quadIbo);
    // The vertex array must be bound before the index buffer, because it records that binding.
    // Each glVertexAttribPointer call likewise records the buffer bound to GL_ARRAY_BUFFER at that
    // moment. Drawing later needs only the vertex array and fresh buffer contents.
    glBindVertexArray(g.quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, g.quadVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.quadIbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                          reinterpret_cast<void*>(offsetof(QuadVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                          reinterpret_cast<void*>(offsetof(QuadVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                          reinterpret_cast<void*>(offsetof(QuadVertex, color)));

    glGenVertexArrays(1, &g.uiVao);
    glGenBuffers(1, &g.uiVbo);
    glGenBuffers(1, &g.uiIbo);
    glBindVertexArray(g.uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, g.uiVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.uiIbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UIVertex),
                          reinterpret_cast<void*>(offsetof(UIVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UIVertex),
                          reinterpret_cast<void*>(offsetof(UIVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UIVertex),
                          reinterpret_cast<void*>(offsetof(UIVertex, color)));

    glGenVertexArrays(1, &g.lineVao);
    glGenBuffers(1, &g.lineVbo);
    glBindVertexArray(g.lineVao);
    glBindBuffer(GL_ARRAY_BUFFER, g.lineVbo);
    glEnableVertexAttribArray(0);
    // The stride of 7 floats is three for position and four for colour, the same packing that
    // DrawLines writes.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(float) * 7, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(float) * 7,
                          reinterpret_cast<void*>(sizeof(float) * 3));
    // Left unbound so that a later index buffer binding cannot change the line vertex array.
    glBindVertexArray(0);
}

// Deletes GL objects, so the context must still be current. The early return mirrors the
// constructor's: without ok_ the shared buffers and vertex arrays were not created, and the caches
// are still empty because the draw calls did nothing.
GlRenderer::~GlRenderer() {
    Impl& g = *impl_;
    for (auto& [id, m] : g.meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [id, t] : g.textures) glDeleteTextures(1, &t.id);
    for (auto& [id, t] : g.targets) g.DeleteTarget(t);
    if (!ok_) return;
    glDeleteTextures(1, &g.whiteTexture);
    const GLuint buffers[] = {g.instanceBuffer, g.quadVbo, g.quadIbo, g.uiVbo, g.uiIbo, g.lineVbo};
    glDeleteBuffers(6, buffers);
    const GLuint vaos[] = {g.emptyVao, g.quadVao, g.uiVao, g.lineVao};
    glDeleteVertexArrays(4, vaos);
    for (const Program* p : {&g.mesh, &g.sky, &g.quad, &g.ui, &g.line}) glDeleteProgram(p->id);
}

// Returns the cached copy, creating or refreshing it when the versions differ. Stamping the frame
// before the early return matters: an unchanged mesh would otherwise look unused and be freed
// while still on screen. The cached path does not bind the vertex array, so the caller must.
GlRenderer::Impl::GpuMesh& GlRenderer::Impl::UploadMesh(const Mesh& m) {
    GpuMesh& gm = meshes[m.id()];
    gm.lastUsedFrame = frame;
    // The vao test comes first because a new entry has version 0, which alone could be mistaken
    // for a match.
    if (gm.vao && gm.version == m.version()) return gm;
    if (!gm.vao) {
        glGenVertexArrays(1, &gm.vao);
        glGenBuffers(1, &gm.vbo);
        glGenBuffers(1, &gm.ibo);
    }
    // Bound before the buffers so the index buffer and attribute layout are recorded in this
    // mesh's vertex array and not in whichever was bound before.
    glBindVertexArray(gm.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gm.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.vertices().size() * sizeof(MeshVertex)),
                 m.vertices().data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gm.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices().size() * sizeof(std::uint32_t)),
                 m.indices().data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    // Per-instance attributes come from the shared instance buffer; PointInstances aims them.
    for (GLuint loc = 3; loc <= 11; ++loc) {
        glEnableVertexAttribArray(loc);
        // A divisor of 1 makes these attributes advance once per instance instead of once per
        // vertex.
        glVertexAttribDivisor(loc, 1);
    }
    gm.version = m.version();
    gm.indexCount = static_cast<GLsizei>(m.indices().size());
    return gm;
}

// Aims attributes 3 to 11 of the bound vertex array at one batch's instances. Starting the
// pointers at an offset stands in for a base-instance draw, which GL 3.3 and ES 3.0 lack: with
// firstInstance 5, instance 0 of the draw reads the record at 5 * sizeof(MeshInstance). It must
// run for each batch, after that mesh's vertex array is bound, because the array keeps the offsets
// of its previous draw.
void GlRenderer::Impl::PointInstances(std::uint32_t firstInstance) const {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const size_t base = static_cast<size_t>(firstInstance) * sizeof(MeshInstance);
    // A mat4 does not fit in one attribute, so its four columns take locations 3 to 6, each a Vec4
    // further into the record.
    for (GLuint i = 0; i < 4; ++i)
        glVertexAttribPointer(
            3 + i, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
            reinterpret_cast<void*>(base + offsetof(MeshInstance, model) + i * sizeof(Vec4)));
    glVertexAttribPointer(7, 3, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                          reinterpret_cast<void*>(base + offsetof(MeshInstance, normal0)));
    glVertexAttribPointer(8, 3, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                          reinterpret_cast<void*>(base + offsetof(MeshInstance, normal1)));
    glVertexAttribPointer(9, 3, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                          reinterpret_cast<void*>(base + offsetof(MeshInstance, normal2)));
    glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                          reinterpret_cast<void*>(base + offsetof(MeshInstance, baseColor)));
    glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                          reinterpret_cast<void*>(base + offsetof(MeshInstance, emission)));
}

// Brings the GPU copy up to date and returns its GL name. There are three paths: nothing when the
// version matches, a full upload for a new or resized texture, and a partial one for changed
// pixels. Filter and wrap settings are applied only past the early return, so a change to them
// takes effect when the version differs too.
GLuint GlRenderer::Impl::UploadTexture(Texture& t) {
    GpuTexture& gt = textures[t.id()];
    if (gt.id && gt.version == t.version()) return gt.id;
    // glTexSubImage2D cannot change the size of a texture, so a different sizeVersion has to go
    // through glTexImage2D even though the GL name is kept.
    const bool fresh = gt.id == 0 || gt.sizeVersion != t.sizeVersion();
    if (!gt.id) glGenTextures(1, &gt.id);
    glBindTexture(GL_TEXTURE_2D, gt.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Fetched before the branch because the partial upload and the mipmap test below both use it.
    const PixelRect dirty = t.TakeDirtyRect();
    if (fresh) {
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     t.pixels().data());
    } else if (!dirty.empty()) {
        // Only the changed rectangle (glyphs added to an atlas).
        glPixelStorei(GL_UNPACK_ROW_LENGTH, t.width());
        // Address of the rectangle's first pixel at 4 bytes each. In a texture 256 wide, a
        // rectangle at (8, 2) starts at (2 * 256 + 8) * 4 = byte 2080. The row length set above
        // makes GL step a whole texture row between the rectangle's rows.
        const std::uint8_t* start =
            t.pixels().data() + (static_cast<size_t>(dirty.y) * t.width() + dirty.x) * 4;
        glTexSubImage2D(GL_TEXTURE_2D, 0, dirty.x, dirty.y, dirty.width, dirty.height, GL_RGBA,
                        GL_UNSIGNED_BYTE, start);
        // Row length is global state; left at this width, it would skew the next upload that
        // expects tightly packed rows.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    }
    const GLint filter = t.filter() == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = t.wrap() == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    const bool mipmapped = t.filter() == TextureFilter::Mipmapped;
    // The levels follow the pixels: rebuilt after every upload, or once when mipmapping starts.
    if (mipmapped && (fresh || !dirty.empty() || !gt.hasMips)) glGenerateMipmap(GL_TEXTURE_2D);
    gt.hasMips = mipmapped;
    // Mipmaps apply only when shrinking. For magnification GL accepts just nearest or linear, so a
    // mipmapped texture uses linear there.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmapped ? GL_LINEAR_MIPMAP_LINEAR : filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    gt.version = t.version();
    gt.sizeVersion = t.sizeVersion();
    return gt.id;
}

// Returns the framebuffer of a render texture, making it on first use and giving it new storage
// when the size changes. The GL names survive a resize, but the old contents do not. When it
// builds or resizes, it leaves framebuffer 0 bound, so the caller has to bind the result
// afterwards. An incomplete framebuffer is logged and still returned.
GlRenderer::Impl::GpuTarget& GlRenderer::Impl::Target(TextureId id, int w, int h) {
    GpuTarget& t = targets[id];
    if (t.fbo && t.width == w && t.height == h) return t;
    if (!t.fbo) {
        glGenFramebuffers(1, &t.fbo);
        glGenTextures(1, &t.color);
        glGenRenderbuffers(1, &t.depth);
    }
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("GlRenderer: the {}x{} render texture {} cannot be drawn into", w, h, id);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    t.width = w;
    t.height = h;
    return t;
}

// Picks the GL texture for an id in this order: render target, then the white texture for
// kWhiteTexture, then an uploaded copy. An id that Texture::Find does not know falls back to
// white, so the draw goes on with plain colours. The program owning unitUniform must be current.
GLuint GlRenderer::Impl::BindTexture(TextureId id, GLint unitUniform, int unit) {
    GLuint name = whiteTexture;
    if (auto target = targets.find(id); target != targets.end())
        name = target->second.color;
    else if (id != kWhiteTexture)
        if (Texture* t = Texture::Find(id)) name = UploadTexture(*t);
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, name);
    glUniform1i(unitUniform, unit);
    if (unit != 0) glActiveTexture(GL_TEXTURE0);
    return name;
}

// Starts a frame: frees stale GPU copies, then clears the screen. It does not bind a framebuffer
// itself, so it counts on OnDrawScene having returned to framebuffer 0.
void GlRenderer::OnBeginFrame(int width, int height) {
    Impl& g = *impl_;
    ++g.frame;
    // A size of 0, as a minimised window may report, would otherwise make the UI shader divide by
    // zero.
    g.width = std::max(width, 1);
    g.height = std::max(height, 1);
    // Free the GPU copies of textures that are gone, and of meshes unused for ten seconds.
    for (TextureId id : Texture::TakeDestroyedIds()) {
        // Both maps are checked because one id can be in each: a render texture sampled before its
        // first pass is uploaded as a plain texture, and gets a target later.
        if (auto it = g.textures.find(id); it != g.textures.end()) {
            glDeleteTextures(1, &it->second.id);
            g.textures.erase(it);
        }
        if (auto it = g.targets.find(id); it != g.targets.end()) {
            g.DeleteTarget(it->second);
            g.targets.erase(it);
        }
    }
    if (g.frame % 600 == 0)
        std::erase_if(g.meshes, [&](const auto& entry) {
            const Impl::GpuMesh& m = entry.second;
            // Sweeps run only on multiples of 600, so a mesh can outlive the limit. One last drawn
            // in frame 601 has an age of 599 at frame 1200 and stays, then goes at frame 1800. If
            // it is drawn again, UploadMesh simply rebuilds it.
            if (g.frame - m.lastUsedFrame < 600) return false;
            glDeleteVertexArrays(1, &m.vao);
            glDeleteBuffers(1, &m.vbo);
            glDeleteBuffers(1, &m.ibo);
            return true;
        });
    glViewport(0, 0, g.width, g.height);
    // glClear obeys the scissor rectangle and the depth mask, so both are reset before it.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Draws one batch with the mesh program, which the caller must have made current with its camera,
// light and fog values set. Per-material uniforms keep their values between draws, so the on/off
// switches are written for every batch, while the values behind them are written only when
// switched on. A batch without mesh, material, instances or indices is skipped.
void GlRenderer::Impl::DrawMeshBatch(const MeshBatch& b) {
    if (!b.mesh || !b.material || b.instanceCount == 0 || b.mesh->indices().empty()) return;
    const Material& m = *b.material;
    GpuMesh& gm = UploadMesh(*b.mesh);
    glBindVertexArray(gm.vao);
    PointInstances(b.firstInstance);
    const std::shared_ptr<Texture> tex = m.mainTexture();
    BindTexture(tex ? tex->id() : kWhiteTexture, mu.tex);
    // Set apart from the white fallback so the shader can skip the texture fetch altogether.
    glUniform1i(mu.hasTex, tex ? 1 : 0);
    const Vec2 scale = m.mainTextureScale(), offset = m.mainTextureOffset();
    glUniform4f(mu.texST, scale.x, scale.y, offset.x, offset.y);
    glUniform1i(mu.lit, m.shading() == ShadingModel::Lit ? 1 : 0);
    // The enum's numeric values must stay equal to the pattern numbers that the fragment shader
    // compares with.
    glUniform1i(mu.pattern, static_cast<int>(m.pattern()));
    if (m.pattern() != SurfacePattern::None) {
        SetColor(mu.patternColor, m.patternColor());
        glUniform2f(mu.patternParams, m.patternScale(), m.patternWidth());
    }
    const TileSampling tile = TileSamplingOf(m);
    glUniform1i(mu.hasTile, tile.texture != kWhiteTexture ? 1 : 0);
    if (tile.texture != kWhiteTexture) {
        // The tile goes to unit 1 because the shader samples it together with the main texture on
        // unit 0.
        BindTexture(tile.texture, mu.tile, 1);
        glUniform4f(mu.tileRect, tile.uvRect.x, tile.uvRect.y, tile.uvRect.z, tile.uvRect.w);
        glUniform2f(mu.tileParams, tile.worldSize, tile.maxLod);
    }
    if (m.IsTransparent()) {
        // Additive blending keeps the background at full strength and adds the colour weighted by
        // alpha; the other case fades the background by 1 - alpha. Opaque batches skip this, since
        // blending is off while they are drawn.
        glBlendFunc(GL_SRC_ALPHA, m.blend() == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    }
    glDrawElementsInstanced(GL_TRIANGLES, gm.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(b.instanceCount));
}

// Runs after the opaque meshes so that covered pixels fail the depth test and cost no shading. The
// inverse matrix turns screen corners back into world points, from which the shader takes view
// directions. It leaves culling and depth writes off; the transparent step sets what it needs
// again.
void GlRenderer::Impl::DrawSky(const ScenePass& pass) {
    glUseProgram(sky.id);
    SetMat4(su.invViewProj, glm::inverse(pass.camera.viewProjection));
    glUniform3f(su.cameraPos, pass.camera.position.x, pass.camera.position.y, pass.camera.position.z);
    SetColor(su.top, pass.sky.top);
    SetColor(su.horizon, pass.sky.horizon);
    SetColor(su.bottom, pass.sky.bottom);
    glUniform1f(su.exponent, pass.sky.exponent);
    glBindVertexArray(emptyVao);
    // Behind everything: only where no opaque surface was drawn (depth still at the far plane).
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // Back to the test that opaque drawing uses.
    glDepthFunc(GL_LESS);
}

// Draws one range of the shared quad buffers. The caller must have bound the quad program and
// vertex array, uploaded the pass's quads and enabled blending.
void GlRenderer::Impl::DrawQuadBatch(const ScenePass& pass, const QuadBatch& b) {
    if (b.indexCount == 0) return;
    BindTexture(b.texture, qu.tex);
    glUniform1i(qu.additive, b.blend == BlendMode::Additive ? 1 : 0);
    // A copy, so that a batch can opt out of fog without changing it for the rest of the pass.
    FogParams fog = pass.fog;
    fog.enabled = fog.enabled && b.fog;
    SetFog(qu.fogColor, qu.fog, fog);
    glBlendFunc(GL_SRC_ALPHA, b.blend == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    // The last argument is a byte offset into the index buffer, not an index: firstIndex 6 starts
    // at byte 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<size_t>(b.firstIndex) * sizeof(std::uint32_t)));
}

// Sends the pass's lines as one vertex list. The depth test and the disabled depth writes are
// inherited from the transparent step, so lines hide behind opaque surfaces without hiding one
// another.
void GlRenderer::Impl::DrawLines(const ScenePass& pass) {
    if (pass.lines.empty()) return;
    std::vector<float> data;
    // Two ends of 7 floats each make 14 floats per line.
    data.reserve(pass.lines.size() * 14);
    for (const DebugLine& l : pass.lines)
        for (const Vec3& p : {l.from, l.to})
            data.insert(data.end(), {p.x, p.y, p.z, l.color.r, l.color.g, l.color.b, l.color.a});
    glUseProgram(line.id);
    SetMat4(lineViewProj, pass.camera.viewProjection);
    glBindVertexArray(lineVao);
    glBindBuffer(GL_ARRAY_BUFFER, lineVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(pass.lines.size() * 2));
}

// Draws one camera's pass. Opaque meshes write depth first, the sky fills the rest, and blended
// items are then tested against that depth. On return the framebuffer, viewport, depth mask and
// depth test are back at the values the next pass or the UI expects, but blending stays on.
void GlRenderer::OnDrawScene(const ScenePass& pass) {
    if (!ok_) return;
    Impl& g = *impl_;
    const CameraView& cam = pass.camera;

    // Step 1: aim at the screen or at a render texture, and clear as the camera asks. A render
    // texture keeps the background's alpha (a transparent background shows the interface behind).
    const bool offscreen = cam.target != kWhiteTexture;
    if (offscreen) {
        // Target runs before the bind, as it is evaluated for the argument. That order matters
        // because it may leave framebuffer 0 bound.
        glBindFramebuffer(GL_FRAMEBUFFER, g.Target(cam.target, cam.width, cam.height).fbo);
        glViewport(0, 0, cam.width, cam.height);
    }
    // Must precede the switch: with depth writes off, the depth clears below would do nothing.
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    switch (cam.clearFlags) {
        case CameraClearFlags::Skybox:
            glClearColor(pass.sky.horizon.r, pass.sky.horizon.g, pass.sky.horizon.b, 1.f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::SolidColor:
            // On the screen, alpha is forced to 1 because nothing lies behind it.
            glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b,
                         offscreen ? cam.backgroundColor.a : 1.f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }

    // Step 2: opaque meshes. The view mirrors Z, which turns the counter-clockwise front faces
    // of our meshes clockwise on screen.
    glEnable(GL_DEPTH_TEST);
    // The UI and the sky leave other depth and culling settings behind, so this step sets each one
    // it depends on.
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glBindBuffer(GL_ARRAY_BUFFER, g.instanceBuffer);
    // Uploaded once for the whole pass; the transparent meshes of step 4 read their instances from
    // the same data.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(pass.instances.size() * sizeof(MeshInstance)),
                 pass.instances.data(), GL_STREAM_DRAW);
    glUseProgram(g.mesh.id);
    // Uniform values belong to the program, so these still hold when step 4 returns to the mesh
    // program after drawing quads.
    SetMat4(g.mu.viewProj, cam.viewProjection);
    SetMat4(g.mu.view, cam.view);
    glUniform3f(g.mu.lightDir, pass.light.direction.x, pass.light.direction.y, pass.light.direction.z);
    glUniform3f(g.mu.lightColor, pass.light.color.r, pass.light.color.g, pass.light.color.b);
    glUniform3f(g.mu.ambient, pass.light.ambient.r, pass.light.ambient.g, pass.light.ambient.b);
    glUniform1i(g.mu.hemisphere, pass.light.hemisphere ? 1 : 0);
    glUniform3f(g.mu.ambientSky, pass.light.ambientSky.r, pass.light.ambientSky.g, pass.light.ambientSky.b);
    glUniform3f(g.mu.ambientGround, pass.light.ambientGround.r, pass.light.ambientGround.g,
                pass.light.ambientGround.b);
    g.SetFog(g.mu.fogColor, g.mu.fog, pass.fog);
    for (std::uint32_t i : pass.opaque) g.DrawMeshBatch(pass.meshBatches[i]);

    // Step 3: the sky fills what is left.
    if (pass.drawSky) g.DrawSky(pass);

    // Step 4: transparent things back to front, blended, not writing depth.
    glEnable(GL_BLEND);
    // Blended surfaces must not hide each other, yet opaque ones still hide them, so the depth
    // test stays on and only writing stops.
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);
    if (!pass.quadIndices.empty()) {
        // Bound first, since the index buffer binding below is recorded in the current vertex
        // array.
        glBindVertexArray(g.quadVao);
        glBindBuffer(GL_ARRAY_BUFFER, g.quadVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(pass.quadVertices.size() * sizeof(QuadVertex)),
                     pass.quadVertices.data(), GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.quadIbo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(pass.quadIndices.size() * sizeof(std::uint32_t)),
                     pass.quadIndices.data(), GL_STREAM_DRAW);
    }
    // Tracks the program in use so a run of items of one kind switches only once. It starts at
    // neither value because the sky may have replaced the mesh program and turned culling off, so
    // the first item has to set its state.
    int current = -1;  // 0 = mesh program, 1 = quad program
    // The list's order is kept as given, with meshes and quads mixed, because blending depends on
    // it. Drawing all meshes and then all quads would be cheaper but wrong where they overlap.
    for (const TransparentItem& item : pass.transparent) {
        if (item.kind == TransparentItem::Kind::Mesh) {
            if (current != 0) {
                glUseProgram(g.mesh.id);
                glEnable(GL_CULL_FACE);
                current = 0;
            }
            g.DrawMeshBatch(pass.meshBatches[item.index]);
        } else {
            if (current != 1) {
                glUseProgram(g.quad.id);
                SetMat4(g.qu.viewProj, cam.viewProjection);
                SetMat4(g.qu.view, cam.view);
                // Needed at each switch to quads, as every mesh batch binds its own vertex array.
                glBindVertexArray(g.quadVao);
                // Billboards and labels are seen from both sides.
                glDisable(GL_CULL_FACE);
                current = 1;
            }
            g.DrawQuadBatch(pass, pass.quadBatches[item.index]);
        }
    }

    // Step 5: debug lines on top of the scene (depth-tested).
    g.DrawLines(pass);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glBindVertexArray(0);
    if (offscreen) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, g.width, g.height);
    }
}

// Draws the UI over the finished scene, in list order, so later commands cover earlier ones.
// Vertices and indices are uploaded once and each command draws a range of them with its own
// texture and clip rectangle.
void GlRenderer::OnDrawUI(const UIDrawList& list) {
    if (!ok_ || list.commands.empty() || list.indices.empty()) return;
    Impl& g = *impl_;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Straight alpha for colour; alpha accumulates so read-backs stay opaque.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(g.ui.id);
    glUniform2f(g.uiScreen, static_cast<float>(g.width), static_cast<float>(g.height));
    glBindVertexArray(g.uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, g.uiVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UIVertex)),
                 list.vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.uiIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.indices.size() * sizeof(std::uint32_t)), list.indices.data(),
                 GL_STREAM_DRAW);
    const size_t indexCount = list.indices.size();
    for (const UIDrawCommand& c : list.commands) {
        // A range starting past the end is dropped here, which also keeps the subtraction below
        // from wrapping around.
        if (c.indexCount == 0 || c.firstIndex >= indexCount) continue;
        // Cuts a range that runs past the index list. With 96 indices, a command for 12 starting
        // at 90 draws only 6.
        const std::uint32_t count =
            static_cast<std::uint32_t>(std::min<size_t>(c.indexCount, indexCount - c.firstIndex));
        if (c.hasClip) {
            // Screen pixels with a bottom-left origin are GL's scissor convention already.
            const int x = static_cast<int>(std::floor(c.clipRect.x)),
                      y = static_cast<int>(std::floor(c.clipRect.y));
            // Rounds outwards so that partly covered pixels are kept: x = 10.4 and width 20.2 give
            // a left edge of 10, a right edge of ceil(30.6) = 31 and w = 21. The lower bound of 0
            // is needed because glScissor rejects negative sizes.
            const int w = std::max(0, static_cast<int>(std::ceil(c.clipRect.x + c.clipRect.z)) - x);
            const int h = std::max(0, static_cast<int>(std::ceil(c.clipRect.y + c.clipRect.w)) - y);
            glEnable(GL_SCISSOR_TEST);
            glScissor(x, y, w, h);
        } else {
            // Clipping is global state, so a command without a clip has to switch off the one
            // before it.
            glDisable(GL_SCISSOR_TEST);
        }
        g.BindTexture(c.texture, g.uiTex);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<size_t>(c.firstIndex) * sizeof(std::uint32_t)));
    }
    // Puts back the state changed above; a scissor left on would also limit later clears.
    glDisable(GL_SCISSOR_TEST);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

// Reads the pending GL errors, each fetched once from the driver. errorsLogged counts over the
// renderer's lifetime and not per frame, so after ten lines nothing more is logged.
void GlRenderer::OnEndFrame() {
    Impl& g = *impl_;
    // A few errors are worth a line each; a flood is not.
    for (GLenum e = glGetError(); e != GL_NO_ERROR && g.errorsLogged < 10; e = glGetError()) {
        ++g.errorsLogged;
        char code[16];
        // GL error codes are usually written in hexadecimal, for example 0x0502 for an invalid
        // operation.
        std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(e));
        Log::Error("GlRenderer: GL error {} in frame {}", code, g.frame);
    }
}

// Copies the bound framebuffer, at the size given to OnBeginFrame, into an image. It should run
// outside a scene pass, when framebuffer 0 is bound. It returns false and leaves the image
// untouched if the programs failed to build. glReadPixels waits for pending drawing to finish, so
// this is slow.
bool GlRenderer::ReadPixels(Image& out) {
    if (!ok_) return false;
    Impl& g = *impl_;
    out.width = g.width;
    out.height = g.height;
    std::vector<std::uint8_t> bottomUp(static_cast<size_t>(g.width) * g.height * 4);
    // Rows of 4-byte pixels already end on a 4-byte boundary, so GL adds no padding and the buffer
    // size above is exact.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, g.width, g.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // GL's first row is the bottom one; images store the top row first.
    out.rgba.resize(bottomUp.size());
    const size_t row = static_cast<size_t>(g.width) * 4;
    for (int y = 0; y < g.height; ++y)
        std::memcpy(out.rgba.data() + row * y, bottomUp.data() + row * (g.height - 1 - y), row);
    // Every fourth byte is alpha. Blending may have left it below 255, which would make the saved
    // picture partly transparent.
    for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    return true;
}

}  // namespace engine
