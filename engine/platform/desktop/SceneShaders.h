/*
 * Holds the GLSL sources for drawing meshes, filling the shadow map and drawing effects. The mesh
 * and shadow vertex shaders paste in the same skinning code, so a skinned mesh casts the shadow of
 * the pose it is drawn in. Vertex and fragment stages are linked by the names of their out and in
 * variables, so a renamed one has to change in both strings. None of the strings has a #version
 * line, so whoever compiles them has to put one in front.
 */
#pragma once
// GLSL of the 3-D scene renderer (see SceneRenderer.h). Attribute locations: 0 position,
// 1 normal (meshes) or uv (effects), 2 colour (effects), 11 vertex colour (meshes), 12 joint
// indices and 13 joint weights (skinned meshes); per instance 2-5 model matrix, 6-8 normal
// matrix, 9 colour, 10 parameters ("_White", lit, receives shadows).
//
// Skinning: with uJointCount > 0 each instance of the draw takes uJointCount joint matrices
// from uJoints (three rows of an affine matrix per joint, instance after instance) and moves
// each vertex by its four weighted joints before the instance's model matrix.

namespace engine::platform::shaders {

// The joint rows one skinned draw can hold: 64 joints, within the vertex uniforms every
// OpenGL 3.3 driver offers next to the rest.
inline constexpr int kMaxJointRows = 192;

// The rows of instance i, joint j start at (i * uJointCount + j) * 3: with 20 joints, joint 5 of
// instance 2 reads rows 135 to 137. Three such instances take 180 rows and fit; a fourth would run
// past the array. gl_InstanceID restarts at 0 in each draw, so each draw needs its own rows from
// uJoints[0] on. The transpose is needed because mat4() takes columns. Weights are used as given
// and have to sum to 1. The literal 192 must stay equal to kMaxJointRows.
#define OUTPOST_SKINNING_GLSL                                                                 \
  "layout(location = 12) in uvec4 aJoints;\n"                                                 \
  "layout(location = 13) in vec4 aWeights;\n"                                                 \
  "uniform int uJointCount;\n"                                                                \
  "uniform vec4 uJoints[192];\n"                                                              \
  "mat4 JointMatrix(uint j) {\n"                                                              \
  "  int r = (gl_InstanceID * uJointCount + int(j)) * 3;\n"                                   \
  "  return transpose(mat4(uJoints[r], uJoints[r + 1], uJoints[r + 2], vec4(0, 0, 0, 1)));\n" \
  "}\n"                                                                                       \
  "mat4 SkinMatrix() {\n"                                                                     \
  "  if (uJointCount <= 0) return mat4(1.0);\n"                                               \
  "  return aWeights.x * JointMatrix(aJoints.x) + aWeights.y * JointMatrix(aJoints.y) +\n"    \
  "         aWeights.z * JointMatrix(aJoints.z) + aWeights.w * JointMatrix(aJoints.w);\n"     \
  "}\n"

// iModel fills locations 2 to 5, one per column. The material tints by the vertex alpha: a vertex
// red of 0.5 under a material red of 0.4 stays 0.5 at alpha 0 and becomes 0.2 at alpha 1, while
// the output alpha comes from the instance alone. Only the shadow lookup uses the point pushed out
// along the normal (0.06 units for a 0.04 texel); gl_Position keeps the true one.
inline constexpr const char* kMeshVertex = OUTPOST_SKINNING_GLSL R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;
layout(location = 6) in vec4 iNormal0;
layout(location = 7) in vec4 iNormal1;
layout(location = 8) in vec4 iNormal2;
layout(location = 9) in vec4 iColor;
layout(location = 10) in vec4 iParams;
layout(location = 11) in vec4 aColor;  // white for primitives; alpha: how much the material tints
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform float uShadowTexel;  // world size of one shadow-map texel
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec4 vParams;
out vec4 vShadow;
void main() {
  mat4 skin = SkinMatrix();
  vec4 world = iModel * (skin * vec4(aPosition, 1.0));
  vec3 n = normalize(mat3(iNormal0.xyz, iNormal1.xyz, iNormal2.xyz) * (mat3(skin) * aNormal));
  vWorld = world.xyz;
  vNormal = n;
  vColor = vec4(aColor.rgb * mix(vec3(1.0), iColor.rgb, aColor.a), iColor.a);
  vParams = iParams;
  // Looking the shadow up a little off the surface keeps a surface from shadowing itself.
  vShadow = uShadowMatrix * vec4(world.xyz + n * (uShadowTexel * 1.5), 1.0);
  gl_Position = uViewProjection * world;
}
)";

// The order matters: light first, then the flash, so it whitens shaded sides too, then fog, so a
// flashing mesh still fades with distance. Back faces flip their normal and are lit from their own
// side. Surfaces turned from the light skip the shadow taps, as their light term is already zero.
// uShadowMatrix must map straight to 0..1, since the result serves as uv and compare depth; points
// outside count as lit. Linear fog from 20 to 100 leaves half the colour at 60, and the max()
// avoids dividing by zero when both distances are equal.
inline constexpr const char* kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec4 vParams;
in vec4 vShadow;
uniform vec3 uEye;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientEquator;
uniform vec3 uAmbientGround;
uniform int uFogMode;     // 0 none, 1 linear, 2 exponential, 3 exponential squared
uniform vec3 uFogColor;
uniform vec3 uFogParams;  // start, end, density
uniform int uShadowOn;
uniform int uShadowSoft;
uniform vec2 uShadowFade;  // view distances where shadows start and finish fading out
uniform float uShadowStep; // one texel in shadow-map uv
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;

float ShadowFactor(float viewDistance) {
  vec3 c = vShadow.xyz / vShadow.w;
  if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
  // Four filtered taps: hard shadows get a texel-wide edge (no stair steps up close), soft
  // ones a wider penumbra.
  float s = uShadowStep * (uShadowSoft == 1 ? 1.25 : 0.5);
  float lit = 0.25 * (texture(uShadowMap, c + vec3(-s, -s, 0)) + texture(uShadowMap, c + vec3(s, -s, 0)) +
                      texture(uShadowMap, c + vec3(-s, s, 0)) + texture(uShadowMap, c + vec3(s, s, 0)));
  float fade = clamp((viewDistance - uShadowFade.x) / max(uShadowFade.y - uShadowFade.x, 0.001), 0.0, 1.0);
  return mix(lit, 1.0, fade);
}

void main() {
  float viewDistance = length(vWorld - uEye);
  vec3 color = vColor.rgb;
  if (vParams.y > 0.5) {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 ambient = n.y >= 0.0 ? mix(uAmbientEquator, uAmbientSky, n.y) : mix(uAmbientEquator, uAmbientGround, -n.y);
    float ndl = max(dot(n, -uLightDir), 0.0);
    float shadow = (uShadowOn == 1 && vParams.z > 0.5 && ndl > 0.0) ? ShadowFactor(viewDistance) : 1.0;
    color = color * (ambient + uLightColor * ndl * shadow);
  }
  color = mix(color, vec3(1.0), clamp(vParams.x, 0.0, 1.0));  // the hit flash
  if (uFogMode != 0) {
    float f;
    if (uFogMode == 1) f = (uFogParams.y - viewDistance) / max(uFogParams.y - uFogParams.x, 0.001);
    else if (uFogMode == 2) f = exp(-uFogParams.z * viewDistance);
    else f = exp(-(uFogParams.z * viewDistance) * (uFogParams.z * viewDistance));
    color = mix(uFogColor, color, clamp(f, 0.0, 1.0));
  }
  fragColor = vec4(color, vColor.a);
}
)";

// Reads position and model matrix from the same locations as the mesh shader, so the same vertex
// layout can feed both passes. Skin and model matrix are applied in the same order as there; a
// change to one has to be made in the other, or shadows drift off their meshes.
inline constexpr const char* kShadowVertex = OUTPOST_SKINNING_GLSL R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 iModel;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * iModel * (SkinMatrix() * vec4(aPosition, 1.0)); }
)";

#undef OUTPOST_SKINNING_GLSL

// The body stays empty because depth is written without it and the pass needs no colour.
inline constexpr const char* kShadowFragment = R"(
void main() {}
)";

// Positions arrive in world space, already turned to the camera, so there is no model matrix.
// Locations 1 and 2 mean something else here than in the mesh shader, so the two cannot share a
// vertex array. In the fragment stage, alpha is full up to 0.4 of the way from the centre to the
// middle of an edge, about a quarter at 0.8, and zero from 1.0 on, which cuts off the corners of
// the square.
inline constexpr const char* kEffectVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Soft round particles; ribbons carry the centre uv everywhere and draw solid.
inline constexpr const char* kEffectFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float d = length(vUv - vec2(0.5)) * 2.0;
  float falloff = 1.0 - smoothstep(0.4, 1.0, d);
  fragColor = vec4(vColor.rgb, vColor.a * falloff);
}
)";

}  // namespace engine::platform::shaders
