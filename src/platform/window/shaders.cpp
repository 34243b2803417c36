/*
 * Holds the GLSL bodies for the scene, its shadow map, the sky, the full-screen finish and the UI,
 * plus the header text that has to precede each body. A vertex stage's outputs must match its
 * fragment stage's inputs by name and type, and drawing code finds uniforms by name, so a rename
 * has to be made on both sides. The shadow pair fills the depth map that the scene's fragment
 * stage samples, and the post pair reads the drawn scene as a texture. The tiling in the scene's
 * vertex stage is worked out again on the CPU in appendMerged, so the two formulas must change
 * together.
 */
#include "platform/window/shaders.h"

namespace rt::shaders {

// GLSL ES 3.00 leaves a fragment shader without a default float precision and shadow samplers without
// any; desktop GLSL 3.30 needs neither. The sources below are written to the rules of both: no implicit
// int-to-float conversions, constructors for every cast.
const char* prelude(GlApi api) {
    // The version line must come before any other code, so it heads this string and the bodies
    // carry none. ES would read a sampler2D at low precision by default, which the fourth line
    // raises.
    if (api == GlApi::Es)
        return "#version 300 es\n"
               "precision highp float;\n"
               "precision highp int;\n"
               "precision mediump sampler2D;\n"
               "precision highp sampler2DShadow;\n";
    // This version already has what the bodies rely on: attribute locations in the source,
    // gl_VertexID and textureLod.
    return "#version 330 core\n";
}

// Per vertex: position, normal, uv, colour, and how far the paint takes it with its own glow. Per
// instance: the model matrix (4 columns), a colour (the paint) and the normal matrix (3 columns).
const char* const kSceneVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 12) in vec2 aSurface;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec3 iNormal0;
layout(location = 10) in vec3 iNormal1;
layout(location = 11) in vec3 iNormal2;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform vec2 uTile;  // metres a texture repeat covers on a box's faces; 0: the mesh's own uvs
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out float vGlow;
out vec4 vLightSpace;
void main() {
    vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
    vUv = aUv;
    if (uTile.x > 0.0 && uTile.y > 0.0) {
        // Across and up each face of the scaled unit box, a whole number of repeats from its lower
        // corner; the top and bottom faces take one plain corner of the texture.
        vec3 size = vec3(length(iModel0.xyz), length(iModel1.xyz), length(iModel2.xyz));
        vec3 corner = aPosition + 0.5;
        vec3 n = abs(aNormal);
        float across = n.x > 0.5 ? corner.z * max(floor(size.z / uTile.x + 0.5), 1.0)
                                 : corner.x * max(floor(size.x / uTile.x + 0.5), 1.0);
        float up = corner.y * max(floor(size.y / uTile.y + 0.5), 1.0);
        vUv = n.y > 0.5 ? vec2(0.02, 0.02) : vec2(across, up);
    }
    vColor = vec4(mix(aColor.rgb, aColor.rgb * iColor.rgb, aSurface.x), aColor.a * iColor.a);
    vGlow = aSurface.y;
    vLightSpace = uLightViewProjection * world;
    gl_Position = uViewProjection * world;
}
)";

// lit() maps the light's clip space from -1..1 to 0..1 and treats points outside the map as lit.
// The bias keeps a surface from shadowing itself: a point at depth 0.500 is compared as 0.498.
// Faces turned from the light skip the lookup, as their diffuse term is 0 anyway, and shadow dims
// only that term, not the ambient or view light. uToLight must have unit length, since it is not
// normalised here. Fog also covers unlit surfaces: density 0.01 at distance 100 gives d = 1, so
// exp(-1) keeps 37% of the surface's colour.
const char* const kSceneFragment = R"(in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in float vGlow;
in vec4 vLightSpace;
out vec4 oColor;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform int uShadowMode;  // 0 none, 1 hard, 2 soft (the map's filter tells them apart)
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uViewFill;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform vec3 uEye;
uniform int uUnlit;
uniform float uEmission;

float lit() {
    vec3 p = vLightSpace.xyz / vLightSpace.w * 0.5 + 0.5;
    if (p.z >= 1.0 || p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0) return 1.0;
    float bias = 0.002;
    // One filtered tap (the mean of the four texels round the point, weighted by its place between
    // them) gives the soft edge: a software rasteriser pays for every tap across the whole screen.
    return texture(uShadowMap, vec3(p.xy, p.z - bias));
}

void main() {
    vec4 base = texture(uTexture, vec2(vUv.x, 1.0 - vUv.y)) * vColor;  // images are stored top row first
    if (base.a < 0.01) discard;
    vec3 color = base.rgb;
    if (uUnlit == 0) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        float diffuse = max(dot(n, uToLight), 0.0);
        float shadow = (uShadowMode == 0 || diffuse <= 0.0) ? 1.0 : lit();
        // A soft light from the viewer: what the camera looks at is never in shade alone.
        float facing = max(dot(n, normalize(uEye - vWorld)), 0.0);
        vec3 light = uAmbient + uLightColor * (diffuse * shadow + uViewFill * facing);
        color = base.rgb * light + base.rgb * (uEmission + vGlow);
    }
    float d = uFogDensity * length(vWorld - uEye);
    color = mix(uFogColor, color, clamp(exp(-d * d), 0.0, 1.0));
    oColor = vec4(color, base.a);
}
)";

// Uses the same instance locations and light matrix as the scene's vertex stage. The depths
// written here are compared with vLightSpace there, so a change to how either places a vertex
// would shift shadows off their objects.
const char* const kShadowVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
}
)";

// Depth is written without the shader's help, so there is nothing to output. No texture is read
// either: a shape casts the shadow of its whole geometry, even where the scene stage would discard
// a texel.
const char* const kShadowFragment = R"(void main() {}
)";

// One triangle over the whole screen, made from the vertex index.
const char* const kPostVertex = R"(out vec2 vUv;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The glow is read from mip levels 3 and 5, averages over blocks of about 8 and 32 pixels, so the
// scene texture needs its mipmaps built after the scene is drawn and before this pass. Only what
// exceeds 0.6 is added: a glow of 0.8 adds 0.2 * 2.5 = 0.5 times uBloom. A uSaturation of 0 leaves
// grey and 1 changes nothing. The vignette at the middle of an edge has length 0.5 * 1.3 = 0.65,
// halfway between 0.35 and 0.95, and darkens by half of uVignette.
const char* const kPostFragment = R"(in vec2 vUv;
out vec4 oColor;
uniform sampler2D uScene;
uniform float uBloom;
uniform float uVignette;
uniform float uSaturation;
void main() {
    vec3 color = texture(uScene, vUv).rgb;
    vec3 glow = 0.5 * textureLod(uScene, vUv, 3.0).rgb + 0.5 * textureLod(uScene, vUv, 5.0).rgb;
    color += max(glow - 0.6, 0.0) * 2.5 * uBloom;
    float luma = dot(color, vec3(0.299, 0.587, 0.114));
    color = mix(vec3(luma), color, uSaturation);
    color *= 1.0 - uVignette * smoothstep(0.35, 0.95, length(vUv - 0.5) * 1.3);
    oColor = vec4(clamp(color, 0.0, 1.0), 1.0);
}
)";

// The sky: one triangle over the view; each pixel's direction from the camera's axes.
const char* const kSkyVertex = R"(out vec2 vView;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    vView = p;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

const char* const kSkyFragment = R"(in vec2 vView;
out vec4 oColor;
uniform vec3 uForward;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunGlow;
uniform float uSunStrength;
uniform vec3 uToSun;
void main() {
    vec3 dir = normalize(uForward + vView.x * uRight + vView.y * uUp);
    float h = dir.y;
    // The horizon's warm band gives way to the deep blue above, quickly at first and smoothly throughout.
    float up = (1.0 - exp(-3.0 * max(h, 0.0))) / (1.0 - exp(-3.0));
    vec3 color = h >= 0.0 ? mix(uHorizon, uZenith, up) : mix(uHorizon, uGround, min(-h * 6.0, 1.0));
    float towardsSun = max(dot(dir, normalize(uToSun)), 0.0);
    color += uSunGlow * uSunStrength * (0.45 * pow(towardsSun, 6.0) + 0.9 * pow(towardsSun, 180.0));
    // Dithered by a pixel's own noise so that the 8-bit blend shows no bands.
    float noise = fract(sin(dot(gl_FragCoord.xy, vec2(12.9898, 78.233))) * 43758.5453);
    oColor = vec4(color + (noise - 0.5) / 255.0, 1.0);
}
)";

// Screen pixels, y downwards. `aLocal` is the place inside the element (0 to 1) and `aFill` the fill
// method (0 none, 1 horizontal, 2 vertical, 3 radial) with its amount.
const char* const kUiVertex = R"(layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec2 aFill;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec2 vFill;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vFill = aFill;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// The method arrives as a float, so it is rounded to the nearest integer; the vertices of one
// element must agree on it and on the amount. Horizontal keeps the part from x = 0, vertical the
// part from y = 1. Radial measures a turn round the centre that starts towards y = 0 and goes by
// way of x = 1: the point (1, 0.5) is at 0.25 and (0, 0.5) at 0.75, so an amount of 0.5 keeps the
// half where x is above 0.5. Method 0 ignores the amount.
const char* const kUiFragment = R"(in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec2 vFill;
out vec4 oColor;
uniform sampler2D uTexture;
void main() {
    int method = int(vFill.x + 0.5);
    float amount = vFill.y;
    if (method == 1 && vLocal.x > amount) discard;
    if (method == 2 && 1.0 - vLocal.y > amount) discard;
    if (method == 3) {
        vec2 d = vLocal - 0.5;
        float turn = atan(d.x, -d.y) / 6.2831853;
        if (turn < 0.0) turn += 1.0;
        if (turn > amount) discard;
    }
    oColor = texture(uTexture, vUv) * vColor;
}
)";

}  // namespace rt::shaders
