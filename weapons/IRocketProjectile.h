#pragma once
// What the projectile pool needs to know of a rocket without depending on the enemy
// rocket class: whether it still flies (the aim helper follows the first flying rocket) and
// which side a boss rocket curves to. The rocket projectile implements it.

class IRocketProjectile {
 public:
  virtual ~IRocketProjectile() = default;
  // True once the rocket burst or was shot down.
  virtual bool IsRocketStopped() const = 0;
  // The curve side of a boss rocket; set before its init.
  virtual void SetRocketLeft(bool isLeft) = 0;
};
