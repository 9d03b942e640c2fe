#pragma once
// A flame bottle lobbed at the player: it flies its arc and bursts where it lands. Landing,
// it burns the player only while he is aiming (ducked he is safe) or on a jeep level.

#include "weapons/Projectile.h"
#include "weapons/TrajectoryManager.h"

class ProjectileFire1 : public Projectile {
 public:
  const char* TypeName() const override { return "ProjectileFire1"; }
  void ProjectileInit(const engine::Vector3& pos, const engine::Vector3& target, int bulletId) override;
  void ProjectileUpdate() override;
  void ProjectileDeinit() override;
  void HideFx();

  engine::GameObject* rocketObj = nullptr;  // the flying bottle
  engine::GameObject* fxObj = nullptr;      // the burst
  bool isStop = false;
  TrajectoryManager::Path positions;
  float len = 0;

  static constexpr float kBurstSeconds = 1.0f;
};
