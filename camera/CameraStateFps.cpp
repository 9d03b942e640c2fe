/*
 * Hangs the rig child on the player's gun on activation and returns it to the rig on deactivation;
 * the inherited placing then reads marks that move with the gun.
 */
#include "camera/CameraStateFps.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "player/Player.h"

using engine::Transform;

// The parent is remembered now, while it is still the rig; during the view it is the gun.
CameraStateFps::CameraStateFps(Transform* rootTs) : CameraStateFixed(rootTs), m_ts(rootTs), rigTs(rootTs->parent()) {}

void CameraStateFps::Activate() {
  Player* player = CurrentPlayer();
  playerTs = player && player->nowGunObj ? &player->nowGunObj->transform() : nullptr;
  if (!playerTs) return;
  m_ts->SetParent(playerTs, false);
  m_ts->SetLocalPosition(engine::Vector3{0, 0, 0});
  m_ts->SetLocalRotation(engine::Quaternion{1, 0, 0, 0});
}

void CameraStateFps::Deactivate() {
  m_ts->SetParent(rigTs, false);
  m_ts->SetLocalPosition(engine::Vector3{0, 0, 0});
  m_ts->SetLocalRotation(engine::Quaternion{1, 0, 0, 0});
}
