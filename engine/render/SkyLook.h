#pragma once
// What the procedural sky draws, read from the sky material. A gradient sky ("Skybox/Gradient")
// names its colours "_SkyColor" (overhead), "_HorizonColor" and "_GroundColor" (below the
// horizon) and may add, each with a default so a plain three-colour sky still draws:
//   "_SunColor", "_SunSize" (disk radius, degrees), "_SunGlow" (0..1, the halo round it),
//   "_HazeColor", "_Haze" (0..1, how thick the band along the horizon is),
//   "_CloudColor", "_CloudCover" (0 clear .. 1 overcast), "_CloudScale" (bigger: smaller
//   clouds), "_CloudSpeed" (metres per second the clouds drift with the game time),
//   "_FogStart", "_FogEnd" (metres: the scene fades into the haze colour between them; no
//   fog unless the end lies beyond the start).
// Any other shader gives a flat sky of the material's colour. Out-of-range or non-finite
// values come back clamped, so a bad scene file never reaches the shader.

#include "engine/math/Math.h"

namespace engine {

class Material;

struct SkyLook {
  Color top{0.37f, 0.52f, 0.73f, 1};
  Color horizon{0.89f, 0.86f, 0.80f, 1};
  Color bottom{0.37f, 0.35f, 0.33f, 1};
  Color sun{1.0f, 0.95f, 0.84f, 1};
  float sunSize = 1.2f;  // degrees
  float sunGlow = 0.3f;
  Color haze{0.89f, 0.86f, 0.80f, 1};  // the horizon colour unless the sky names its own
  float hazeAmount = 0.0f;
  Color cloud{1, 1, 1, 1};
  float cloudCover = 0.0f;
  float cloudScale = 1.0f;
  float cloudSpeed = 0.0f;
  float fogStart = 0.0f;
  float fogEnd = 0.0f;

  static constexpr float kMaxSunSize = 20.0f;
  static constexpr float kMaxCloudScale = 8.0f;
  static constexpr float kMaxCloudSpeed = 50.0f;
  static constexpr float kMaxFogDistance = 10000.0f;

  // Every property name Of() reads, for checking scene files against.
  static constexpr const char* kProperties[] = {
      "_SkyColor", "_HorizonColor", "_GroundColor", "_SunColor",   "_SunSize",    "_SunGlow",  "_HazeColor",
      "_Haze",     "_CloudColor",   "_CloudCover",  "_CloudScale", "_CloudSpeed", "_FogStart", "_FogEnd"};

  static SkyLook Of(const Material& sky);
  // A flat sky of one colour: no sun, haze, clouds or fog.
  static SkyLook Flat(const Color& c);

  bool fog() const { return fogEnd > fogStart; }
};

}  // namespace engine
