#pragma once
// The level's projectile pool: one cache of ready objects per kind, the list of projectiles
// in flight, spawning for the weapons and the exploding barrels, the move-and-retire pass of
// every physics step, and the reset that ends every flight. The caches are built once and
// own every projectile object for the life of the scene; a warm pool allocates nothing.

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "weapons/E_ProjectileType.h"

namespace engine {
class Transform;
}
class Projectile;
class ProjectileCacheEx;

class ProjectileManager : public engine::Component {
 public:
  ProjectileManager();
  ~ProjectileManager() override;
  const char* TypeName() const override { return "ProjectileManager"; }

  // Template of a kind's objects and the number each refill makes.
  static constexpr int kGunCacheSize = 20;
  static const char* const kGunTemplatePrefix;  // "Projectile/ProjectileBullet"

  // Builds every cache: one per gun id of the gun table, then the enemy and boss kinds; and
  // offers Reset to the wave flow, which ends every flight when a level is won.
  void Init();
  void OnDestroy() override;
  // Takes a projectile of the kind, starts it and puts it in flight. Not aimed: inDir is a
  // heading, made a unit vector here. Aimed: inDir is the target point, passed on as it is.
  // The projectile started, or null after logging why none could be.
  Projectile* SpawnProjectile(E_ProjectileType inProjeType, const engine::Vector3& inPos, const engine::Vector3& inDir,
                              int bulletId, bool isAim);
  // A boss rocket curving to the left or right towards aimPos.
  Projectile* SpawnBossRocket(const engine::Vector3& inPos, const engine::Vector3& aimPos, int bulletId, bool isLeft);
  // De-initialises a projectile and gives it back to its cache; ActiveProjectiles is not
  // touched.
  void ReturnProjectile(Projectile* inProjectile);
  // Ends every projectile in flight.
  void Reset();
  // The first rocket or missile in flight that has not burst, or null.
  engine::Transform* GetRocketBullet() const;

  // One physics step: every unfinished projectile moves, then the finished ones go back.
  void FixedUpdate() override;

  std::vector<Projectile*> ActiveProjectiles;  // in flight, in spawn order
  std::map<E_ProjectileType, std::unique_ptr<ProjectileCacheEx>> CacheOfProjectiles;

  // The cache size of an enemy or boss kind (0 for kinds without a cache).
  static int EnemyCacheSize(E_ProjectileType type);
  // The template path of a kind: "Projectile/Projectile" + member name, or the gun prefix
  // followed by the id for gun kinds.
  static std::string TemplatePath(E_ProjectileType type);

 private:
  void AddCache(E_ProjectileType type, int size);
  ProjectileCacheEx* CacheFor(E_ProjectileType type, bool onReturn);
};
