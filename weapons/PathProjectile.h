#pragma once
// What the player's projectiles that fly a planned path share: the path itself (refilled on
// every spawn, keeping its capacity), its duration, and the step that moves along it and
// reacts to what the move passes through.

#include "weapons/PlayerProjectile.h"
#include "weapons/TrajectoryManager.h"

class PathProjectile : public PlayerProjectile {
 public:
  void Awake() override;

  TrajectoryManager::Path positions;  // the path, start to target
  float len = 0;                      // flight duration

 protected:
  // Starts a flight at pos towards target (the spawn's aimed argument): placed, not turned.
  void StartPath(const engine::Vector3& pos, int bulletId);
  // The place on the path at the current age.
  engine::Vector3 PathPosition() const;
  // Turns to face a point (nothing when it is where the projectile already is).
  void Face(const engine::Vector3& point);
  // The ray over the move to `next`, along the move (a projectile that keeps its facing
  // still looks where it goes), then the move.
  void MoveAlongMove(const engine::Vector3& next);
};
