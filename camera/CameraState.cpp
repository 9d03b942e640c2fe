/*
 * Gives the camera views their shared nodes and the means to place them. The constructor adds
 * three nodes under the rig child and puts them at the "pos" and "dir" marks; derived states then
 * call Place or PlaceFromMarks and hand out OffsetTransform as the result.
 */
#include "camera/CameraState.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "level/GameManager.h"
#include "player/Player.h"

using engine::Transform;
using engine::Vector3;

namespace {

Transform* MakeNode(Transform* parent, const char* name) {
  engine::GameObject* obj = parent->gameObject().world().CreateObject(name, parent);
  return &obj->transform();
}

}  // namespace

CameraState::CameraState(Transform* rootTs) : RootTs(rootTs) {
  OffsetTransform = MakeNode(rootTs, "Offset");
  DefaultPos = MakeNode(rootTs, "OffsetPos");
  DefaultLookat = MakeNode(rootTs, "OffsetLookat");
  // A node whose mark is missing stays where it was created.
  if (Transform* pos = Mark("pos")) DefaultPos->SetPosition(pos->position());
  if (Transform* dir = Mark("dir")) DefaultLookat->SetPosition(dir->position());
  Place(DefaultPos->position(), DefaultLookat->position());
}

Transform* CameraState::Mark(std::string_view name) const {
  for (Transform* child : RootTs->children())
    if (child->gameObject().name() == name) return child;
  return nullptr;
}

// Both points are in world space, so the result does not depend on how the rig child is turned or
// moved.
void CameraState::Place(const Vector3& pos, const Vector3& lookAt) {
  DefaultPos->SetPosition(pos);
  DefaultLookat->SetPosition(lookAt);
  OffsetTransform->SetPosition(pos);
  // A node looking at its own place keeps its rotation rather than snapping to identity.
  if (engine::math::Distance(pos, lookAt) > engine::math::kEpsilon) OffsetTransform->LookAt(lookAt);
}

// The marks' world positions serve as offsets from base: a mark at (0, 2, -5) with base (10, 0, 3)
// places the node at (10, 2, -2). A missing position mark falls back to the rig child, a missing
// look-at mark to a point one unit ahead of it.
void CameraState::PlaceFromMarks(const Transform* pos, const Transform* dir, const Vector3& base) {
  const Vector3 p = pos ? pos->position() : RootTs->position();
  const Vector3 d = dir ? dir->position() : RootTs->position() + RootTs->forward();
  Place(base + p, base + d);
}

Player* CameraState::CurrentPlayer() {
  GameManager* gm = GameManager::Instance;
  return gm ? gm->player : nullptr;
}

Transform* CameraState::PlayerModel() {
  Player* player = CurrentPlayer();
  return player && player->modelObj ? &player->modelObj->transform() : nullptr;
}
