#include "weapons/Projectile.h"

#include "tables/CsvUtils.h"

int Projectile::GetDamage() const {
  const auto* bullet = _Scripts::CsvDataUtil::CsvUtils::GetBullet(BulletId);
  return bullet ? bullet->attack : 0;
}
