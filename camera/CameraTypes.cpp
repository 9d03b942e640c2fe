/*
 * Makes both camera components creatable by name; only GameCamera also registers a field reader,
 * for its rig reference.
 */
#include "camera/CameraTypes.h"

#include "camera/CameraBehaviour.h"
#include "camera/GameCamera.h"
#include "engine/resources/ComponentRegistry.h"

void RegisterCameraTypes() {
  engine::ComponentRegistry::Register<CameraBehaviour>("CameraBehaviour");
  engine::ComponentRegistry::Register<GameCamera>("GameCamera", &GameCamera::ReadFields);
}
