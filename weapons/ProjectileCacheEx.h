#pragma once
// The cache of one projectile kind: a resource cache of its template that hands out the
// projectile component, far away and visible, already carrying its kind.

#include <string>

#include "player/ResourceCache.h"
#include "weapons/E_ProjectileType.h"

class Projectile;

class ProjectileCacheEx {
 public:
  // Makes inInitialCacheSize objects from the template at once; later refills make as many
  // again (at least one) whenever the free list runs dry.
  ProjectileCacheEx(std::string inName, E_ProjectileType inProjectileType, int inInitialCacheSize);

  // A ready projectile, or null when the template is missing or carries no projectile.
  Projectile* Get();
  // Hides the object and gives it back; an absent one or one already free is refused with
  // the resource cache's warning.
  void Return(Projectile* projectile);

  const E_ProjectileType m_ProjectileType;
  ResourceCache& cache() { return cache_; }
  const ResourceCache& cache() const { return cache_; }

 private:
  ResourceCache cache_;
};
