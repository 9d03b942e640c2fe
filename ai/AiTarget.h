#pragma once
// The point every enemy turns to and fires at: the player's look point. The player points
// the world's AiTarget at its own field once (TrackLookPoint), so the states always read the
// live value without reaching into the player; without a player it is a fixed point
// (the look point's height above the origin unless set).

#include "engine/core/World.h"
#include "engine/math/Math.h"

class AiTarget : public engine::WorldService {
 public:
  static AiTarget& Of(engine::World& world) { return world.Service<AiTarget>(); }

  engine::Vector3 lookPoint() const { return tracked_ ? *tracked_ : fixed_; }
  // Follows *point from now on (null stops following); the owner clears it before it dies.
  void TrackLookPoint(const engine::Vector3* point) { tracked_ = point; }
  // A fixed point, used while nothing is tracked.
  void SetLookPoint(const engine::Vector3& point) { fixed_ = point; }

 private:
  const engine::Vector3* tracked_ = nullptr;
  engine::Vector3 fixed_{0, 1.5f, 0};
};
