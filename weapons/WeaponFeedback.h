#pragma once
// What the player's weapons ask of the player, the camera and the HUD, which build on this
// folder: one ammunition unit, the shot animation, the camera kick and the explosion shake,
// the special-aim timer pause and hiding the aim mark. The player (and the camera and shell)
// fill the hooks when they start; every hook may be empty, and a weapon then skips that step.

#include <functional>

#include "engine/core/World.h"

class WeaponFeedback : public engine::WorldService {
 public:
  static WeaponFeedback& Of(engine::World& world) { return world.Service<WeaponFeedback>(); }
  static WeaponFeedback& Current() { return Of(engine::World::Current()); }

  std::function<void()> reduceBullet;         // the player spends one unit of the current gun
  std::function<void()> playShotAnimation;    // the player's "shooting" clip from its start, speed 1
  std::function<void()> cameraShot;           // the camera's kick on a shot
  std::function<void()> startShakeDunk;       // the camera's shake of an explosion
  std::function<void(bool)> setFireSpUIStop;  // pauses (true) the special-aim timer
  std::function<void()> hideAim;              // the shell hides the aim mark

  void ReduceBullet() const {
    if (reduceBullet) reduceBullet();
  }
  void PlayShotAnimation() const {
    if (playShotAnimation) playShotAnimation();
  }
  void CameraShot() const {
    if (cameraShot) cameraShot();
  }
  void StartShakeDunk() const {
    if (startShakeDunk) startShakeDunk();
  }
  void SetFireSpUIStop(bool stop) const {
    if (setFireSpUIStop) setFireSpUIStop(stop);
  }
  void HideAim() const {
    if (hideAim) hideAim();
  }
};
