/*
 * Starts a projectile from its bullet row and gives the subclasses their shared tools: damage
 * lookup, hit message, step length and ray cast. The row is looked up by BulletId on each damage
 * query, so that id must stay set for the whole flight. A missing row gives zero speed and zero
 * damage instead of failing.
 */
#include "weapons/Projectile.h"

#include <span>

#include "engine/core/Messages.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tables/CsvUtils.h"

using _Scripts::CsvDataUtil::CsvUtils;

void Projectile::ProjectileInit(const engine::Vector3& pos, const engine::Vector3& dir, int bulletId) {
  initPos = pos;
  const engine::Quaternion facing = engine::math::LookRotation(dir);
  transform().SetPositionAndRotation(pos, facing);
  // Rotating the unit forward vector keeps the heading at length 1 whatever the length of dir, so
  // Speed alone sets the pace.
  heading = facing * engine::math::kForward;
  BulletId = bulletId;
  Timer = 0;
  // With id -1 no row is read and Speed keeps its previous value.
  if (bulletId != -1) {
    const auto* bullet = CsvUtils::GetBullet(bulletId);
    Speed = bullet ? bullet->speed : 0.0f;
  }
}

int Projectile::GetDamage() const {
  const auto* bullet = CsvUtils::GetBullet(BulletId);
  return bullet ? bullet->attack : 0;
}

E_ProjectileType Projectile::GetProjectileTypeByRes(std::string_view res) {
  using T = E_ProjectileType;
  struct Entry {
    std::string_view res;
    T kind;
  };
  static constexpr Entry kTable[] = {
      {"enemy0", T::Enemy0},     {"enemy0_1", T::Enemy0_1}, {"enemy0_2", T::Enemy0_2}, {"enemy1", T::Enemy1},
      {"enemy1_1", T::Enemy1_1}, {"enemy1_2", T::Enemy1_2}, {"enemy2", T::Fire},       {"enemy2_1", T::Fire_1},
      {"enemy2_2", T::Fire_2},   {"enemy3", T::Rocket},     {"enemy3_1", T::Rocket_1}, {"enemy3_2", T::Rocket_2},
  };
  // The match is on the whole name: "enemy3_1" gives Rocket_1, while "Enemy3" falls through to
  // Enemy0.
  for (const Entry& e : kTable)
    if (e.res == res) return e.kind;
  return T::Enemy0;
}

int Projectile::SendHit(engine::GameObject& target) {
  return engine::SendMessage(target, &IProjectileHit::OnProjectileHit, this);
}

float Projectile::StepTime() { return engine::Time::fixedDeltaTime(); }

int Projectile::CastStep(const engine::Vector3& origin, const engine::Vector3& dir, float length, HitBuffer& hits) {
  // A projectile with zero speed covers no distance, so it reports no hits and leaves the buffer
  // as it was.
  if (length <= 0) return 0;
  if (!physics_) physics_ = &world().Service<engine::Physics>();
  return physics_->CastRayAll(origin, dir, std::span<engine::RaycastHit>(hits), length,
                              engine::LayerMask::kDefaultRaycastLayers);
}
