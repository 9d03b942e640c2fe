#pragma once
// One view of the camera rig. Each state lives on a named child of the rig and reads the
// marks ("pos", "dir", ...) placed under it in the game scene; every frame it places its
// desired-transform node, which the game camera blends or snaps to.

#include <string>
#include <string_view>

#include "engine/math/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class Player;

class CameraState {
 public:
  // rootTs: the rig child whose marks the state reads; the auxiliary nodes go under it.
  explicit CameraState(engine::Transform* rootTs);
  virtual ~CameraState() = default;
  CameraState(const CameraState&) = delete;
  CameraState& operator=(const CameraState&) = delete;

  virtual engine::Transform* GetDesiredCameraTransform() = 0;
  virtual void Activate() {}
  virtual void Deactivate() {}

  engine::Transform* RootTs = nullptr;           // the rig child
  engine::Transform* OffsetTransform = nullptr;  // the desired camera transform
  engine::Transform* DefaultPos = nullptr;
  engine::Transform* DefaultLookat = nullptr;

 protected:
  // A mark (direct child) of the rig child; null when the scene lacks it.
  engine::Transform* Mark(std::string_view name) const;
  // The desired node at pos, looking at lookAt.
  void Place(const engine::Vector3& pos, const engine::Vector3& lookAt);
  // Places the desired node from the two marks' world positions, shifted by base.
  void PlaceFromMarks(const engine::Transform* pos, const engine::Transform* dir, const engine::Vector3& base);
  static Player* CurrentPlayer();
  static engine::Transform* PlayerModel();
};
