/*
 * Runs a ragdoll dummy's time on screen and then rewinds it. Show sets a real-time deadline, and
 * Update does nothing until it has passed. The poses Capture saved are then written back, and the
 * dummy goes to the pool its Id selects.
 */
#include "player/RagdollController.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "level/GameManager.h"
#include "player/RagdollManager.h"

void RagdollController::Show() {
  gameObject().SetActive(true);
  Capture();
  time = static_cast<float>(world().time().realtimeSinceStartup) + kShowSeconds;
}

void RagdollController::Capture() {
  // Show calls this again on each use; a second capture could record bodies where they fell.
  if (isInit) return;
  isInit = true;
  gameObject().GetComponentsInChildren(rigidboys, true);
  pos.reserve(rigidboys.size());
  rot.reserve(rigidboys.size());
  for (engine::Rigidbody* body : rigidboys) {
    pos.push_back(body->transform().localPosition());
    rot.push_back(body->transform().localRotation());
  }
}

void RagdollController::Update() {
  if (!(time < static_cast<float>(world().time().realtimeSinceStartup))) return;
  gameObject().SetActive(false);
  for (size_t i = 0; i < rigidboys.size(); ++i) {
    engine::Rigidbody* body = rigidboys[i];
    body->transform().SetLocalPosition(pos[i]);
    body->transform().SetLocalRotation(rot[i]);
    body->SetVelocity({0, 0, 0});
    body->SetAngularVelocity({0, 0, 0});
  }
  // Handed back last, so the dummy is already hidden and reset when it reaches the free list.
  if (GameManager::Instance && GameManager::Instance->ragdollManager)
    GameManager::Instance->ragdollManager->Return(Id, &gameObject());
}
