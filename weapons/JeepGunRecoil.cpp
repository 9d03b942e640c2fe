/*
 * Turns shots into offsets of the mount's local position, which Step then jitters or resets.
 */
#include "weapons/JeepGunRecoil.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"

namespace {
bool Rattles(int gunId) { return gunId == 901 || gunId == 903; }
}  // namespace

void JeepGunRecoil::JeepShotShake(int gunId, engine::Transform* anim) {
  if (Rattles(gunId)) {
    // Set, not added: a shot during a rattle restarts the 0.2 seconds.
    shotTime = kShotTime;
  } else if (gunId == 902 && anim) {
    anim->SetLocalPosition({0, 0, -0.1f});
  }
}

void JeepGunRecoil::Step(float dt, int gunId, engine::Transform* anim, engine::Random& random) {
  if (!anim) return;
  if (Rattles(gunId) && shotTime > 0) {
    shotTime -= dt;
    shakeTime += dt;
    if (shakeTime > shakeLen) {
      shakeTime = 0;
      shaketemp = random.Range(0, 4);
    }
    const engine::Vector3 forward = anim->localRotation() * engine::math::kForward;
    // Draws 0 and 1 give no push, 2 and 3 give 0.01 forward or back.
    const engine::Vector3 shaken = anim->localPosition() + forward * (0.01f * static_cast<float>(tx[shaketemp]));
    anim->SetLocalPosition(engine::math::Lerp(shaken, engine::Vector3{0, 0, 0}, 5 * dt));
  } else {
    // This also ends the kick of gun 902.
    anim->SetLocalPosition({0, 0, 0});
  }
}
