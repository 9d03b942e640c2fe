/*
 * Carries a projectile along precomputed points: StartPath resets the age, PathPosition turns the
 * age into a place, and MoveAlongMove checks the gap before crossing it.
 */
#include "weapons/PathProjectile.h"

#include "engine/core/GameObject.h"

void PathProjectile::Awake() { positions.reserve(TrajectoryManager::kPointCount); }

void PathProjectile::StartPath(const engine::Vector3& pos, int bulletId) {
  initPos = pos;
  transform().SetPosition(pos);
  BulletId = bulletId;
  Timer = 0;
}

engine::Vector3 PathProjectile::PathPosition() const {
  return TrajectoryManager::CalculateTrajectoryPosition(positions, len, Timer);
}

void PathProjectile::Face(const engine::Vector3& point) {
  const engine::Vector3 d = point - transform().position();
  // Within a millionth of a unit there is no usable direction.
  if (glm::dot(d, d) > 1e-12f) transform().SetRotation(engine::math::LookRotation(d));
}

void PathProjectile::MoveAlongMove(const engine::Vector3& next) {
  const engine::Vector3 from = transform().position();
  const engine::Vector3 move = next - from;
  const float dis = engine::math::Magnitude(move);
  // A zero move has no direction, and dividing by dis would fail.
  if (dis > 0) {
    const int count = CastStep(from, move / dis, dis, array);
    ReactTo(count);
  }
  transform().SetPosition(next);
}
