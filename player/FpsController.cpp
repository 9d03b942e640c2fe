/*
 * Steps the player's aim once per frame, late in the frame. The controls' pitch and yaw steps are
 * added to an offset, which is clamped and written, on top of the base aim, to the gun holder; the
 * character then copies the holder's yaw. Input is cleared at the end, so a drag is used once.
 * Outside the aiming view only the holder is kept at its angles.
 */
#include "player/FpsController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "level/GameManager.h"
#include "player/MyViewCtl.h"
#include "player/Player.h"
#include "player/PlayerHud.h"
#include "tables/CsvUtils.h"
#include "tables/GlobalCsv.h"

using engine::Vector3;

void FpsController::Start() {
  // The player's Awake sets this link itself; the lookup serves a controller that was given none.
  if (!player) player = gameObject().GetComponent<Player>();
  if (player) Controls = &player->Controls;
  if (GameManager* gm = GameManager::Instance) data = _Scripts::CsvDataUtil::CsvUtils::GetGun(gm->gunId);
}

void FpsController::SetViewOffset(bool isJeep) {
  const auto& global = _Scripts::CsvDataUtil::GlobalCsv::Get();
  const std::vector<float>& range = isJeep ? global.jeepCamera_range : global.camera_range;
  // A short range row would read past its end: keep the limits as they are.
  if (range.size() < 4) return;
  // The row runs lowest pitch, highest pitch, lowest yaw, highest yaw. std::clamp requires that a
  // low value is not above its high one.
  minViewOffsetX = range[0];
  maxViewOffsetX = range[1];
  minViewOffsetY = range[2];
  maxViewOffsetY = range[3];
}

void FpsController::ClampViewOffset() {
  viewOffset.x = std::clamp(viewOffset.x, minViewOffsetX, maxViewOffsetX);
  viewOffset.y = std::clamp(viewOffset.y, minViewOffsetY, maxViewOffsetY);
}

void FpsController::Reset() {
  viewOffset = Vector3{0, 0, 0};
  pathOffset = Vector3{0, 0, 0};
}

Vector3 FpsController::GetJeepPlayerPos() const {
  GameManager* gm = GameManager::Instance;
  // The seat lies behind jeepShotTsAnim by a distance that depends on the jeep. With P = (0, 1, 5)
  // and F = (0, 0, 1), jeep 2 gives (0, 1.2, 4.6).
  if (!gm || !gm->jeepShotTsAnim) return Vector3{0, 0, 0};
  const Vector3 P = gm->jeepShotTsAnim->position();
  const Vector3 F = gm->jeepShotTsAnim->forward();
  switch (gm->jeepIndex) {
    case 1:
      return P - F;
    case 2:
      return P - 0.4f * F + Vector3{0, 0.2f, 0};
    default:
      return P - 0.7f * F - Vector3{0, 0.1f, 0};
  }
}

void FpsController::ResetModel() {
  GameManager* gm = GameManager::Instance;
  if (!player || !player->modelObj) return;
  engine::Transform& model = player->modelObj->transform();
  if (gm && gm->isJeepLevel) {
    if (gm->jeepFakeGunObj) gm->jeepFakeGunObj->transform().SetRotation(engine::Quaternion{1, 0, 0, 0});
    model.SetPosition(GetJeepPlayerPos());
  }
  // Only the base aim counts here; the player's own offset is left out.
  model.SetEulerAngles(pathOffset);
}

void FpsController::TurnHolder() {
  if (player && player->nowGunObj) player->nowGunObj->transform().SetEulerAngles(viewOffset + pathOffset);
}

void FpsController::LateUpdate() { AimStep(); }

void FpsController::AimStep() {
  // A paused or slowed game skips the whole step, aim mark included.
  if (engine::Time::timeScale() != 1.0f || !player) return;
  GameManager* gm = GameManager::Instance;
  PlayerHud& hud = PlayerHud::Of(world());
  const bool fighting = player->State == E_PlayerState::Fps || player->State == E_PlayerState::Third;
  if (gm && gm->isGameStart && fighting)
    PlayerHud::Call(hud.showAim);
  else
    PlayerHud::Call(hud.hideAim);

  if (player->State != E_PlayerState::Fps) {
    PlayerHud::Call(hud.stopAimAnim);
    // Written in the other states too, so a changed base aim still reaches the holder.
    TurnHolder();
    return;
  }
  if (Controls) {
    Controls->Update();
    add = Vector3{Controls->View.PitchAdd, Controls->View.YawAdd, 0};
  } else {
    add = Vector3{0, 0, 0};
  }
  viewOffset += add;
  PlayerHud::Call(hud.showAimAnim);

  if (gm && gm->isJeepLevel && player->nowGunObj) {
    const float yaw = player->nowGunObj->transform().eulerAngles().y;
    if (gm->jeepFakeGunObj) gm->jeepFakeGunObj->transform().SetEulerAngles(Vector3{0, yaw, 0});
    if (player->modelObj) player->modelObj->transform().SetPosition(GetJeepPlayerPos());
  }
  // The stored offset itself is clamped, so pushing past a limit builds nothing up: with a limit
  // of 10, pitch 9 plus 4 is kept as 10 and a drag back takes effect at once.
  ClampViewOffset();
  TurnHolder();
  // Yaw only, so the character stays upright while the gun pitches. It follows TurnHolder to pick
  // up this frame's yaw.
  if (player->modelObj && player->nowGunObj)
    player->modelObj->transform().SetEulerAngles(Vector3{0, player->nowGunObj->transform().eulerAngles().y, 0});
  if (Controls) Controls->View.ZeroInput();
  // Left uncleared, the last drag would turn the aim again next frame.
  MyViewCtl::dragDeta = engine::Vector2{0, 0};
}
