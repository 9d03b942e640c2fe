// The jeep's drive to the next segment on jeep levels: the jeep follows the road's curve at a
// steady speed, turned along its way, and the soldier rides in its seat the whole time, so
// he keeps aiming and firing while enemies fire at him where he sits.

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "level/GameManager.h"
#include "level/ModeStateHooks.h"
#include "player/FpsController.h"
#include "player/Player.h"
#include "util/HelpUtil.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
namespace math = engine::math;

namespace {
constexpr float kSupplyDialogDelay = 0.2f;
const Vector3 kHolderAboveRoad{0, 3.3f, 0};  // the vehicle gun's holder over the jeep
}  // namespace

void Player::PlaceOnSeat() {
  GameManager* gm = GameManager::Instance;
  if (!gm || !controller) return;
  if (gm->jeepObj && nowGunObj)
    nowGunObj->transform().SetPosition(gm->jeepObj->transform().position() + kHolderAboveRoad);
  const Vector3 seat = controller->GetJeepPlayerPos();
  if (modelObj) {
    Transform& model = modelObj->transform();
    model.SetPosition(seat);
    if (State != E_PlayerState::Fps && nowGunObj)
      model.SetEulerAngles(Vector3{0, nowGunObj->transform().eulerAngles().y, 0});
  }
  lookPoint = seat + HelpUtil::lookPoint;
  if (gm->boxObj) gm->boxObj->transform().SetPosition(seat);
}

engine::Routine Player::JeepRide(std::vector<Vector3> path, Vector3 supplyPos) {
  GameManager* gm = GameManager::Instance;
  GameObject* jeep = gm ? gm->jeepObj : nullptr;
  if (!jeep || path.empty() || !controller || !spline) {
    runRoutine_ = 0;
    co_return;
  }
  rail.SetRoad(*spline, std::move(path));
  rideDistance = 0;
  isRiding = true;
  gm->ShowSupplyObjRoad(supplyPos, gm->sceneObj[sceneNum]->transform().rotation());
  // The crate waits on the road; it has not come down by parachute (a jeep level has no entry
  // run to put the parachute away).
  if (gm->supplyParachute) gm->supplyParachute->SetActive(false);
  Transform& car = jeep->transform();
  const float aimPitch = controller->pathOffset.x;
  bool counted = false;
  while (State != E_PlayerState::Win) {
    // A fallen soldier's jeep waits for him; the drive goes on after a revive.
    if (State != E_PlayerState::Death) {
      rideDistance = std::min(rideDistance + kRideSpeed * world().time().deltaTime, rail.length());
      car.SetPosition(rail.PositionAt(rideDistance));
      const Vector3 heading = rail.DirectionAt(rideDistance);
      if (math::Magnitude(heading) > math::kEpsilon) car.SetRotation(math::LookRotation(heading));
      // The aim turns with the jeep: the player's own offset is kept relative to it.
      controller->pathOffset = Vector3{aimPitch, math::EulerAngles(car.rotation()).y, 0};
      PlaceOnSeat();
      if (rideDistance >= rail.length()) break;
    }
    co_await engine::NextFrame{};
    // The HUD stays up on the move: once the next wave is under way, it counts its enemies.
    if (!counted) {
      counted = true;
      if (auto& refresh = ModeStateHooks::Of(world()).refreshMenu) refresh();
    }
  }
  isRiding = false;
  if (State == E_PlayerState::Win) {
    runRoutine_ = 0;
    co_return;
  }
  // Parked square to the new field, as at the level's start.
  car.SetRotation(gm->sceneObj[sceneNum]->transform().rotation());
  controller->pathOffset = Vector3{aimPitch, math::EulerAngles(car.rotation()).y, 0};
  PlaceOnSeat();
  gm->PlayOpen();
  co_await engine::WaitForSeconds(kSupplyDialogDelay);
  runRoutine_ = 0;
  ArriveAtSegment();
}
