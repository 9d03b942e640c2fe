#include "enemies/BumpEnter.h"

#include "enemies/Enemy.h"
#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"

void BumpEnter::ReadFields(BumpEnter& b, engine::FieldReader& reader) { reader.Read("isHead", b.isHead); }

void BumpEnter::Init() {
  if (isInit) return;
  isInit = true;
  enemy = gameObject().GetComponentInParent<Enemy>(true);
}

void BumpEnter::OnProjectileHit(Projectile* projectile) {
  Init();
  // The enemy class is added the first time its object is handed out, after the boxes were
  // made: look again until it is found.
  if (!enemy) {
    isInit = false;
    Init();
  }
  if (enemy) enemy->OnProjectileHit(projectile, isHead);
}
