/*
 * Moves the view to a raised point on activation, then keeps it there and only turns it towards
 * the player's model on each request.
 */
#include "camera/CameraStateDeath.h"

#include "camera/GameCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

using engine::Transform;
using engine::Vector3;

CameraStateDeath::CameraStateDeath(Transform* rootTs) : CameraState(rootTs), posTs(Mark("pos")) {}

void CameraStateDeath::Activate() {
  target = PlayerModel();
  Vector3 from = OffsetTransform->position();
  if (GameCamera* camera = GameCamera::Instance; camera && camera->CameraTransform)
    from = camera->CameraTransform->localPosition();
  if (posTs) posTs->SetLocalPosition(from);
  const Vector3 forward = target ? target->forward() : engine::math::kForward;
  // With the camera at (0, 2, 0) and the soldier facing (0, 0, 1), this gives (0, 7, -5): five up
  // and five back.
  aimPos = from + Vector3{0, kRise, 0} - kRise * forward;
  OffsetTransform->SetPosition(aimPos);
}

Transform* CameraStateDeath::GetDesiredCameraTransform() {
  // Without a target, or with it at the camera's own place, there is no direction to look in and
  // the last rotation stays.
  if (target && engine::math::Distance(target->position(), aimPos) > engine::math::kEpsilon)
    OffsetTransform->LookAt(target->position());
  return OffsetTransform;
}
