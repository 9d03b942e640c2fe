#pragma once
// The world's graphics quality switches, set by the game's quality tiers and read by the
// renderers: shadows (on/off, distance, resolution), the quality level index, and the plain
// shader simplified objects are drawn with on weak devices.
//   engine::QualitySettings& quality = world.Service<engine::QualitySettings>();

#include <string>

#include "engine/core/World.h"

namespace engine {

enum class ShadowResolution { Low, Medium, High, VeryHigh };
// Which shadows are drawn: none, hard-edged only, or hard and soft.
enum class ShadowQuality { Disable, HardOnly, All };

class QualitySettings : public WorldService {
 public:
  // The settings of the running world (added with defaults on first use).
  static QualitySettings& Current();

  float shadowDistance() const { return shadowDistance_; }  // metres from the camera
  void SetShadowDistance(float metres) { shadowDistance_ = metres; }
  ShadowResolution shadowResolution() const { return shadowResolution_; }
  void SetShadowResolution(ShadowResolution resolution) { shadowResolution_ = resolution; }
  ShadowQuality shadows() const { return shadows_; }
  void SetShadows(ShadowQuality shadows) { shadows_ = shadows; }
  bool shadowsOn() const { return shadows_ != ShadowQuality::Disable && shadowDistance_ > 0; }

  int qualityLevel() const { return qualityLevel_; }
  void SetQualityLevel(int level) { qualityLevel_ = level; }

  // The shader that replaces the materials of objects simplified for weak devices.
  const std::string& plainShader() const { return plainShader_; }
  void SetPlainShader(std::string name) { plainShader_ = std::move(name); }
  static constexpr const char* kMobileDiffuse = "Mobile/Diffuse";

 private:
  float shadowDistance_ = 40;
  ShadowResolution shadowResolution_ = ShadowResolution::Medium;
  ShadowQuality shadows_ = ShadowQuality::HardOnly;
  int qualityLevel_ = 0;
  std::string plainShader_ = kMobileDiffuse;
};

}  // namespace engine
