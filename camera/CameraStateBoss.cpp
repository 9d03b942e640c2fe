/*
 * Frames the boss from two world points worked out once on activation and applied again on each
 * request, so the view does not follow a boss that moves afterwards.
 */
#include "camera/CameraStateBoss.h"

#include "enemies/BossManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "level/GameManager.h"

using engine::Transform;

CameraStateBoss::CameraStateBoss(Transform* rootTs) : CameraState(rootTs) {}

void CameraStateBoss::Activate() {
  GameManager* gm = GameManager::Instance;
  BossTs = gm && gm->bossObj ? &gm->bossObj->transform() : nullptr;
  if (!BossTs) {
    // No boss to look at: hold the view where the node stands.
    v3Pos = OffsetTransform->position();
    // One unit ahead, so looking at it keeps the present rotation.
    v3Dir = v3Pos + OffsetTransform->forward();
    return;
  }
  v3Pos = BossTs->TransformPoint(BossManager::GetBossPos(true));
  v3Dir = BossTs->TransformPoint(BossManager::GetBossPos(false));
}

Transform* CameraStateBoss::GetDesiredCameraTransform() {
  Place(v3Pos, v3Dir);
  return OffsetTransform;
}
