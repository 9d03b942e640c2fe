/*
 * Keeps one device rating in two statics and answers the quality questions from it. CurrentQuality
 * rates on its first call and then returns the stored tier until Reset clears the flag. The
 * effects and shadow methods compare tiers by enum value, so the enumerators must stay ordered
 * from weakest to strongest.
 */
#include "host/QualityManager.h"

#include "engine/input/DeviceInfo.h"
#include "engine/render/QualitySettings.h"

bool QualityManager::hasInit = false;
Quality QualityManager::currentQuality = Quality::Low;

std::string_view QualityName(Quality quality) {
  switch (quality) {
    case Quality::Worst:
      return "Worst";
    case Quality::Low:
      return "Low";
    case Quality::Medium:
      return "Medium";
    case Quality::High:
      return "High";
  }
  return "Low";
}

Quality QualityManager::CurrentQuality() {
  if (!hasInit) DetectQuality();
  return currentQuality;
}

void QualityManager::DetectQuality() {
  engine::DeviceInfo defaults;
  const engine::DeviceInfo* device = &defaults;
  // Without a running world the pointer stays on the local defaults, so a rating is still made and
  // cached.
  if (engine::World* world = engine::World::CurrentOrNull()) device = &world->Service<engine::DeviceInfo>();
  currentQuality = Rate(device->systemMemorySize(), device->graphicsMemorySize(), device->graphicsShaderLevel(),
                        device->screenWidth());
  hasInit = true;
}

Quality QualityManager::Rate(int systemMemory, int graphicsMemory, int shaderLevel, int screenWidth) {
  const int m = systemMemory, g = graphicsMemory, s = shaderLevel, w = screenWidth;
  if (m >= 4000) return (s < 46 || g <= 1500) ? Quality::Medium : Quality::High;
  if (m >= 2000) {
    // This band needs shader level 47 for High, where the one above accepts 46. With 2500 MB and
    // shader level 45 the result is Medium, since under 2800 MB High is out of reach.
    if (s < 47 || g <= 1500 || m < 2800) return s <= 40 ? Quality::Low : Quality::Medium;
    return Quality::High;
  }
  return (m >= 850 && w > 480) ? Quality::Low : Quality::Worst;
}

bool QualityManager::isShowFx() { return CurrentQuality() > Quality::Worst; }

void QualityManager::SetShadowDistance() {
  Quality quality = CurrentQuality();
  if (quality < Quality::Medium) return;
  engine::QualitySettings& settings = engine::QualitySettings::Current();
  settings.SetShadowDistance(60);
  if (quality == Quality::Medium) {
    settings.SetShadowResolution(engine::ShadowResolution::High);
  } else {
    settings.SetShadowResolution(engine::ShadowResolution::VeryHigh);
    settings.SetShadows(engine::ShadowQuality::All);
  }
}

void QualityManager::Reset() {
  hasInit = false;
  currentQuality = Quality::Low;
}
