/*
 * Forwards a hit to the nearest projectile above this object, remembering it once found.
 */
#include "weapons/EnemyProjectileBox.h"

#include "engine/core/GameObject.h"

void EnemyProjectileBox::OnProjectileHit(Projectile* projectile) {
  if (!owner_) {
    engine::Transform* parent = transform().parent();
    // The search starts at the parent, so it skips this object.
    if (auto* shot = parent ? parent->gameObject().GetComponentInParent<Projectile>(true) : nullptr)
      owner_ = dynamic_cast<IProjectileHit*>(shot);
  }
  if (owner_) owner_->OnProjectileHit(projectile);
}
