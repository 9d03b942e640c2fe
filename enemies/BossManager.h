#pragma once
// The current level's boss tuning: entrance timings and camera values from its Boss row.

#include "engine/core/Component.h"
#include "engine/math/Math.h"

enum class E_BossPropType : int {
  AllTime = 0,
  InTime = 1,
  OutTime = 2,
  InSpeed = 3,
  OutSpeed = 4,
  BossWaveTime = 5,
  BossInPlaneTime = 6,
  FxTime = 7,
};

class BossManager : public engine::Component {
 public:
  static BossManager* instance;

  const char* TypeName() const override { return "BossManager"; }
  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }

  // 4 (the dog) on levels where level mod 30 is 5, else the level's scene type.
  static int GetBossIndex();
  // 0 when the row or the value is missing.
  static float GetBossProp(E_BossPropType type);
  static engine::Vector3 GetBossPos(bool isPos);
};
