#pragma once
// GLSL of the procedural sky (see SceneRenderer::DrawSky and engine/render/SkyLook.h): one
// triangle over the whole viewport at the far plane, drawn after the opaque meshes so only
// the pixels nothing covers pay for it. Per pixel: the view ray's gradient, the sun's disk
// and halo, clouds on a flat layer overhead and haze along the horizon. The clouds are value
// noise over a hash (no textures, no sines), so every driver draws the same sky; they move
// only with the game time.

namespace engine::platform::shaders {

inline constexpr const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);  // on the far plane
}
)";

inline constexpr const char* kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform vec3 uSunDir;    // towards the sun
uniform vec3 uSunColor;
uniform vec3 uSun;       // cos of the disk's radius, cos of its soft edge, halo strength
uniform vec4 uHaze;      // colour, amount
uniform vec4 uCloud;     // colour, cover
uniform vec3 uCloudMove; // scale, drift along x and z
out vec4 fragColor;

float Hash(vec2 p) {
  vec3 q = fract(vec3(p.xyx) * 0.1031);
  q += dot(q, q.yzx + 33.33);
  return fract((q.x + q.y) * q.z);
}

float Noise(vec2 p) {
  vec2 i = floor(p);
  vec2 f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  float a = Hash(i), b = Hash(i + vec2(1.0, 0.0)), c = Hash(i + vec2(0.0, 1.0)), d = Hash(i + vec2(1.0, 1.0));
  return mix(mix(a, b, u.x), mix(c, d, u.x), u.y);
}

float Clouds(vec2 p) {
  float sum = 0.0, amp = 0.5;
  for (int k = 0; k < 4; ++k) {
    sum += amp * Noise(p);
    p = mat2(1.6, 1.2, -1.2, 1.6) * p + vec2(7.3, 1.9);
    amp *= 0.5;
  }
  return sum / 0.9375;
}

void main() {
  vec4 nearPoint = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
  vec4 farPoint = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
  vec3 c = dir.y >= 0.0 ? mix(uHorizon, uTop, pow(dir.y, 0.6)) : mix(uHorizon, uBottom, pow(-dir.y, 0.6));

  float toSun = dot(dir, uSunDir);
  float near = max(toSun, 0.0);
  c += uSunColor * uSun.z * (0.25 * pow(near, 6.0) + 0.5 * pow(near, 48.0) + 0.6 * pow(near, 600.0));

  float cover = 0.0;
  if (uCloud.w > 0.001 && dir.y > 0.01) {
    // The cloud layer as a plane overhead; thinned out towards the horizon, where it would
    // only shimmer.
    vec2 p = dir.xz / (dir.y + 0.08) * uCloudMove.x + uCloudMove.yz;
    float d = Clouds(p);
    float threshold = mix(0.72, 0.18, uCloud.w);
    cover = smoothstep(threshold, threshold + 0.22, d) * smoothstep(0.01, 0.25, dir.y);
    // Thick parts are darker underneath; the edges facing the sun catch its light.
    vec3 cloud = uCloud.rgb * (1.0 - 0.32 * smoothstep(threshold + 0.1, threshold + 0.45, d));
    cloud += uSunColor * 0.35 * pow(near, 8.0) * (1.0 - smoothstep(threshold, threshold + 0.3, d));
    c = mix(c, cloud, cover);
  }
  float disk = smoothstep(uSun.y, uSun.x, toSun);
  c = mix(c, uSunColor * 1.4, disk * (1.0 - cover * 0.85));

  float haze = uHaze.w * exp(-abs(dir.y) * 9.0);
  c = mix(c, uHaze.rgb, clamp(haze, 0.0, 1.0));
  // Half a step of noise keeps the wide gradients from banding in eight bits.
  c += (Hash(gl_FragCoord.xy) - 0.5) / 255.0;
  fragColor = vec4(c, 1.0);
}
)";

}  // namespace engine::platform::shaders
