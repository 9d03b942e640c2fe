/*
 * Stores the scene's sky, fog and ambient values for others to read. The setters only assign:
 * nothing is computed or passed on here, so a change is seen when a reader next asks. Values for
 * every fog and ambient mode are held side by side, and the mode says which is meant.
 */
#pragma once
// Scene-wide look: the sky material (a gradient by default: "_SkyColor", "_HorizonColor",
// "_GroundColor"), fog and ambient light. One per world.

#include "engine/core/World.h"
#include "engine/render/Material.h"

namespace engine {

enum class FogMode { Linear, Exponential, ExponentialSquared };
enum class AmbientMode { Skybox, Trilight, Flat };

class RenderSettings : public WorldService {
 public:
  RenderSettings();
  static RenderSettings& Current();

  // The reference follows later SetSkybox calls; copy the pointer to hold on to the present sky.
  const MaterialPtr& skybox() const { return skybox_; }
  // The material is shared, not cloned, so later edits to it show in the scene's sky too.
  void SetSkybox(MaterialPtr material) { skybox_ = std::move(material); }

  bool fog() const { return fog_; }
  void SetFog(bool on) { fog_ = on; }
  FogMode fogMode() const { return fogMode_; }
  void SetFogMode(FogMode mode) { fogMode_ = mode; }
  const Color& fogColor() const { return fogColor_; }
  void SetFogColor(const Color& c) { fogColor_ = c; }
  float fogDensity() const { return fogDensity_; }
  void SetFogDensity(float d) { fogDensity_ = d; }
  float fogStartDistance() const { return fogStart_; }
  float fogEndDistance() const { return fogEnd_; }
  void SetFogDistances(float start, float end) {
    fogStart_ = start;
    fogEnd_ = end;
  }

  AmbientMode ambientMode() const { return ambientMode_; }
  // Switching modes leaves the flat and trilight colours as they were, so switching back restores
  // the earlier look.
  void SetAmbientMode(AmbientMode mode) { ambientMode_ = mode; }
  const Color& ambientLight() const { return ambientLight_; }  // the flat colour
  void SetAmbientLight(const Color& c) { ambientLight_ = c; }
  const Color& ambientSkyColor() const { return ambientSky_; }
  const Color& ambientEquatorColor() const { return ambientEquator_; }
  const Color& ambientGroundColor() const { return ambientGround_; }
  void SetAmbientTrilight(const Color& sky, const Color& equator, const Color& ground) {
    ambientSky_ = sky;
    ambientEquator_ = equator;
    ambientGround_ = ground;
  }

 private:
  // Filled by the constructor, so it is null only if SetSkybox is given null.
  MaterialPtr skybox_;
  bool fog_ = false;
  FogMode fogMode_ = FogMode::ExponentialSquared;
  Color fogColor_{0.5f, 0.5f, 0.5f, 1};
  float fogDensity_ = 0.01f;
  float fogStart_ = 0;
  float fogEnd_ = 300;
  AmbientMode ambientMode_ = AmbientMode::Skybox;
  Color ambientLight_{0.21f, 0.23f, 0.26f, 1};
  Color ambientSky_{0.21f, 0.23f, 0.26f, 1};
  Color ambientEquator_{0.11f, 0.13f, 0.13f, 1};
  Color ambientGround_{0.05f, 0.04f, 0.03f, 1};
};

}  // namespace engine
