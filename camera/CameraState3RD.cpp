/*
 * Turns the rig child to the gun's aim and places the view from its marks, shifted to the player's
 * model. The player and model are looked up on activation only and reused until the next one.
 */
#include "camera/CameraState3RD.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "player/Player.h"

using engine::Transform;
using engine::Vector3;

CameraState3RD::CameraState3RD(Transform* rootTs) : CameraState(rootTs), posTs(Mark("pos")), lookAtTs(Mark("dir")) {}

void CameraState3RD::Activate() {
  m_player = CurrentPlayer();
  playerTs = PlayerModel();
}

Transform* CameraState3RD::GetDesiredCameraTransform() {
  if (m_player && m_player->nowGunObj) {
    const Vector3 gun = m_player->nowGunObj->transform().eulerAngles();
    // Roll is dropped so the horizon stays level.
    aimRot = engine::math::Euler(gun.x, gun.y, 0);
    // Must come before the placing: the marks are children of this node, and their world positions
    // turn with it.
    RootTs->SetRotation(aimRot);
  }
  PlaceFromMarks(posTs, lookAtTs, playerTs ? playerTs->position() : Vector3{0, 0, 0});
  return OffsetTransform;
}
