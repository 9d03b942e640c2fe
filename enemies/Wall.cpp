/*
 * Breaks a wall and makes it whole again. Awake records each piece's local pose, StartBoom frees
 * and pushes the pieces and schedules Hide, and the next OnEnable uses the recorded poses to undo
 * the break.
 */
#include "enemies/Wall.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"

void Wall::Awake() {
  rigidbodys.clear();
  gameObject().GetComponentsInChildren(rigidbodys, true);
  rest_.clear();
  for (engine::Rigidbody* piece : rigidbodys)
    rest_.push_back({piece->transform().localPosition(), piece->transform().localRotation()});
}

void Wall::OnEnable() {
  // Without a preceding StartBoom there is nothing to restore.
  if (!isBoom) return;
  isBoom = false;
  // A Hide still pending from the last break would otherwise hide the restored wall.
  CancelInvoke(&Wall::Hide);
  for (size_t i = 0; i < rigidbodys.size() && i < rest_.size(); ++i) {
    engine::Rigidbody* piece = rigidbodys[i];
    piece->SetIsKinematic(true);
    piece->SetVelocity(engine::Vector3{0, 0, 0});
    piece->SetAngularVelocity(engine::Vector3{0, 0, 0});
    piece->transform().SetLocalPosition(rest_[i].position);
    piece->transform().SetLocalRotation(rest_[i].rotation);
  }
}

void Wall::StartBoom() {
  isBoom = true;
  // Drawn once, so all pieces are pushed from the same centre.
  const engine::Vector3 at = transform().position() + transform().forward() * world().random().Range(-1.0f, 1.0f);
  for (engine::Rigidbody* piece : rigidbodys) {
    piece->SetIsKinematic(false);
    piece->AddExplosionForce(kBoomForce, at, 0);
  }
  Invoke(&Wall::Hide, kHideDelay);
}

void Wall::Hide() { gameObject().SetActive(false); }
