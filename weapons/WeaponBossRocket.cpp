#include "weapons/WeaponBossRocket.h"

#include "engine/core/GameObject.h"

void WeaponBossRocket::Fire(const engine::Vector3& point) {
  if (!IsGameStart() || IsBusy()) return;
  // The pod sits on the left (negative x) for left rockets and on the right otherwise.
  pos = transform().localPosition();
  if ((isLeft && pos.x > 0) || (!isLeft && pos.x < 0)) pos.x = -pos.x;
  transform().SetLocalPosition(pos);
  SpawnBossRocket(point, isLeft);
  Busy = SceneTime() + kInterval;
  if (!FxFire) return;
  ShowFxFire();
  Invoke(&WeaponBossRocket::HideFx, kFlashSeconds);
}
