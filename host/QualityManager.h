#pragma once
// Rates the device once per run into one of four graphics tiers from its memory, graphics
// memory, shader level and screen width; the rest of the game drops effects, simplifies
// materials and scene detail and sets shadows by the tier.

#include <string_view>

enum class Quality { Worst = 0, Low = 1, Medium = 2, High = 3 };

// "Worst", "Low", "Medium" or "High" (the first-run analytics value).
std::string_view QualityName(Quality quality);

class QualityManager {
 public:
  static bool hasInit;
  static Quality currentQuality;

  // The tier, rated from the running world's device the first time it is asked for.
  static Quality CurrentQuality();
  // Rates the device now (engine::DeviceInfo of the running world, defaults without one).
  static void DetectQuality();
  // The rating itself: memory and graphics memory in MB, shader level, screen width in pixels.
  static Quality Rate(int systemMemory, int graphicsMemory, int shaderLevel, int screenWidth);
  // Effects are dropped on the weakest tier.
  static bool isShowFx();
  // Longer, finer shadows on the two upper tiers; lower tiers keep the defaults.
  static void SetShadowDistance();
  // Forgets the rating, so the next read rates again (tests).
  static void Reset();
};
