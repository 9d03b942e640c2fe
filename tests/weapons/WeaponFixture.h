#pragma once
// A headless world with the shipped tables and templates, a game manager object that only
// lends its roots, and the projectile pool beside it; plus a scripted projectile class whose
// flights the tests steer, and helpers for gun models.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/fx/GameFixture.h"
#include "weapons/IRocketProjectile.h"
#include "weapons/Projectile.h"
#include "weapons/ProjectileManager.h"

namespace weapons_test {

// A projectile that records what the pool asks of it and finishes when told to.
class ScriptedShot : public Projectile, public IRocketProjectile {
 public:
  const char* TypeName() const override { return "ScriptedShot"; }
  void ProjectileInit(const engine::Vector3& pos, const engine::Vector3& dir, int bulletId) override {
    Projectile::ProjectileInit(pos, dir, bulletId);
    initDir = dir;
    leftAtInit = isLeft;
    updates = 0;
    ++inits;
  }
  void ProjectileUpdate() override {
    ++updates;
    if (finishAfter > 0 && updates >= finishAfter) Timer = 1000;
  }
  void ProjectileDeinit() override { ++deinits; }
  bool IsRocketStopped() const override { return stopped; }
  void SetRocketLeft(bool left) override { isLeft = left; }

  engine::Vector3 initDir{0, 0, 0};
  int updates = 0;
  int inits = 0;
  int deinits = 0;
  int finishAfter = 0;  // 0: fly until the lifetime ends
  bool stopped = false;
  bool isLeft = false;
  bool leftAtInit = false;
};

class WeaponFixture : public fx_test::GameFixture {
 protected:
  void SetUp() override;

  // Replaces a shipped projectile template by one carrying ScriptedShot (before Init).
  void ScriptTemplate(const std::string& path);
  // One physics step of the pool, with the physics world brought up to date first.
  void PhysicsStep();
  // A gun model: a "Shoot" muzzle at muzzleLocal and a "FireRoot" flash, both direct children.
  engine::GameObject* GunModel(const engine::Vector3& at, const engine::Vector3& muzzleLocal = {0, 0, 0.5f});

  ProjectileManager* pool = nullptr;
  engine::LogCapture log;
};

}  // namespace weapons_test
