/*
 * Looks for the preview stage on activation and frames its marks, or the rig's own if the stage or
 * either mark is missing.
 */
#include "camera/CameraStateShop.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"

using engine::Transform;

void CameraStateShop::Activate() {
  engine::GameObject* stage = RootTs->gameObject().world().FindByName(kStageName, true);
  stage_ = stage ? stage->id() : 0;
}

Transform* CameraStateShop::GetDesiredCameraTransform() {
  // Resolved from the id on each request; a stage that appears after activation is only found on
  // the next one.
  engine::GameObject* stage = stage_ ? RootTs->gameObject().world().FindObject(stage_) : nullptr;
  Transform* pos = stage ? stage->transform().Find("pos") : nullptr;
  Transform* dir = stage ? stage->transform().Find("dir") : nullptr;
  if (!pos || !dir) return CameraStateFixed::GetDesiredCameraTransform();
  Place(pos->position(), dir->position());
  return OffsetTransform;
}
