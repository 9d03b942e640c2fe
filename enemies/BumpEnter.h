#pragma once
// A hit box on an enemy model: passes the projectile message on to the enemy it belongs to,
// as a head shot when it is the head box.

#include "engine/core/Component.h"
#include "weapons/Projectile.h"

namespace engine {
class FieldReader;
}
class Enemy;

class BumpEnter : public engine::Component, public IProjectileHit {
 public:
  const char* TypeName() const override { return "BumpEnter"; }
  static void ReadFields(BumpEnter& b, engine::FieldReader& reader);

  // Finds the enemy on this object or its ancestors, once.
  void Init();
  void OnProjectileHit(Projectile* projectile) override;

  bool isHead = false;  // scene data: this box is the head
  bool isInit = false;
  Enemy* enemy = nullptr;
};
