/*
 * Turns a sky material into bounded values ready for drawing. Of reads a gradient sky property by
 * property through ColorOr and FloatOr, which fall back to the SkyLook defaults, and hands any
 * other shader to Flat. No state is kept between calls.
 */
#include "engine/render/SkyLook.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Material.h"

namespace engine {
namespace {

// The finite test must come first: std::clamp passes NaN through, as comparisons with NaN are
// false. Infinity also takes the fallback, not the nearer limit.
float Clamped(float v, float lo, float hi, float fallback) {
  if (!std::isfinite(v)) return fallback;
  return std::clamp(v, lo, hi);
}

// One non-finite channel rejects the whole colour. Alpha isn't tested, since a clamped colour gets
// 1.
Color ClampedColor(const Color& c, const Color& fallback) {
  if (!std::isfinite(c.r) || !std::isfinite(c.g) || !std::isfinite(c.b)) return fallback;
  // Colours above one are allowed (a bright sun), but not without bound.
  return Color{std::clamp(c.r, 0.0f, 4.0f), std::clamp(c.g, 0.0f, 4.0f), std::clamp(c.b, 0.0f, 4.0f), 1};
}

Color ColorOr(const Material& m, const char* name, const Color& fallback) {
  return m.HasColor(name) ? ClampedColor(m.GetColor(name), fallback) : fallback;
}

float FloatOr(const Material& m, const char* name, float lo, float hi, float fallback) {
  return m.HasFloat(name) ? Clamped(m.GetFloat(name), lo, hi, fallback) : fallback;
}

}  // namespace

SkyLook SkyLook::Of(const Material& sky) {
  if (sky.shader() != Shaders::kSkyboxGradient) return Flat(sky.color());
  SkyLook look;
  look.top = ColorOr(sky, "_SkyColor", look.top);
  look.horizon = ColorOr(sky, "_HorizonColor", look.horizon);
  look.bottom = ColorOr(sky, "_GroundColor", look.bottom);
  look.sun = ColorOr(sky, "_SunColor", look.sun);
  look.sunSize = FloatOr(sky, "_SunSize", 0, kMaxSunSize, look.sunSize);
  look.sunGlow = FloatOr(sky, "_SunGlow", 0, 1, look.sunGlow);
  // Falls back to the horizon just read, so that must be read before this line.
  look.haze = ColorOr(sky, "_HazeColor", look.horizon);
  look.hazeAmount = FloatOr(sky, "_Haze", 0, 1, look.hazeAmount);
  look.cloud = ColorOr(sky, "_CloudColor", look.cloud);
  look.cloudCover = FloatOr(sky, "_CloudCover", 0, 1, look.cloudCover);
  look.cloudScale = FloatOr(sky, "_CloudScale", 0.1f, kMaxCloudScale, look.cloudScale);
  look.cloudSpeed = FloatOr(sky, "_CloudSpeed", -kMaxCloudSpeed, kMaxCloudSpeed, look.cloudSpeed);
  look.fogStart = FloatOr(sky, "_FogStart", 0, kMaxFogDistance, look.fogStart);
  look.fogEnd = FloatOr(sky, "_FogEnd", 0, kMaxFogDistance, look.fogEnd);
  return look;
}

SkyLook SkyLook::Flat(const Color& c) {
  SkyLook look;
  const Color flat = ClampedColor(c, Color{0, 0, 0, 1});
  look.top = look.horizon = look.bottom = look.haze = flat;
  // Fog needs no reset: start and end both default to 0, and fog() wants the end beyond the start.
  look.sunSize = 0;
  look.sunGlow = 0;
  look.hazeAmount = 0;
  look.cloudCover = 0;
  return look;
}

}  // namespace engine
