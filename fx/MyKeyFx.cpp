/*
 * Copies the target's position each frame; without a target it stays put.
 */
#include "fx/MyKeyFx.h"

#include "engine/core/GameObject.h"

void MyKeyFx::Update() {
  if (target) transform().SetPosition(target->position());
}
