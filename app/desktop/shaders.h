#pragma once

// GLSL shared by desktop GL 3.3 and GLSL ES 3.00 (no version line: the program adds it).
namespace app::shaders {

// The light and fog of the lit shaders, for either stage (the uniforms carry their precision so
// that both stages agree on them). Powers with whole exponents are products: a software driver
// runs this for every pixel on the CPU.
inline const char* kLighting = R"(
uniform highp vec3 uToLight;
uniform highp vec3 uLightColor;
uniform highp vec3 uSkyAmbient;
uniform highp vec3 uGroundAmbient;
uniform highp vec3 uFogColor;
uniform highp float uFogDensity;
// What does not depend on the eye: hemisphere ambient and wrapped diffuse.
vec3 steadyLight(vec3 color, vec3 n) {
    float wrap = max(dot(n, uToLight) * 0.75 + 0.25, 0.0);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    return color * (ambient + uLightColor * wrap);
}
// How strong the highlight (of the light's colour) and the rim (of the sky's) are, from the
// cosines of the normal with the half-way direction (between the light and the eye) and with
// the direction to the eye.
vec2 viewStrengths(float normalHalf, float normalEye) {
    float s = max(normalHalf, 0.0), s2 = s * s, s4 = s2 * s2, s8 = s4 * s4;
    float specular = s8 * s8 * s8 * 0.25;  // s to the 24th
    float edge = 1.0 - max(normalEye, 0.0);
    return vec2(specular, edge * edge * edge * 0.35);
}
// The highlight and the rim seen from the direction `toEye`.
vec3 viewLight(vec3 n, vec3 toEye) {
    vec2 k = viewStrengths(dot(n, normalize(uToLight + toEye)), dot(n, toEye));
    return uLightColor * k.x + uSkyAmbient * k.y;
}
vec3 fogged(vec3 color, float distance) {
    float fog = 1.0 - exp(-uFogDensity * distance);
    return mix(color, uFogColor, clamp(fog, 0.0, 1.0));
}
)";

// The inputs of both lit vertex shaders: a primitive's mesh, and one instance a primitive.
inline const char* kLitInputs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in mat3 aNormalMatrix;
layout(location = 9) in vec4 aColor;
layout(location = 10) in float aGlow;
uniform mat4 uViewProj;
uniform highp vec3 uCameraPos;
)";

// Round shapes: the normal turns across each triangle, so all the light is found per pixel.
// Follows kLitInputs.
inline const char* kLitVertex = R"(
out vec3 vEye;  // from the surface to the eye
out vec3 vNormal;
flat out vec4 vColor;
flat out float vGlow;
void main() {
    vec4 world = aModel * vec4(aPos, 1.0);
    vEye = uCameraPos - world.xyz;
    vNormal = aNormalMatrix * aNormal;
    vColor = aColor;
    vGlow = aGlow;
    gl_Position = uViewProj * world;
}
)";

// Follows the precision line and kLighting.
inline const char* kLitFragment = R"(
in vec3 vEye;
in vec3 vNormal;
flat in vec4 vColor;
flat in float vGlow;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    float eyeSquared = max(dot(vEye, vEye), 1e-12);
    float inverseDistance = inversesqrt(eyeSquared);
    float distance = eyeSquared * inverseDistance;
    vec3 toEye = vEye * inverseDistance;
    vec3 lit = steadyLight(vColor.rgb, n) + viewLight(n, toEye);
    vec3 color = mix(lit, vColor.rgb * 1.3, vGlow);
    fragColor = vec4(fogged(color, distance), vColor.a);
}
)";

// Boxes, planes and quads: one normal over each face, so the light that does not depend on the
// eye is the same over the face and is found once per vertex. What follows the eye is found
// per pixel from the distance to it and two products that a flat face makes straight lines of
// (its normal, and the direction to the light, with the way to the eye), so a pixel takes no
// normalising. Follows kLighting and kLitInputs.
inline const char* kFlatLitVertex = R"(
out vec3 vEye;
out float vNormalEye;  // the normal with the way to the eye, not normalised
out float vLightEye;   // the direction to the light with it
flat out vec4 vBase;  // the steady light with the glow mixed in, and the alpha
flat out float vNormalLight;  // the normal with the direction to the light
// The highlight's and the rim's colours, dimmed by the glow.
flat out vec3 vHighlight;
flat out vec3 vRim;
void main() {
    vec4 world = aModel * vec4(aPos, 1.0);
    vEye = uCameraPos - world.xyz;
    vec3 n = normalize(aNormalMatrix * aNormal);
    vNormalEye = dot(n, vEye);
    vLightEye = dot(uToLight, vEye);
    vBase = vec4(mix(steadyLight(aColor.rgb, n), aColor.rgb * 1.3, aGlow), aColor.a);
    vNormalLight = dot(n, uToLight);
    vHighlight = uLightColor * (1.0 - aGlow);
    vRim = uSkyAmbient * (1.0 - aGlow);
    gl_Position = uViewProj * world;
}
)";

// Follows the precision line and kLighting. With the light and the eye both unit directions,
// the half-way direction's length squared is 2 + 2 (light . eye).
inline const char* kFlatLitFragment = R"(
in vec3 vEye;
in float vNormalEye;
in float vLightEye;
flat in vec4 vBase;
flat in float vNormalLight;
flat in vec3 vHighlight;
flat in vec3 vRim;
out vec4 fragColor;
void main() {
    float eyeSquared = max(dot(vEye, vEye), 1e-12);
    float inverseDistance = inversesqrt(eyeSquared);
    float normalEye = vNormalEye * inverseDistance;
    float halfSquared = max(2.0 + 2.0 * vLightEye * inverseDistance, 1e-6);
    float normalHalf = (vNormalLight + normalEye) * inversesqrt(halfSquared);
    vec2 k = viewStrengths(normalHalf, normalEye);
    vec3 color = vBase.rgb + vHighlight * k.x + vRim * k.y;
    fragColor = vec4(fogged(color, eyeSquared * inverseDistance), vBase.a);
}
)";

inline const char* kSkyVertex = R"(
layout(location = 0) in vec2 aPos;
uniform mat4 uInvViewProj;
// The pixel's points on the near and far planes before their division. Every corner lies at
// depth 1, so the pixels get them in straight lines, as they are.
out vec4 vNear;
out vec4 vFar;
void main() {
    vNear = uInvViewProj * vec4(aPos, -1.0, 1.0);
    vFar = uInvViewProj * vec4(aPos, 1.0, 1.0);
    // On the far plane, where the cleared depth lets it through and every shape hides it.
    gl_Position = vec4(aPos, 1.0, 1.0);
}
)";

// The sun's glow takes its high powers as products, as the lit shaders do.
inline const char* kSkyFragment = R"(
precision mediump float;
in highp vec4 vNear;
in highp vec4 vFar;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uToLight;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(vFar.xyz / vFar.w - vNear.xyz / vNear.w);
    vec3 color;
    if (dir.y >= 0.0)
        color = mix(uHorizon, uTop, pow(clamp(dir.y * 1.6, 0.0, 1.0), 0.55));
    else
        color = mix(uHorizon, uGround, clamp(-dir.y * 6.0, 0.0, 1.0));
    float s = max(dot(dir, uToLight), 0.0), s2 = s * s, s4 = s2 * s2, s8 = s4 * s4;
    float s16 = s8 * s8, s32 = s16 * s16, s64 = s32 * s32, s128 = s64 * s64;
    float s400 = s128 * s128 * s128 * s16;
    color += vec3(1.0, 0.85, 0.6) * (s400 * 0.9 + s8 * s4 * 0.18);
    fragColor = vec4(color, 1.0);
}
)";

// Lines, shadows and particles: coloured vertices with a texture coordinate for soft edges.
inline const char* kSoftVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

inline const char* kSoftFragment = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform int uRound;
out vec4 fragColor;
void main() {
    float a = 1.0;
    if (uRound == 1) {
        float r = length(vUv * 2.0 - 1.0);
        a = 1.0 - smoothstep(0.25, 1.0, r);
    } else {
        a = 1.0 - smoothstep(0.6, 1.0, abs(vUv.y * 2.0 - 1.0));
    }
    fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

inline const char* kUiVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

inline const char* kUiFragment = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

}  // namespace app::shaders
