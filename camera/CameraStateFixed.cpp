/*
 * Places the view afresh from the "pos" and "dir" marks on each request, so it follows marks that
 * move.
 */
#include "camera/CameraStateFixed.h"

#include "engine/core/Transform.h"

using engine::Transform;
using engine::Vector3;

CameraStateFixed::CameraStateFixed(Transform* rootTs)
    : CameraState(rootTs), posTs(Mark("pos")), lookAtTs(Mark("dir")) {}

Transform* CameraStateFixed::GetDesiredCameraTransform() {
  PlaceFromMarks(posTs, lookAtTs, Vector3{0, 0, 0});
  return OffsetTransform;
}
