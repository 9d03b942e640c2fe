// The soldier's seat on jeep levels: his model, hit box, aim point and the vehicle gun's holder
// follow the jeep, parked or carried along the run to the next segment (PlayerMove.cpp).

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "level/GameManager.h"
#include "player/FpsController.h"
#include "player/Player.h"
#include "util/HelpUtil.h"

using engine::Transform;
using engine::Vector3;

namespace {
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
